// Sounds in memory, their synthesis helpers and their file writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assets {

// Interleaved samples in [-1, 1].
struct Sound {
  int rate = 22050;
  int channels = 1;
  std::vector<float> samples;

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

enum class Wave { Sine, Square, Saw, Triangle };

Sound Silence(double seconds, int rate = 22050);
// A tone whose frequency glides from startHz to endHz over its length.
Sound Tone(Wave wave, double startHz, double endHz, double seconds, double amplitude = 0.5,
           int rate = 22050);
// White noise from a fixed seed, so that every build writes the same file.
Sound Noise(double seconds, double amplitude = 0.5, uint32_t seed = 1, int rate = 22050);

// Attack, decay, sustain level and release shape the sound's length in place.
void Envelope(Sound& s, double attack, double decay, double sustain, double release);
// One-pole low-pass filter (cut-off in Hz).
void LowPass(Sound& s, double cutoffHz);
// Adds src (same rate and channels) into dst at the given time, growing dst.
void MixInto(Sound& dst, const Sound& src, double atSeconds, double gain = 1.0);
Sound Concat(const std::vector<Sound>& parts);
// Scales so that the loudest sample reaches peak.
void Normalize(Sound& s, double peak = 0.9);
// The same mono sound on two channels.
Sound Stereo(const Sound& mono);

// PCM WAV, 8 or 16 bits per sample.
void WriteWav(const std::filesystem::path& path, const Sound& s, int bits = 16);
// Ogg Vorbis at the given VBR quality (-0.1 .. 1).
void WriteOgg(const std::filesystem::path& path, const Sound& s, double quality = 0.4);
// A forged Ogg Vorbis file, for tests: a real encoder's headers with the
// rate changed to `statedRate`, then one-byte packets of silence, each a long
// block, enough to play `seconds`. Two hours at 1000 Hz take about 18 KB.
void WriteStretchedOgg(const std::filesystem::path& path, double seconds, int statedRate = 1000);

}  // namespace assets
