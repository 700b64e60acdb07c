// The duel's synthesised instruments: mono notes of a given pitch and
// length, and a small stereo reverb. All deterministic.
#pragma once

#include "kit/sound.h"

namespace assets::gorthavexZelborne {

inline constexpr int kRate = 22050;

double MidiHz(double note);

// A plucked string (lute or harp): Karplus-Strong with a soft pick.
Sound Pluck(double hz, double seconds, double brightness = 0.5, uint32_t seed = 1);
// A wooden flute: near-sine with breath, vibrato after the attack.
Sound Flute(double hz, double seconds);
// A soft horn: filtered saw with a swelling attack.
Sound Horn(double hz, double seconds);
// A bowed-string pad: detuned saws, slow attack and release.
Sound Pad(double hz, double seconds);
// A frame drum (low) and a tambourine jingle (high).
Sound Drum(double amount = 1);
Sound Jingle(double amount = 1, uint32_t seed = 7);
// A struck bell with inharmonic partials.
Sound Bell(double hz, double seconds);

// A Schroeder reverb on a stereo sound, wet mixed in at the given level.
void Reverb(Sound& stereo, double wet, double roomSeconds = 1.2);
// Adds a mono sound into a stereo one at a time, panned (-1 left .. 1 right).
void MixPanned(Sound& stereo, const Sound& mono, double atSeconds, double gain, double pan);

}  // namespace assets::gorthavexZelborne
