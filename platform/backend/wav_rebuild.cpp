/*
 * Reads a WAV file's chunk list, checks its format and serves the sound again as a fresh, plain
 * WAV through a read-only SDL_RWops. ReadWavChunks records the first format chunk and the first
 * data chunk, CheckWav turns them into a WavFormat of whole frames, and OpenWavStream joins a
 * header built by WavHeader to a WavData source. The stream's callbacks share one Rebuilt behind
 * the hidden pointer, which owns the data source until Close frees both.
 */
#include "platform/backend/wav_rebuild.h"

#include <SDL_error.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "platform/backend/sound_format.h"

namespace plat::backend {
namespace {

// Bytes promote to int, so the top byte of Le32 is cast first to keep a high bit out of the sign.
std::uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutLe(unsigned char* p, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// True only when every one of the n bytes arrived.
bool ReadAll(std::FILE* f, void* to, std::size_t n) { return std::fread(to, 1, n, f) == n; }

constexpr std::uint32_t kPcm = 0x0001;
constexpr std::uint32_t kFloat = 0x0003;
constexpr std::uint32_t kExtensible = 0xFFFE;

// The stream's state, behind its `hidden` pointer.
struct Rebuilt {
  std::array<unsigned char, kWavHeaderBytes> header;
  std::unique_ptr<WavData> data;
  Sint64 dataBytes;
  Sint64 total;   // header, data and pad byte
  Sint64 at = 0;  // the stream's position
};

Rebuilt& Of(SDL_RWops* rw) { return *static_cast<Rebuilt*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return Of(rw).total; }

// An unknown whence maps to -1 and is refused; offsets that would make the position negative or
// overflow are refused too, but positions past the end are kept, and Read then gives 0.
Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  Rebuilt& r = Of(rw);
  const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? r.at : whence == RW_SEEK_END ? r.total : -1;
  if (from < 0) return SDL_SetError("Unknown value for 'whence'");
  if (offset < -from || offset > std::numeric_limits<Sint64>::max() - from) return SDL_SetError("Seek outside the sound");
  r.at = from + offset;
  return r.at;
}

// Whole objects only, as SDL's memory streams read.
size_t Read(SDL_RWops* rw, void* to, size_t size, size_t count) {
  Rebuilt& r = Of(rw);
  if (size == 0 || count == 0 || r.at >= r.total) return 0;
  // Only whole objects that fit before the end: with 10 bytes left, size 4 and count 5, two
  // objects (8 bytes) are copied.
  const size_t objects = std::min<size_t>(count, static_cast<size_t>(r.total - r.at) / size);
  auto* out = static_cast<unsigned char*>(to);
  const size_t want = objects * size;
  size_t got = 0;
  while (got < want) {
    const Sint64 at = r.at;
    size_t n;
    // Each pass copies from one region: the header, then the data, then the single zero pad byte
    // that exists only when the data's length is odd.
    if (at < static_cast<Sint64>(kWavHeaderBytes)) {
      n = std::min<size_t>(want - got, kWavHeaderBytes - static_cast<size_t>(at));
      std::memcpy(out + got, r.header.data() + at, n);
    } else if (at < static_cast<Sint64>(kWavHeaderBytes) + r.dataBytes) {
      const Sint64 inData = at - static_cast<Sint64>(kWavHeaderBytes);
      n = static_cast<size_t>(std::min<Sint64>(static_cast<Sint64>(want - got), r.dataBytes - inData));
      const size_t read = r.data->Read(inData, out + got, n);
      if (read < n) {  // the data ends sooner than stated: a file cut short since it was opened, a decoded sound
        got += read;
        r.at += static_cast<Sint64>(read);
        break;
      }
    } else {
      n = 1;  // the pad byte
      out[got] = 0;
    }
    got += n;
    r.at += static_cast<Sint64>(n);
  }
  // Bytes of a partial object copied before a short data read still advance the position but are
  // not counted.
  return got / size;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("A sound is read only");
  return 0;
}

// Deleting the state destroys its WavData; a FileData closes its file.
int Close(SDL_RWops* rw) {
  delete &Of(rw);
  SDL_FreeRW(rw);
  return 0;
}

// A WAV file's own data chunk.
class FileData : public WavData {
 public:
  FileData(std::FILE* file, long dataAt) : file_(file), dataAt_(dataAt) {}
  ~FileData() override { std::fclose(file_); }

  // A read starting where the last one ended skips the seek; a short read leaves the position
  // unknown so the next read seeks, and a failed seek reads as the data ending.
  std::size_t Read(std::int64_t at, unsigned char* to, std::size_t n) override {
    const long fileAt = dataAt_ + static_cast<long>(at);
    if (fileAt_ != fileAt && std::fseek(file_, fileAt, SEEK_SET) != 0) return 0;
    const std::size_t read = std::fread(to, 1, n, file_);
    fileAt_ = read < n ? -1 : fileAt + static_cast<long>(read);
    return read;
  }

