// The theme: an original minute-long tune in D minor for flute, horn, lute,
// low strings and frame drum, written as a score and synthesised. It loops
// without a seam: the reverb's tail from the last bar is folded into the
// first.
#include <cmath>
#include <string>
#include <vector>

#include "gorthavexZelborne.h"
#include "gorthavexZelborne_instruments.h"

namespace assets::gorthavexZelborne {

namespace {

constexpr double kBeat = 60.0 / 96;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 24;

// Chords by half bar, as MIDI triads in the lute's register.
struct Chord {
  int root, third, fifth;
};
constexpr Chord Dm{50, 53, 57}, C{48, 52, 55}, Bb{46, 50, 53}, A{45, 49, 52}, F{53, 57, 60}, Gm{55, 58, 62};

// Two chords per bar (a bar on one chord names it twice).
const std::vector<Chord> kHarmony{
    // intro
    Dm, Dm, Dm, Dm, C, C, Dm, A,
    // first theme
    Dm, Dm, C, C, Bb, Bb, A, A, Dm, Dm, C, C, Bb, A, Dm, Dm,
    // second theme
    F, F, C, C, Dm, Dm, A, A, Bb, Bb, F, F, Gm, Gm, A, A,
    // turn back to the start
    Dm, Dm, C, C, Bb, Bb, A, A};

struct Note {
  int pitch;  // MIDI, 0 for a rest
  double beats;
};

// The tune, bar by bar (empty bars rest).
const std::vector<std::vector<Note>> kTune{
    {}, {}, {}, {},
    {{69, 1}, {74, 1}, {76, 0.5}, {77, 0.5}, {76, 0.5}, {74, 0.5}},
    {{76, 1.5}, {72, 0.5}, {67, 2}},
    {{77, 1}, {76, 0.5}, {74, 0.5}, {74, 1}, {70, 1}},
    {{73, 2}, {69, 1}, {76, 1}},
    {{69, 1}, {74, 1}, {76, 0.5}, {77, 0.5}, {79, 0.5}, {77, 0.5}},
    {{76, 1}, {79, 1}, {76, 1}, {72, 1}},
    {{74, 1}, {77, 1}, {76, 1}, {73, 1}},
    {{74, 3}, {0, 1}},
    {{81, 1.5}, {79, 0.5}, {77, 1}, {72, 1}},
    {{79, 1.5}, {77, 0.5}, {76, 2}},
    {{77, 1}, {76, 0.5}, {74, 0.5}, {81, 1}, {77, 1}},
    {{76, 3}, {73, 1}},
    {{74, 1}, {77, 1}, {82, 1.5}, {81, 0.5}},
    {{81, 1}, {79, 0.5}, {77, 0.5}, {72, 2}},
    {{74, 1}, {79, 1}, {82, 1}, {81, 0.5}, {79, 0.5}},
    {{81, 2}, {79, 0.5}, {77, 0.5}, {76, 1}},
    {{74, 2}, {77, 1}, {81, 1}},
    {{79, 2}, {76, 2}},
    {{77, 1}, {74, 1}, {70, 2}},
    {{69, 2}, {73, 1}, {76, 1}},
};

constexpr int kSecondThemeFirst = 12, kSecondThemeLast = 19;

void Lute(Sound& mix, int bar) {
  // Eighth notes over each half bar's chord.
  for (int half = 0; half < 2; ++half) {
    const Chord& c = kHarmony[static_cast<size_t>(bar * 2 + half)];
    const int pattern[4] = {c.root, c.fifth, c.root + 12, c.third + 12};
    const int answer[4] = {c.fifth + 12, c.root + 12, c.third + 12, c.fifth};
    for (int i = 0; i < 4; ++i) {
      const int pitch = half == 0 ? pattern[i] : answer[i];
      const double at = bar * kBar + half * 2 * kBeat + i * kBeat / 2;
      const double accent = i == 0 ? 1.0 : 0.7;
      MixPanned(mix, Pluck(MidiHz(pitch), 1.2, 0.45, static_cast<uint32_t>(bar * 8 + half * 4 + i + 1)), at,
                0.22 * accent, -0.35);
    }
  }
}

void Bass(Sound& mix, int bar) {
  for (int half = 0; half < 2; ++half) {
    const Chord& c = kHarmony[static_cast<size_t>(bar * 2 + half)];
    const int root = c.root - 12;
    MixPanned(mix, Pluck(MidiHz(root), 1.4, 0.25, static_cast<uint32_t>(500 + bar * 2 + half)),
              bar * kBar + half * 2 * kBeat, 0.5, 0.05);
    if (bar >= 4) {
      Sound sub = Tone(Wave::Sine, MidiHz(root), MidiHz(root), 2 * kBeat, 0.5, kRate);
      Envelope(sub, 0.02, 0.6, 0.4, 0.2);
      MixPanned(mix, sub, bar * kBar + half * 2 * kBeat, 0.3, 0);
    }
  }
}

void Strings(Sound& mix, int bar) {
  const double level = bar < 4 ? 0.05 : 0.09;
  for (int half = 0; half < 2; ++half) {
    const Chord& c = kHarmony[static_cast<size_t>(bar * 2 + half)];
    const double at = bar * kBar + half * 2 * kBeat;
    const double pans[3] = {-0.6, 0.6, 0.1};
    int i = 0;
    for (int p : {c.root, c.third, c.fifth}) {
      MixPanned(mix, Pad(MidiHz(p), 2 * kBeat + 0.35), at, level, pans[i++]);
    }
  }
}

void Drums(Sound& mix, int bar) {
  const double t0 = bar * kBar;
  const bool full = bar >= 2;
  MixPanned(mix, Drum(1.0), t0, 0.45, 0);
  if (full) {
    MixPanned(mix, Drum(0.8), t0 + 2 * kBeat, 0.42, 0);
    MixPanned(mix, Drum(0.55), t0 + 3.5 * kBeat, 0.38, 0);
  }
  if (bar == kBars - 1) {
    // A roll into the next turn.
    for (int i = 0; i < 4; ++i) MixPanned(mix, Drum(0.4 + i * 0.15), t0 + 3 * kBeat + i * kBeat / 4, 0.4, 0);
  }
  if (bar >= 4)
    for (int eighth = 0; eighth < 8; ++eighth) {
      const bool backbeat = eighth == 2 || eighth == 6;
      MixPanned(mix, Jingle(backbeat ? 1.0 : 0.45, static_cast<uint32_t>(bar * 8 + eighth + 3)),
                t0 + eighth * kBeat / 2, backbeat ? 0.32 : 0.16, 0.45);
    }
}

void Tune(Sound& mix, int bar) {
  double at = bar * kBar;
  for (const Note& n : kTune[static_cast<size_t>(bar)]) {
    const double length = n.beats * kBeat;
    if (n.pitch > 0) {
      MixPanned(mix, Flute(MidiHz(n.pitch), length * 0.96), at, 0.5, 0.2);
      if (bar >= kSecondThemeFirst && bar <= kSecondThemeLast)
        MixPanned(mix, Horn(MidiHz(n.pitch - 12), length * 0.96), at, 0.26, -0.15);
    }
    at += length;
  }
}

Sound Theme() {
  Sound mix{kRate, 2, {}};
  const double length = kBars * kBar;
  mix.samples.assign(static_cast<size_t>((length + 3) * kRate) * 2, 0.0f);
  for (int bar = 0; bar < kBars; ++bar) {
    Lute(mix, bar);
    Bass(mix, bar);
    Strings(mix, bar);
    Drums(mix, bar);
    Tune(mix, bar);
  }
  Reverb(mix, 0.55, 1.6);
  // Fold everything after the last bar back onto the start, then cut.
  const size_t loop = static_cast<size_t>(length * kRate) * 2;
  for (size_t i = loop; i < mix.samples.size(); ++i) mix.samples[i - loop] += mix.samples[i];
  mix.samples.resize(loop);
  // A gentle saturation brings the quiet passages up beside the drum hits.
  Normalize(mix, 1.0);
  for (float& v : mix.samples) v = static_cast<float>(std::tanh(1.8 * v) / std::tanh(1.8));
  Normalize(mix, 0.85);
  return mix;
}

}  // namespace

void WriteTheme(const std::filesystem::path& dir) { WriteOgg(dir / "sound" / "theme.ogg", Theme(), 0.4); }

}  // namespace assets::gorthavexZelborne
