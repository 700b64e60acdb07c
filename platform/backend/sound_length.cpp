#include "platform/backend/sound_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/backend/ogg_pages.h"
#include "platform/backend/sound_format.h"
#include "platform/backend/vorbis_bits.h"
#include "platform/backend/vorbis_setup.h"
#include "platform/backend/wav_rebuild.h"

namespace plat::backend {
namespace {

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// ---- Ogg ------------------------------------------------------------------

// A stream as the Ogg library puts its pages together into packets.
struct Stream {
  std::uint32_t serial = 0;
  double vorbisPacket = 0;         // the seconds a Vorbis packet may hold (half a long block); 0: not Vorbis
  bool opus = false;               // packets counted by their first bytes
  double rate = 0;
  int channels = 0;
  std::string odd;                 // why its format is no real sound's; empty: it is
  int blocks[2] = {};              // Vorbis: the short and the long block's samples
  std::vector<bool> longModes;     // of its setup; empty: not known, or two setups
  int previousBlock = 0;           // the last audio packet's block; 0: none yet
  bool restarted = false;          // begun again on its serial
  bool setupTaken = false;         // a Vorbis stream's setup read (an Opus stream has none)
  double workPerSecond = 0;        // samples a second times the channels (Opus: streams) decoded, weighted
  double seconds = 0;              // counted so far
  double work = 0;
  std::int64_t nextPage = -1;      // the page number taken next; -1: any
  bool inPacket = false;           // the last page ended inside a packet
  bool inSetup = false;            // that packet is a Vorbis setup
  std::vector<unsigned char> setup;
};

constexpr double kOpusRate = 48000;  // Opus always decodes at 48 kHz
constexpr double kOpusLongestPacket = 5760;  // 120 ms, the most a packet may hold

// Samples in an Opus packet, from its table-of-contents byte (and the frame
// count byte after it); unknown bytes count as the longest packet.
double OpusPacketSamples(const unsigned char* p, std::size_t n) {
  if (n == 0) return kOpusLongestPacket;
  const int config = p[0] >> 3;
  static constexpr double kSilk[] = {480, 960, 1920, 2880};
  static constexpr double kHybrid[] = {480, 960};
  static constexpr double kCelt[] = {120, 240, 480, 960};
  const double frame = config < 12 ? kSilk[config % 4] : config < 16 ? kHybrid[config % 2] : kCelt[config % 4];
  int frames = 1;
  switch (p[0] & 3) {
    case 0: frames = 1; break;
    case 1:
    case 2: frames = 2; break;
    default:
      if (n < 2) return kOpusLongestPacket;
      frames = p[1] & 0x3F;
  }
  return std::min(kOpusLongestPacket, frame * frames);
}

// A stream's first packet, when it opens a Vorbis or an Opus stream.
bool OpenStream(const unsigned char* p, std::size_t n, Stream& s) {
  if (n >= 30 && std::memcmp(p, "\x01vorbis", 7) == 0) {
    const std::uint32_t rate = Le32(p + 12);
    const int longBlock = p[28] >> 4;
    s.blocks[0] = 1 << (p[28] & 15);
    s.blocks[1] = 1 << longBlock;
    s.channels = p[11];
    if (rate == 0 || s.channels == 0 || longBlock < 6 || longBlock > 13) return false;  // decoders refuse these
    s.rate = rate;
    s.odd = OddFormat("Vorbis", rate, p[11]);
    s.vorbisPacket = static_cast<double>(1u << longBlock) / 2 / rate;
    s.workPerSecond = s.rate * s.channels;
    return true;
  }
  if (n >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
    s.opus = true;
    s.setupTaken = true;
    s.channels = std::max(1, static_cast<int>(p[9]));
    s.rate = kOpusRate;
    // Mapping family 0 is one stream, coupled for two channels; the others
    // state their streams, which libopus decodes every one of.
    int streams = 1, coupled = s.channels == 2 ? 1 : 0;
    if (p[18] != 0) {
      if (n < 21u + p[9]) return false;  // no room for its streams and channel map: decoders refuse it
      streams = p[19];
      coupled = p[20];
    }
    // The rate the sound was made at, 0 when not known; Opus always decodes at 48 kHz.
    const std::uint32_t madeAt = Le32(p + 12);
    s.odd = OddFormat("Opus", madeAt == 0 ? 48000u : madeAt, p[9]);
    if (s.odd.empty() && streams > s.channels)
      s.odd = "Opus of " + std::to_string(streams) + " streams for " + std::to_string(s.channels) + " channels";
    s.workPerSecond = s.rate * kOpusStreamWork * (streams + coupled);
    return true;
  }
  return false;
}

// A Vorbis audio packet adds a quarter of the block before it and a quarter
// of its own (the first, half its own), by its mode, as libvorbis reads it.
// One it would not decode, or one of a stream whose setup is not known,
// counts as the longest.
double VorbisPacketSeconds(Stream& s, const unsigned char* p, std::size_t n) {
  if (s.longModes.empty() || n == 0 || (p[0] & 1) != 0) return s.vorbisPacket;
  VorbisBits bits(p, n);
  bits.Read(1);
  const std::uint32_t mode = bits.Read(BitsFor(static_cast<std::uint32_t>(s.longModes.size() - 1)));
  if (bits.Ended() || mode >= s.longModes.size()) return s.vorbisPacket;
  const bool isLong = s.longModes[mode];
  if (isLong) bits.Read(2);  // the windows before and after
  if (bits.Ended()) return s.vorbisPacket;
  const int block = s.blocks[isLong ? 1 : 0];
  const double samples = s.previousBlock > 0 ? (s.previousBlock + block) / 4.0 : block / 2.0;
  s.previousBlock = block;
  return samples / s.rate;
}

double PacketSeconds(Stream& s, const unsigned char* p, std::size_t n) {
  if (!s.opus) return VorbisPacketSeconds(s, p, n);
  return std::max(s.vorbisPacket, OpusPacketSamples(p, n) / kOpusRate);
}

// A first page of a serial seen before: the decoder reads the new headers
// but may go on at either stream's rate, so packets count as the longer.
void Restart(Stream& s, const Stream& opened) {
  s.vorbisPacket = std::max(s.vorbisPacket, opened.vorbisPacket);
  s.opus = s.opus || opened.opus;
  s.rate = opened.rate;  // of the setup that follows
  s.channels = opened.channels;
  s.longModes.clear();  // packets count as the longest from now on
  s.restarted = true;
  s.setupTaken = opened.setupTaken;
  s.workPerSecond = std::max(s.workPerSecond, opened.workPerSecond);
  s.nextPage = -1;
  s.inPacket = false;
  s.inSetup = false;
}

// A first page: the stream it opens, when a decoder here plays it.
bool OpenStream(const OggPage& page, Stream& s) {
  std::size_t size = 0;
  for (int i = 0; i < page.segments; ++i) {
    size += page.lacing[i];
    if (page.lacing[i] < 255) break;
  }
  s.serial = page.serial;
  return OpenStream(page.body, size, s);
}

// The packets that begin on `page`, counted as they begin, and a Vorbis
// setup gathered whole. The pages go together as the Ogg library puts them:
// a page out of sequence drops the packet left open before it; a page that
// says it goes on with a packet when none is open skips that packet's rest.
// Null, or why a setup cannot be given to the decoder.
const char* TakePage(Stream& s, const OggPage& page, VorbisSetupBudget& setups) {
  if (page.version != 0) return nullptr;  // the Ogg library refuses it
  if (s.nextPage >= 0 && page.sequence != s.nextPage) {
    s.inPacket = false;
    s.inSetup = false;
  }
  s.nextPage = static_cast<std::int64_t>(page.sequence) + 1;
  int i = 0;
  std::size_t at = 0;
  if (page.continued && !s.inPacket) {
    for (; i < page.segments; at += page.lacing[i++])
      if (page.lacing[i] < 255) {
        at += page.lacing[i++];
        break;
      }
  }
  for (; i < page.segments; at += page.lacing[i++]) {
    const unsigned char* bytes = page.body + at;
    const std::size_t size = page.lacing[i];
    if (!s.inPacket) {
      std::size_t length = 0;  // the packet's bytes on this page
      for (int j = i; j < page.segments; ++j) {
        length += page.lacing[j];
        if (page.lacing[j] < 255) break;
      }
      const double seconds = PacketSeconds(s, bytes, length);
      s.seconds += seconds;
      s.work += seconds * s.workPerSecond;
      s.inSetup = s.vorbisPacket > 0 && IsVorbisSetup(bytes, size);
      s.setup.clear();
    }
    if (s.inSetup) s.setup.insert(s.setup.end(), bytes, bytes + size);
    s.inPacket = size == 255;
    if (s.inSetup && !s.inPacket) {
      s.inSetup = false;
      switch (setups.Take(s.setup.data(), s.setup.size(), s.channels)) {
        case VorbisSetupVerdict::Fits: break;
        case VorbisSetupVerdict::Unreadable: return "Vorbis setup unreadable";
        case VorbisSetupVerdict::TooLarge: return "Vorbis setup larger than any real sound's";
      }
      // Each channel pair coupled is gone over once more every block, at
      // about a seventh of the work of decoding a channel: counted as a
      // quarter.
      s.workPerSecond = std::max(s.workPerSecond, s.rate * (s.channels + setups.CouplingSteps() / 4.0));
      if (!s.restarted) s.longModes = setups.LongModes();
      s.setupTaken = true;
      s.setup = {};
    }
  }
  return nullptr;
}

double FileBytes(std::FILE* f) {
  const long at = std::ftell(f);
  const long end = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : 0;
  std::fseek(f, at, SEEK_SET);
  return static_cast<double>(std::max(0L, end));
}

SoundLength MeasureOgg(std::FILE* f, double limitSeconds) {
  SoundLength out;
  out.kind = SoundKind::Ogg;
  std::vector<Stream> streams;
  auto total = [&](double Stream::*what) {
    double sum = 0;
    for (const Stream& s : streams) sum += s.*what;
    return sum;
  };
  VorbisSetupBudget setups(FileBytes(f));
  // A stream's headers, up to its setup, must be the packets the decoder
  // reads. A damaged page taken later only adds packets to the count (the
  // Ogg library drops it, and the packet it ends with), never fewer.
  OggPageReader pages(f, [&](std::uint32_t serial) {
    auto stream = std::find_if(streams.begin(), streams.end(), [&](const Stream& s) { return s.serial == serial; });
    return stream != streams.end() && !stream->setupTaken;
  });
  OggPage page;
  while (pages.Next(page)) {
    auto stream = std::find_if(streams.begin(), streams.end(), [&](const Stream& s) { return s.serial == page.serial; });
    Stream opened;
    if (page.first && OpenStream(page, opened)) {
      if (out.odd.empty()) out.odd = opened.odd;
      if (stream != streams.end()) {
        Restart(*stream, opened);
      } else {
        streams.push_back(std::move(opened));
        stream = streams.end() - 1;
      }
    }
    if (stream == streams.end()) continue;  // a stream no decoder here plays
    if ((out.damaged = TakePage(*stream, page, setups)) != nullptr) break;
    // Past the work limit too, every packet up to the seconds limit is
    // counted: a sound that states more than that is said to be too long.
    if (total(&Stream::seconds) > limitSeconds) break;
  }
  if (pages.HiddenPage()) out.damaged = "Ogg pages hidden inside other pages";
  out.seconds = total(&Stream::seconds);
  out.work = total(&Stream::work);
  out.noStream = streams.empty();
  return out;
}

// ---- WAV ------------------------------------------------------------------

constexpr std::uint32_t kMsAdpcm = 0x0002;
constexpr std::uint32_t kImaAdpcm = 0x0011;

SoundLength MeasureWav(std::FILE* f) {
  SoundLength out;
  out.kind = SoundKind::Wav;
  const WavChunks c = ReadWavChunks(f);
  const std::uint32_t tag = c.tag, channels = c.channels, rate = c.rate, blockAlign = c.blockAlign, bits = c.bits;
  const double dataBytes = c.allDataHeld;
  // Without these the decoder refuses the file; nothing to count.
  if (!c.haveFormat || rate == 0 || channels == 0) return out;
  double frames;
  if (tag == kMsAdpcm || tag == kImaAdpcm) {
    frames = 2 * (dataBytes + blockAlign) / channels;  // at most two samples a byte
  } else {
    // The smaller of the two frame sizes a decoder might go by.
    const double sampleBytes = std::max<std::uint32_t>(1, (bits + 7) / 8);
    double frameBytes = channels * sampleBytes;
    if (blockAlign > 0) frameBytes = std::min<double>(frameBytes, blockAlign);
    frames = dataBytes / frameBytes;
  }
  out.seconds = frames / rate;
  return out;
}

}  // namespace

SoundKind SoundKindOf(const unsigned char* head, std::size_t n) {
  if (n >= 4 && std::memcmp(head, "OggS", 4) == 0) return SoundKind::Ogg;
  if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return SoundKind::Wav;
  return SoundKind::Other;
}

SoundLength MeasureSound(std::FILE* file, double limitSeconds) {
  unsigned char head[12] = {};
  std::rewind(file);
  const std::size_t n = std::fread(head, 1, sizeof head, file);
  std::rewind(file);
  switch (SoundKindOf(head, n)) {
    case SoundKind::Ogg: return MeasureOgg(file, limitSeconds);
    case SoundKind::Wav: return MeasureWav(file);
    case SoundKind::Other: break;
  }
  return {};
}

}  // namespace plat::backend
