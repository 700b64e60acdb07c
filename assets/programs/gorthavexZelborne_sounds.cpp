// The fight's sound effects: the points of a time bonus, a fall (also the
// clash of blades and a head's bounce), a hit, a beheading (also the
// sorcerer's throw), and the short silences that cut an effect off.
#include <cmath>
#include <numbers>
#include <vector>

#include "gorthavexZelborne.h"
#include "gorthavexZelborne_instruments.h"

namespace assets::gorthavexZelborne {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A rising run of bell notes.
Sound Points() {
  Sound s = Silence(0.9, kRate);
  const double notes[] = {76, 79, 83, 88};
  for (int i = 0; i < 4; ++i) MixInto(s, Bell(MidiHz(notes[i]), 0.7 - i * 0.08), i * 0.07, 0.8);
  Normalize(s, 0.8);
  return s;
}

// Noise through a filter whose cut-off moves from one value to another: a
// swish or a thud's body.
Sound SweptNoise(double seconds, double fromHz, double toHz, uint32_t seed) {
  Sound n = Noise(seconds, 1.0, seed, kRate);
  double y1 = 0, y2 = 0;
  for (size_t i = 0; i < n.samples.size(); ++i) {
    const double t = static_cast<double>(i) / n.samples.size();
    const double hz = fromHz * std::pow(toHz / fromHz, t);
    const double k = 1 - std::exp(-kTwoPi * hz / kRate);
    y1 += k * (n.samples[i] - y1);
    y2 += k * (y1 - y2);
    n.samples[i] = static_cast<float>(y2);
  }
  return n;
}

// A strike: a quick attack, then a fall to nothing over `decay` seconds.
Sound Struck(Sound s, double attack, double decay) {
  Envelope(s, attack, decay, 0.0, 0.02);
  return s;
}

struct Layer {
  Sound sound;
  double at, gain;
};

// Layers laid over each other at their times, then brought to a peak.
Sound Layered(double seconds, const std::vector<Layer>& layers, double peak) {
  Sound s = Silence(seconds, kRate);
  for (const Layer& l : layers) MixInto(s, l.sound, l.at, l.gain);
  Normalize(s, peak);
  return s;
}

// A short ring of metal: a few inharmonic partials dying away.
Sound Clank() {
  Sound clank = Silence(0.5, kRate);
  for (double hz : {820.0, 1330.0, 2110.0, 2980.0})
    MixInto(clank, Struck(Tone(Wave::Sine, hz, hz * 0.995, 0.5, 0.16, kRate), 0.001, 0.45), 0);
  return clank;
}

// A grunt: a low buzzing voice swelling and fading.
Sound Grunt() {
  Sound grunt = Silence(0.3, kRate);
  double phase = 0, y = 0;
  const double k = 1 - std::exp(-kTwoPi * 700 / kRate);
  for (size_t i = 0; i < grunt.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += (150 - 40 * t) / kRate;
    phase -= std::floor(phase);
    y += k * ((2 * phase - 1) - y);
    grunt.samples[i] = static_cast<float>(y * std::sin(std::numbers::pi * std::min(1.0, t / 0.28)));
  }
  return grunt;
}

// A heavy body on the ground, with a short ring of metal on top (it also
// serves for blades clashing and a head bouncing).
Sound Fall() {
  return Layered(0.55,
                 {{Struck(Tone(Wave::Sine, 110, 42, 0.42, 1.0, kRate), 0.003, 0.4), 0, 1.0},
                  {Struck(SweptNoise(0.3, 900, 120, 11), 0.002, 0.28), 0, 1.6},
                  {Clank(), 0.005, 0.55}},
                 0.85);
}

// A blade biting: a fast swish, a slap and a grunt.
Sound Hit() {
  return Layered(0.45,
                 {{Struck(SweptNoise(0.16, 1800, 5000, 21), 0.04, 0.1), 0, 0.6},
                  {Struck(SweptNoise(0.12, 2400, 300, 22), 0.001, 0.11), 0.13, 1.2},
                  {Grunt(), 0.15, 0.45}},
                 0.85);
}

// A long whoosh ending in a heavy chop (also the sorcerer's throw).
Sound Beheading() {
  return Layered(0.8,
                 {{Struck(SweptNoise(0.42, 300, 3200, 31), 0.3, 0.1), 0, 0.7},
                  {Struck(SweptNoise(0.2, 3000, 200, 32), 0.001, 0.19), 0.4, 1.3},
                  {Struck(Tone(Wave::Sine, 180, 70, 0.25, 1.0, kRate), 0.002, 0.23), 0.4, 0.9}},
                 0.9);
}

}  // namespace

void WriteSounds(const std::filesystem::path& dir) {
  const std::filesystem::path sound = dir / "sound";
  WriteOgg(sound / "points.ogg", Points());
  WriteOgg(sound / "tombe.ogg", Fall());
  WriteOgg(sound / "touche.ogg", Hit());
  WriteOgg(sound / "decapite.ogg", Beheading());
  // Silences whose only job is to take the effect channel.
  WriteOgg(sound / "nothing.ogg", Silence(0.1, kRate));
  WriteOgg(sound / "rien.ogg", Silence(0.05, kRate));
  WriteWav(sound / "rien.wav", Silence(0.05, kRate), 16);
}

}  // namespace assets::gorthavexZelborne
