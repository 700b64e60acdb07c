/*
 * Synthesises the duel's instruments as mono notes at kRate, each built sample by sample from
 * oscillators, filtered noise or a plucked delay line. Most voices then pass through Shape for a
 * raised-cosine attack and release; Drum and Jingle skip it. The xorshift Random supplies all
 * noise, and its seed fixes the output. MixPanned adds notes into an interleaved stereo Sound,
 * growing it as needed. Reverb then works on that buffer in place, so it only reaches samples
 * mixed in before it is called.
 */
#include "gorthavexZelborne_instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assets::gorthavexZelborne {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Random {
  uint32_t x;
  double Next() {  // -1 .. 1
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Maps the 32-bit state onto -1..1: 0 gives -1, 4294967295 gives 1, 2147483648 gives about 0.
    return x / 4294967295.0 * 2 - 1;
  }
};

Sound Blank(double seconds) { return Silence(seconds, kRate); }

// A smooth attack and release over a note, in place.
void Shape(Sound& s, double attack, double release) {
  const size_t n = s.samples.size();
  for (size_t i = 0; i < n; ++i) {
    // t counts from the note's start and left counts down to its end, so the two ramps can be
    // applied independently.
    const double t = static_cast<double>(i) / kRate, left = static_cast<double>(n - i) / kRate;
    double g = 1;
    // Rises from 0 at t = 0 to 1 at t = attack; at 22050 Hz an attack of 0.002 spans about 44
    // samples. If attack plus release exceed the note, both ramps overlap and the gain never
    // reaches 1.
    if (t < attack) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    if (left < release) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / release);
    s.samples[i] = static_cast<float>(s.samples[i] * g);
  }
}

}  // namespace

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

Sound Pluck(double hz, double seconds, double brightness, uint32_t seed) {
  Sound s = Blank(seconds);
  // The loop's delay: the buffer, less a fractional read, plus the half
  // sample the damping average adds, makes one period.
  const double delay = std::max(2.0, kRate / hz - 0.5);
  const size_t len = static_cast<size_t>(std::ceil(delay));
  const double frac = static_cast<double>(len) - delay;
  std::vector<double> line(len);
  Random r{seed * 2654435761u + 17};
  // A pick: filtered noise burst, brighter for higher brightness.
  double lp = 0;
  for (double& v : line) {
    lp += (0.25 + 0.7 * brightness) * (r.Next() - lp);
    v = lp;
  }
  // Per-pass gain chosen so that after hz * T passes, with T = max(0.3, 0.9 * seconds), the string
  // has fallen to 0.001 of its start (-60 dB).
  const double decay = std::pow(0.001, 1.0 / (hz * std::max(0.3, seconds * 0.9)));
  size_t i = 0;
  double prev = 0;
  for (float& out : s.samples) {
    const size_t next = (i + 1) % len;
    // Averaging successive samples damps the string's high partials first,
    // as a real string does.
    const double v = line[i] * (1 - frac) + line[next] * frac;
    const double filtered = decay * (0.5 * v + 0.5 * prev);
    prev = v;
    // Emits the slot before overwriting it with the filtered value, so each slot is refreshed
    // exactly once per trip round the buffer.
    out = static_cast<float>(line[i]);
    line[i] = filtered;
    i = next;
  }
  Shape(s, 0.002, std::min(0.05, seconds * 0.2));
  return s;
}

Sound Flute(double hz, double seconds) {
  Sound s = Blank(seconds);
  Random r{static_cast<uint32_t>(hz * 97) + 5};
  double phase = 0, breath = 0;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Vibrato of ±0.6% at 5.2 Hz, faded in linearly from 0.18 s to 0.43 s so the attack stays
    // steady.
    const double vib = 1 + 0.006 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, std::max(0.0, (t - 0.18) / 0.25));
    phase += hz * vib / kRate;
    breath += 0.08 * (r.Next() - breath);
    const double body = std::sin(kTwoPi * phase) + 0.22 * std::sin(2 * kTwoPi * phase) + 0.08 * std::sin(3 * kTwoPi * phase);
    // Extra breath noise at the onset, falling by e each 1/30 s.
    const double chiff = std::exp(-t * 30) * 0.6;
    s.samples[i] = static_cast<float>(0.5 * body + breath * (0.35 + chiff));
  }
  Shape(s, 0.045, std::min(0.12, seconds * 0.3));
  return s;
}

Sound Horn(double hz, double seconds) {
  Sound s = Blank(seconds);
  double phase = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += hz * (1 + 0.003 * std::sin(kTwoPi * 4.6 * t)) / kRate;
    // Wrapping keeps phase in 0..1, so the saw stays within -1..1.
    phase -= std::floor(phase);
    const double saw = 2 * phase - 1;
    // The tone opens as the note swells.
    const double cutoff = hz * (1.6 + 2.4 * std::min(1.0, t / 0.25));
    const double k = 1 - std::exp(-kTwoPi * cutoff / kRate);
    y1 += k * (saw - y1);
    y2 += k * (y1 - y2);
    s.samples[i] = static_cast<float>(y2 * 0.8);
  }
  Shape(s, 0.06, std::min(0.15, seconds * 0.3));
  return s;
}

