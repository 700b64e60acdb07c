// The codebooks of Vorbis setups, read before the decoder sees them. libvorbis
// makes room for every entry a codebook states (and for its values, entries
// times dimensions, when it has a lookup table) as it reads the setup, before
// it finds out whether the rest is sound: 12 bytes can state 8 million
// entries. Real encoders write a few thousand entries a book and a few tens
// of thousands a setup; far more cannot be a real sound.
#pragma once

#include <cstddef>

namespace plat::backend {

class CodebookBudget {
 public:
  // Takes the codebooks of one setup packet (from its type byte on) as far
  // as they can be read; false when a book, or every book taken so far in
  // the file, states more than a real sound holds.
  bool Take(const unsigned char* packet, std::size_t size);

 private:
  double entries_ = 0;
  double values_ = 0;
};

// Whether a packet is a Vorbis setup, by its first bytes.
bool IsVorbisSetup(const unsigned char* packet, std::size_t size);

}  // namespace plat::backend
