// The image data of a PNG: the data of its IDAT chunks, in chunk order, read
// as one zlib stream and inflated piece by piece into the caller's buffers, so
// the inflated data is never held whole.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace voxel {

struct PngChunk;

class PngImageData {
 public:
  explicit PngImageData(const std::vector<PngChunk>& chunks);
  ~PngImageData();
  PngImageData(const PngImageData&) = delete;
  PngImageData& operator=(const PngImageData&) = delete;

  // Fills out with exactly size inflated bytes; false when the stream is
  // damaged, or ends or runs out of data before that.
  bool Read(uint8_t* out, uint32_t size);
  // True when the stream ends (its checksum included) right after what was
  // read: no further inflated byte. Data after the stream's end is ignored.
  bool AtEnd();

 private:
  bool NextChunk();

  const std::vector<PngChunk>& chunks_;
  size_t next_ = 0;  // the chunk to feed after the current one
  z_stream z_{};
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace voxel