Sound Pad(double hz, double seconds) {
  Sound s = Blank(seconds);
  const double detune[] = {-0.007, 0, 0.006};
  double phases[] = {0.1, 0.5, 0.8}, y = 0;
  // A fixed one-pole low-pass at three times the pitch softens the summed saws.
  const double k = 1 - std::exp(-kTwoPi * hz * 3 / kRate);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    double v = 0;
    for (int j = 0; j < 3; ++j) {
      phases[j] += hz * (1 + detune[j]) / kRate;
      phases[j] -= std::floor(phases[j]);
      v += 2 * phases[j] - 1;
    }
    y += k * (v / 3 - y);
    s.samples[i] = static_cast<float>(y);
  }
  Shape(s, std::min(0.5, seconds * 0.3), std::min(0.6, seconds * 0.35));
  return s;
}

Sound Drum(double amount) {
  Sound s = Blank(0.45);
  Random r{99};
  double phase = 0, noise = 0;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch sweeps down from 118 Hz to 58 Hz, giving the drum's thump.
    phase += (58 + 60 * std::exp(-t * 28)) / kRate;
    noise += 0.3 * (r.Next() - noise);
    const double body = std::sin(kTwoPi * phase) * std::exp(-t * 9);
    const double skin = noise * std::exp(-t * 45) * 0.5;
    s.samples[i] = static_cast<float>((body + skin) * amount);
  }
  return s;
}

Sound Jingle(double amount, uint32_t seed) {
  Sound s = Blank(0.22);
  Random r{seed};
  double prev = 0;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double n = r.Next();
    const double high = n - prev;  // a crude high-pass: the metal's hiss
    prev = n;
    const double shimmer = 0.5 + 0.5 * std::sin(kTwoPi * 31 * t);
    s.samples[i] = static_cast<float>(high * std::exp(-t * 22) * (0.6 + 0.4 * shimmer) * 0.5 * amount);
  }
  return s;
}

Sound Bell(double hz, double seconds) {
  Sound s = Blank(seconds);
  // Non-integer ratios give the bell's inharmonic partials; the higher ones decay faster.
  const double ratios[] = {1, 2.0, 2.76, 4.07, 5.43};
  const double gains[] = {1, 0.45, 0.35, 0.2, 0.12};
  const double decays[] = {2.5, 4, 6, 9, 12};
  for (size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int p = 0; p < 5; ++p) v += gains[p] * std::sin(kTwoPi * hz * ratios[p] * t) * std::exp(-t * decays[p]);
    s.samples[i] = static_cast<float>(v * 0.4);
  }
  Shape(s, 0.001, std::min(0.05, seconds * 0.2));
  return s;
}

void MixPanned(Sound& stereo, const Sound& mono, double atSeconds, double gain, double pan) {
  // Negative times clamp to frame 0; need counts floats, two per frame.
  const size_t start = static_cast<size_t>(std::max(0.0, std::round(atSeconds * stereo.rate)));
  const size_t need = (start + mono.samples.size()) * 2;
  if (stereo.samples.size() < need) stereo.samples.resize(need, 0.0f);
  // Equal-power pan: -1 gives angle 0, so left = gain * sqrt(2) and right = 0; 0 gives π/4, so
  // both sides equal gain.
  const double angle = (pan + 1) * std::numbers::pi / 4;
  const double left = std::cos(angle) * gain * std::sqrt(2.0), right = std::sin(angle) * gain * std::sqrt(2.0);
  for (size_t i = 0; i < mono.samples.size(); ++i) {
    stereo.samples[(start + i) * 2] += static_cast<float>(mono.samples[i] * left);
    stereo.samples[(start + i) * 2 + 1] += static_cast<float>(mono.samples[i] * right);
  }
}

void Reverb(Sound& stereo, double wet, double roomSeconds) {
  // Four parallel combs and two allpasses per channel, with slightly
  // different lengths left and right for width.
  const int combs[] = {1116, 1188, 1277, 1356};
  const int allpasses[] = {556, 441};
  // Makes the longest comb fall by 60 dB over roomSeconds; for 1.2 s this is 0.001^(0.0307/1.2) ≈
  // 0.838.
  const double feedback = std::pow(0.001, (1356.0 / 44100.0) / roomSeconds);
  const size_t frames = stereo.Frames();
  for (int c = 0; c < 2; ++c) {
    std::vector<double> out(frames, 0.0);
    for (int comb : combs) {
      // Lengths are given in 44.1 kHz samples and scaled to the sound's rate; the right channel
      // adds 23. At 22050 Hz, 1116 becomes 558 left and 569 right.
      const size_t len = static_cast<size_t>((comb + c * 23) * stereo.rate / 44100.0);
      std::vector<double> buf(len, 0.0);
      double damp = 0;
      size_t p = 0;
      for (size_t f = 0; f < frames; ++f) {
        const double y = buf[p];
        // A one-pole low-pass in the feedback path, so high frequencies die out sooner than low
        // ones.
        damp += 0.4 * (y - damp);
        buf[p] = stereo.samples[f * 2 + c] + damp * feedback;
        out[f] += y;
        p = (p + 1) % len;
      }
    }
    for (int ap : allpasses) {
      const size_t len = static_cast<size_t>((ap + c * 23) * stereo.rate / 44100.0);
      std::vector<double> buf(len, 0.0);
      size_t p = 0;
      for (size_t f = 0; f < frames; ++f) {
        const double b = buf[p];
        const double x = out[f];
        // Allpass with gain 0.5, which diffuses the comb echoes without colouring their spectrum.
        buf[p] = x + b * 0.5;
        out[f] = b - x;
        p = (p + 1) % len;
      }
    }
    // 0.25 averages the four combs. Adding to the existing samples keeps the dry signal.
    for (size_t f = 0; f < frames; ++f) stereo.samples[f * 2 + c] += static_cast<float>(out[f] * wet * 0.25);
  }
}

}  // namespace assets::gorthavexZelborne
