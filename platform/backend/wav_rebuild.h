// A WAV sound reaches the mixer rebuilt: a header of our own making for its
// format and the one data chunk, then that chunk's bytes read from the file
// as the mixer asks for them. The mixer's WAV readers never see the file's
// other chunks (loop points, tags, cue lists: each a table they size from a
// count in the file) nor a size the file does not hold, and a format no real
// sound has is refused before they run: a rate of 1 Hz turns 8 KB into a
// gigabyte at the mixer's rate. What the file costs the mixer is then bounded
// by the data it holds, whatever else it states. A theme of Ogg sound reaches
// the mixer the same way, as the WAV of what its decoder makes
// (converted_sound.h).
#pragma once

#include <SDL_rwops.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace plat::backend {

// A WAV file's chunks as they lie, read from byte 12 to the file's end.
struct WavChunks {
  // The first format chunk of 16 bytes or more; the tag of an extensible
  // format is its sub-format's.
  bool haveFormat = false;
  std::uint32_t tag = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
  // The first data chunk: where its bytes start (-1: none) and how many of
  // the bytes it states the file holds.
  long dataAt = -1;
  std::uint32_t dataHeld = 0;
  // The bytes of every data chunk that the file holds.
  double allDataHeld = 0;
};

// Never reads past the file's end; leaves the position anywhere.
WavChunks ReadWavChunks(std::FILE* file);

// What the mixer is handed: whole frames of plain PCM or float.
struct WavFormat {
  std::uint16_t tag = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  long dataAt = 0;
  std::uint32_t dataBytes = 0;
};

// The format handed on, or nothing with the reason ("damaged (...)") when
// the chunks hold no sound a real recording has: PCM of 8 to 32 bits or
// 32-bit float, 1 to 8 channels, 4000 to 192000 Hz.
std::optional<WavFormat> CheckWav(const WavChunks& chunks, std::string* why);

constexpr std::size_t kWavHeaderBytes = 44;
std::array<unsigned char, kWavHeaderBytes> WavHeader(const WavFormat& format);

// The bytes of a WAV's data chunk, read as the mixer asks for them.
class WavData {
 public:
  virtual ~WavData() = default;
  // Up to `n` bytes of the data from its byte `at` on into `to`: fewer only
  // where the data ends sooner than the format states.
  virtual std::size_t Read(std::int64_t at, unsigned char* to, std::size_t n) = 0;
};

// A WAV of `format`, read as it is read: the header, `data`'s bytes and the
// pad byte an odd chunk has. Null with SDL's error set.
SDL_RWops* OpenWavStream(const WavFormat& format, std::unique_ptr<WavData> data);

// The rebuilt file, its data read from `file`. Takes `file`: closed with
// the stream, or at once when the stream cannot be made.
SDL_RWops* OpenRebuiltWav(std::FILE* file, const WavFormat& format);

}  // namespace plat::backend
