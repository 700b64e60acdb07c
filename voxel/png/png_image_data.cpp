/*
 * Feeds the IDAT chunk data, in vector order, into one zlib inflate stream. Read hands out exactly
 * the bytes asked for, and AtEnd then checks that nothing follows. The object keeps a reference to
 * the chunk vector, which must outlive it.
 */
#include "voxel/png/png_image_data.h"

#include <cstring>

#include "voxel/png/png_decoder.h"

namespace voxel {

PngImageData::PngImageData(const std::vector<PngChunk>& chunks) : chunks_(chunks) {
  started_ = inflateInit(&z_) == Z_OK;
}

PngImageData::~PngImageData() {
  if (started_) inflateEnd(&z_);
}

// Empty IDAT chunks and chunks of any other type are passed over; returns false once the vector is
// used up.
bool PngImageData::NextChunk() {
  while (next_ < chunks_.size()) {
    const PngChunk& c = chunks_[next_++];
    if (c.length == 0 || std::memcmp(c.type, "IDAT", 4) != 0) continue;
    z_.next_in = const_cast<Bytef*>(c.data);
    z_.avail_in = c.length;
    return true;
  }
  return false;
}

bool PngImageData::Read(uint8_t* out, uint32_t size) {
  // Once the stream has ended, only a zero-byte request succeeds; if inflateInit failed, every
  // request fails.
  if (!started_ || ended_) return size == 0 && started_;
  z_.next_out = out;
  z_.avail_out = size;
  while (z_.avail_out > 0) {
    if (z_.avail_in == 0 && !NextChunk()) return false;
    const uInt in = z_.avail_in, room = z_.avail_out;
    const int status = inflate(&z_, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      ended_ = true;
      // The stream may end only when the buffer is exactly full, so a stream shorter than the
      // request fails.
      return z_.avail_out == 0;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) return false;
    if (z_.avail_in == in && z_.avail_out == room && z_.avail_in > 0) return false;  // no progress
  }
  return true;
}

bool PngImageData::AtEnd() {
  if (!started_) return false;
  uint8_t spare;
  while (!ended_) {
    z_.next_out = &spare;
    z_.avail_out = 1;
    if (z_.avail_in == 0 && !NextChunk()) return false;
    const uInt in = z_.avail_in;
    const int status = inflate(&z_, Z_NO_FLUSH);
    if (z_.avail_out == 0) return false;  // more data than the header promised
    if (status == Z_STREAM_END) ended_ = true;
    else if ((status != Z_OK && status != Z_BUF_ERROR) || z_.avail_in == in) return false;
  }
  return true;
}

}  // namespace voxel
