// Vorbis setups read whole before the decoder sees them, as libvorbis reads
// them: codebooks, floors, residues, mappings and modes. libvorbis makes room
// for every codebook as it reads a setup, keeps every stream's setup for as
// long as the file is open, and builds its decoding tables (the codebooks',
// and one table per residue of the partitions its first book can name) when
// a stream is made ready to play. Those bytes, counted for each setup and
// over the whole file, are held to what real encoders write.
#pragma once

#include <cstddef>
#include <vector>

namespace plat::backend {

enum class VorbisSetupVerdict {
  Fits,
  Unreadable,  // libvorbis refuses it: the file cannot be played anyway
  TooLarge,    // more than any real sound's
};

class VorbisSetupBudget {
 public:
  // For the setups of a file of `fileBytes` (0: as much as the smallest file may build).
  explicit VorbisSetupBudget(double fileBytes = 0) : fileBytes_(fileBytes) {}
  // Takes one setup packet (from its type byte on) of a stream of
  // `channels` channels.
  VorbisSetupVerdict Take(const unsigned char* packet, std::size_t size, int channels);
  // The most channel pairs a mapping of the last setup taken couples: the
  // decoder goes over every sample of a block once for each.
  int CouplingSteps() const { return couplingSteps_; }
  // Whether each mode of the last setup taken decodes long blocks.
  const std::vector<bool>& LongModes() const { return longModes_; }

 private:
  double fileBytes_;
  double bytes_ = 0;
  int couplingSteps_ = 0;
  std::vector<bool> longModes_;
};

// Whether a packet is a Vorbis setup, by its first bytes.
bool IsVorbisSetup(const unsigned char* packet, std::size_t size);

}  // namespace plat::backend
