// A short beep written as a WAV file, so the demos need no sound assets.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace demo {

// A 0.2 s mono 16-bit PCM square wave: 22050/5 = 4410 samples at ±6000, flipping every 25 samples,
// so a period of 50 samples gives 441 Hz. The path is returned even when the file cannot be
// opened.
inline std::string WriteBeep(const std::string& path) {
  constexpr int kRate = 22050;
  std::vector<std::int16_t> samples(kRate / 5);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>((i / 25) % 2 ? 6000 : -6000);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return path;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
  // samples.
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  std::fwrite(samples.data(), 2, samples.size(), f);
  std::fclose(f);
  return path;
}

}  // namespace demo
