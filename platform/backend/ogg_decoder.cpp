#include "platform/backend/ogg_decoder.h"

#include <bit>
#include <cstring>

#include "platform/backend/sound_length.h"

namespace plat::backend {
namespace {

std::FILE* File(void* source) { return static_cast<std::FILE*>(source); }

// A hole is a page lost from the middle of a stream: the decoders go on
// after it. Ever more of them in a row would only be a file of holes.
constexpr int kMostHolesInARow = 64;

class VorbisDecoder : public OggDecoder {
 public:
  explicit VorbisDecoder(const DecoderLibrary& lib) : lib_(lib) {}
  ~VorbisDecoder() override {
    if (open_) lib_.OvClear(&file_);
  }

  // libvorbisfile's state points into itself: it is opened where it stays.
  bool Open(std::FILE* f) {
    static const ov_callbacks callbacks{
        [](void* to, size_t size, size_t count, void* source) { return std::fread(to, size, count, File(source)); },
        [](void* source, ogg_int64_t offset, int whence) { return ::fseeko(File(source), offset, whence); },
        [](void* source) { return std::fclose(File(source)); },
        [](void* source) { return static_cast<long>(::ftello(File(source))); }};
    open_ = lib_.OvOpenCallbacks(f, &file_, nullptr, 0, callbacks) == 0;
    // Opening a chain, libvorbisfile reads every link's headers and then
    // goes back to the first link's sound as if it were in the middle of a
    // stream: a first link whose sound fits on one page ends there, and its
    // packets are dropped as those of a last page. From the start again it
    // reads that link as a new one. The sound is the same as the fresh
    // open's otherwise, so every pass of a chain, the first too, is alike.
    if (open_ && lib_.OvStreams(&file_) > 1) Restart();
    return open_;
  }

  long Read(std::int16_t* to, long samples, PcmFormat* format) override {
    for (int holes = 0; holes < kMostHolesInARow; ++holes) {
      int link = 0;
      constexpr int kBigEndian = std::endian::native == std::endian::big;  // samples in the machine's order
      const long bytes =
          lib_.OvRead(&file_, reinterpret_cast<char*>(to), static_cast<int>(samples * 2), kBigEndian, 2, 1, &link);
      if (bytes == OV_HOLE) continue;
      const vorbis_info* info = bytes > 0 ? lib_.OvInfo(&file_, link) : nullptr;
      if (info == nullptr || info->channels < 1) return 0;
      *format = {static_cast<int>(info->rate), info->channels};
      workPerFrame_ = info->channels;
      return bytes / 2 / info->channels;
    }
    return 0;
  }
  double WorkPerFrame() const override { return workPerFrame_; }
  bool Restart() override { return lib_.OvPcmSeek(&file_, 0) == 0; }

 private:
  const DecoderLibrary& lib_;
  OggVorbis_File file_{};
  bool open_ = false;
  double workPerFrame_ = 0;
};

class OpusDecoder : public OggDecoder {
 public:
  OpusDecoder(const DecoderLibrary& lib, OggOpusFile* file) : lib_(lib), file_(file) {}
  ~OpusDecoder() override { lib_.OpFree(file_); }

  long Read(std::int16_t* to, long samples, PcmFormat* format) override {
    for (int holes = 0; holes < kMostHolesInARow; ++holes) {
      int link = 0;
      const int frames = lib_.OpRead(file_, to, static_cast<int>(samples), &link);
      if (frames == OP_HOLE) continue;
      const OpusHead* head = frames > 0 ? lib_.OpHead(file_, link) : nullptr;
      if (head == nullptr) return 0;
      *format = {48000, head->channel_count};
      // libopus decodes every stream the header states, whatever channels
      // it maps them to.
      workPerFrame_ = kOpusStreamWork * (head->stream_count + head->coupled_count);
      return frames;
    }
    return 0;
  }
  double WorkPerFrame() const override { return workPerFrame_; }
  bool Restart() override { return lib_.OpPcmSeek(file_, 0) == 0; }

 private:
  const DecoderLibrary& lib_;
  OggOpusFile* file_;
  double workPerFrame_ = 0;
};

// Whether the first page's first packet opens an Opus stream.
bool StartsOpus(std::FILE* f) {
  unsigned char page[27 + 255 + 8];
  const std::size_t n = std::fread(page, 1, sizeof page, f);
  std::rewind(f);
  const std::size_t body = n >= 27 ? 27 + static_cast<std::size_t>(page[26]) : n;
  return body + 8 <= n && std::memcmp(page + body, "OpusHead", 8) == 0;
}

std::unique_ptr<OggDecoder> OpenVorbis(std::FILE* f, const DecoderLibrary& lib) {
  auto decoder = std::make_unique<VorbisDecoder>(lib);
  if (!decoder->Open(f)) return nullptr;
  return decoder;
}

std::unique_ptr<OggDecoder> OpenOpus(std::FILE* f, const DecoderLibrary& lib) {
  static const OpusFileCallbacks callbacks{
      [](void* source, unsigned char* to, int bytes) {
        return static_cast<int>(std::fread(to, 1, static_cast<std::size_t>(bytes), File(source)));
      },
      [](void* source, opus_int64 offset, int whence) { return ::fseeko(File(source), offset, whence); },
      [](void* source) { return static_cast<opus_int64>(::ftello(File(source))); },
      [](void* source) { return std::fclose(File(source)); }};
  OggOpusFile* file = lib.OpOpenCallbacks(f, &callbacks, nullptr, 0, nullptr);
  if (file == nullptr) return nullptr;
  return std::make_unique<OpusDecoder>(lib, file);
}

}  // namespace

std::unique_ptr<OggDecoder> OpenOggDecoder(std::FILE* file, const DecoderLibrary& decoders) {
  std::rewind(file);
  return StartsOpus(file) ? OpenOpus(file, decoders) : OpenVorbis(file, decoders);
}

}  // namespace plat::backend