 private:
  std::FILE* file_;
  long dataAt_;
  long fileAt_ = -1;  // the file's position when known
};

}  // namespace

// Starts at offset 12, past the RIFF header, which is not checked. Each chunk's held size is
// clamped to the bytes before the file's end; a short format chunk is zero-filled up to 40 bytes,
// and an extensible one takes its tag from the sub-format at offset 24. Only the first data chunk
// is kept, though every data chunk adds to allDataHeld.
WavChunks ReadWavChunks(std::FILE* f) {
  WavChunks out;
  if (std::fseek(f, 0, SEEK_END) != 0) return out;
  const long end = std::ftell(f);
  unsigned char chunk[8];
  long at = 12;
  while (at + 8 <= end && std::fseek(f, at, SEEK_SET) == 0 && ReadAll(f, chunk, 8)) {
    const std::uint32_t size = Le32(chunk + 4);
    const long held = std::min<long>(size, end - at - 8);  // the bytes the file really holds
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !out.haveFormat && held >= 16) {
      unsigned char fmt[40] = {};
      if (!ReadAll(f, fmt, static_cast<std::size_t>(std::min<long>(held, 40)))) break;
      out.tag = Le16(fmt);
      out.channels = Le16(fmt + 2);
      out.rate = Le32(fmt + 4);
      out.blockAlign = Le16(fmt + 12);
      out.bits = Le16(fmt + 14);
      if (out.tag == kExtensible && held >= 26) out.tag = Le16(fmt + 24);
      out.haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (out.dataAt < 0) {
        out.dataAt = at + 8;
        out.dataHeld = static_cast<std::uint32_t>(held);
      }
      out.allDataHeld += static_cast<double>(held);
    }
    // Odd chunks are followed by a pad byte: a 5-byte chunk at 12 puts the next at 12 + 8 + 5 + 1
    // = 26. A size past the end stops the loop.
    at += 8 + static_cast<long>(size) + (size & 1);
  }
  return out;
}

// Every refusal writes its reason through why, which must not be null.
std::optional<WavFormat> CheckWav(const WavChunks& c, std::string* why) {
  if (!c.haveFormat || c.dataAt < 0) {
    *why = "damaged (WAV without a format or a data chunk)";
    return std::nullopt;
  }
  const bool pcm = c.tag == kPcm && (c.bits == 8 || c.bits == 16 || c.bits == 24 || c.bits == 32);
  if (!pcm && !(c.tag == kFloat && c.bits == 32)) {
    *why = "damaged (WAV neither PCM of 8 to 32 bits nor 32-bit float)";
    return std::nullopt;
  }
  if (const std::string odd = OddFormat("WAV", c.rate, c.channels); !odd.empty()) {
    *why = "damaged (" + odd + ")";
    return std::nullopt;
  }
  const std::uint32_t frame = c.channels * c.bits / 8;
  if (c.blockAlign != frame) {
    *why = "damaged (WAV frames not as long as their samples)";
    return std::nullopt;
  }
  WavFormat w;
  w.tag = static_cast<std::uint16_t>(c.tag);
  w.channels = static_cast<std::uint16_t>(c.channels);
  w.bits = static_cast<std::uint16_t>(c.bits);
  w.rate = c.rate;
  w.dataAt = c.dataAt;
  // Whole frames, and room in the header's 32-bit sizes.
  const std::uint32_t most = 0xFFFFFFFFu - kWavHeaderBytes;
  // 1,003 held bytes with 4-byte frames (2 channels of 16 bits) give 1,000.
  w.dataBytes = std::min(c.dataHeld, most) / frame * frame;
  return w;
}

// Always a plain 16-byte format chunk; the RIFF size counts every byte after its first 8,
// including the pad byte.
std::array<unsigned char, kWavHeaderBytes> WavHeader(const WavFormat& w) {
  std::array<unsigned char, kWavHeaderBytes> h{};
  const std::uint32_t frame = w.channels * w.bits / 8u;
  std::memcpy(h.data(), "RIFF", 4);
  PutLe(&h[4], static_cast<std::uint32_t>(kWavHeaderBytes - 8) + w.dataBytes + (w.dataBytes & 1), 4);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  PutLe(&h[16], 16, 4);
  PutLe(&h[20], w.tag, 2);
  PutLe(&h[22], w.channels, 2);
  PutLe(&h[24], w.rate, 4);
  PutLe(&h[28], w.rate * frame, 4);
  PutLe(&h[32], frame, 2);
  PutLe(&h[34], w.bits, 2);
  std::memcpy(&h[36], "data", 4);
  PutLe(&h[40], w.dataBytes, 4);
  return h;
}

// When allocation fails, the data source is destroyed on return, closing a FileData's file. Odd
// data adds a pad byte: 1,001 data bytes give a total of the header plus 1,002.
SDL_RWops* OpenWavStream(const WavFormat& format, std::unique_ptr<WavData> data) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  const Sint64 bytes = format.dataBytes;
  rw->hidden.unknown.data1 =
      new Rebuilt{WavHeader(format), std::move(data), bytes, static_cast<Sint64>(kWavHeaderBytes) + bytes + (bytes & 1)};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  return rw;
}

SDL_RWops* OpenRebuiltWav(std::FILE* file, const WavFormat& format) {
  return OpenWavStream(format, std::make_unique<FileData>(file, format.dataAt));
}

}  // namespace plat::backend
