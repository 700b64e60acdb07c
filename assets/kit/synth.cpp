/*
 * Builds and edits Sound buffers of float samples, interleaved by frame so that channel c of frame
 * f sits at index f * channels + c. Silence, Flat, Tone and Noise create new buffers, Envelope,
 * LowPass and Normalize rewrite one in place, and MixInto and Concat add buffers together. MixInto
 * throws unless both sounds share rate and channel count. Beat puts these steps together into one
 * multi-channel sound.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "kit/sound.h"

namespace assets {

namespace {
size_t FramesFor(double seconds, int rate) {
  // Rounds to the nearest frame and clamps negative durations to zero; for example, 0.5 s at 44100
  // Hz gives 22050 frames.
  return static_cast<size_t>(std::max(0.0, std::round(seconds * rate)));
}
}  // namespace

Sound Silence(double seconds, int rate) {
  Sound s{rate, 1, {}};
  s.samples.assign(FramesFor(seconds, rate), 0.0f);
  return s;
}

Sound Flat(size_t frames, int rate, int channels, float level) {
  Sound s{rate, channels, {}};
  s.samples.assign(frames * static_cast<size_t>(channels), level);
  return s;
}

Sound Tone(Wave wave, double startHz, double endHz, double seconds, double amplitude, int rate) {
  Sound s = Silence(seconds, rate);
  size_t n = s.samples.size();
  double phase = 0;  // in cycles
  for (size_t i = 0; i < n; ++i) {
    // t runs from 0 at the first sample to 1 at the last, so the frequency sweeps linearly from
    // startHz to endHz; a one-sample sound plays only startHz.
    double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    double v = 0;
    switch (wave) {
      case Wave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
      case Wave::Square: v = phase < 0.5 ? 1 : -1; break;
      case Wave::Saw: v = 2 * phase - 1; break;
      case Wave::Triangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
    }
    s.samples[i] = static_cast<float>(v * amplitude);
    // Adding to the phase, instead of computing it from elapsed time, keeps the wave continuous
    // while the pitch changes; 440 Hz at 44100 Hz advances about 0.00998 cycles per sample.
    phase += (startHz + (endHz - startHz) * t) / rate;
    // Wrapping keeps the phase in [0, 1), which every wave shape above assumes.
    phase -= std::floor(phase);
  }
  return s;
}

Sound Noise(double seconds, double amplitude, uint32_t seed, int rate) {
  Sound s = Silence(seconds, rate);
  // An xorshift state of zero would stay zero forever, so a zero seed becomes 1.
  uint32_t x = seed ? seed : 1;
  for (float& v : s.samples) {
    x ^= x << 13;  // xorshift32
    x ^= x >> 17;
    x ^= x << 5;
    // Scales the 32-bit state to [-1, 1] before applying the amplitude.
    v = static_cast<float>((x / 4294967295.0 * 2 - 1) * amplitude);
  }
  return s;
}

void Envelope(Sound& s, double attack, double decay, double sustain, double release) {
  double length = s.Seconds();
  for (size_t f = 0; f < s.Frames(); ++f) {
    double t = static_cast<double>(f) / s.rate, g;
    // The gain rises linearly over the attack, falls from 1 to sustain over the decay, then holds
    // at sustain; with attack 0.1, t = 0.05 gives g = 0.5.
    if (attack > 0 && t < attack) g = t / attack;
    else if (decay > 0 && t < attack + decay) g = 1 - (1 - sustain) * (t - attack) / decay;
    else g = sustain;
    // Over the final release seconds the gain is also multiplied by a ramp that falls to zero at
    // the end.
    if (release > 0 && t > length - release) g *= std::max(0.0, (length - t) / release);
    for (int c = 0; c < s.channels; ++c) s.samples[f * s.channels + c] *= static_cast<float>(g);
  }
}

void LowPass(Sound& s, double cutoffHz) {
  // One-pole low pass: each sample moves y by the fraction k toward the input; each channel is
  // filtered on its own, starting from 0.
  double k = 1 - std::exp(-2 * std::numbers::pi * cutoffHz / s.rate);
  for (int c = 0; c < s.channels; ++c) {
    double y = 0;
    for (size_t f = 0; f < s.Frames(); ++f) {
      float& v = s.samples[f * s.channels + c];
      y += k * (v - y);
      v = static_cast<float>(y);
    }
  }
}

void MixInto(Sound& dst, const Sound& src, double atSeconds, double gain) {
  if (dst.rate != src.rate || dst.channels != src.channels)
    throw std::invalid_argument("mixing sounds of different formats");
  // This is a sample index, not a frame index: 0.5 s at rate 100 in stereo is 50 frames, so index
  // 100.
  size_t start = FramesFor(atSeconds, dst.rate) * dst.channels;
  // dst grows with zeros when src runs past its end.
  if (dst.samples.size() < start + src.samples.size()) dst.samples.resize(start + src.samples.size(), 0.0f);
  for (size_t i = 0; i < src.samples.size(); ++i)
    dst.samples[start + i] += static_cast<float>(src.samples[i] * gain);
}

Sound Concat(const std::vector<Sound>& parts) {
  if (parts.empty()) return Sound{};
  Sound out{parts[0].rate, parts[0].channels, {}};
  // Each part lands at the current end of out, so the parts are laid end to end; a part in a
  // different format from the first makes MixInto throw.
  for (const Sound& p : parts) MixInto(out, p, out.Seconds());
  return out;
}

void Normalize(Sound& s, double peak) {
  float loudest = 0;
  for (float v : s.samples) loudest = std::max(loudest, std::fabs(v));
  // A silent buffer stays unchanged, which avoids dividing by zero.
  if (loudest > 0)
    for (float& v : s.samples) v = static_cast<float>(v * peak / loudest);
}

Sound Stereo(const Sound& mono) {
  if (mono.channels != 1) throw std::invalid_argument("Stereo expects a mono sound");
  Sound s{mono.rate, 2, {}};
  s.samples.reserve(mono.samples.size() * 2);
  for (float v : mono.samples) s.samples.insert(s.samples.end(), {v, v});
  return s;
}

Sound Beat(double seconds, int rate, int channels) {
  Sound mono = Silence(seconds, rate);
  // The tone starts 0.02 s in, so it runs past the requested length until the resize below trims
  // it.
  MixInto(mono, Tone(Wave::Sine, 110, 220, seconds, 0.3, rate), 0.02);
  static constexpr double kGaps[] = {0.04, 0.07, 0.05, 0.09, 0.06};
  double at = 0.02;
  // Places 10 ms noise clicks at spacings that cycle through kGaps, giving each click its own
  // seed.
  for (int i = 0; at < seconds; ++i) {
    MixInto(mono, Noise(0.01, 0.6, static_cast<uint32_t>(7 + i), rate), at);
    at += kGaps[i % 5];
  }
  mono.samples.resize(FramesFor(seconds, rate));
  Sound s{rate, channels, {}};
  s.samples.reserve(mono.samples.size() * static_cast<size_t>(channels));
  for (float v : mono.samples)
    for (int c = 0; c < channels; ++c) s.samples.push_back(v * static_cast<float>(1 - 0.05 * c));
  return s;
}

}  // namespace assets
