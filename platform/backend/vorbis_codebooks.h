// One codebook of a Vorbis setup, read as libvorbis reads it, and what the
// decoder makes of it: room for every entry it states (and for its values,
// when it has a lookup table) as it reads the setup, then the decoding
// tables of the entries when the stream is made ready to play. 12 bytes can
// state 8 million entries.
#pragma once

#include <cstdint>

#include "platform/backend/vorbis_bits.h"

namespace plat::backend {

struct VorbisCodebook {
  std::uint32_t dimensions = 0;
  std::uint32_t entries = 0;
  int lookup = 0;     // 0: none; 1: a lattice; 2: a value per entry and dimension
  double values = 0;  // entries times dimensions, with a lookup table
  double readBytes = 0;    // held from the setup's reading on
  double decodeBytes = 0;  // built when the stream is made ready to play
};

// Reads the next codebook; false where libvorbis refuses it (or the packet
// ends inside it).
bool ReadCodebook(VorbisBits& bits, VorbisCodebook& book);

}  // namespace plat::backend
