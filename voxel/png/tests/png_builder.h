// Builds PNG files for the tests from samples, with zlib and filters of our
// choosing, so that the decoder is checked against an independent writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace voxel::testing {

using Bytes = std::vector<uint8_t>;

struct SampleImage {
  int32_t width = 0, height = 0;
  int depth = 8, colourType = 6;
  std::vector<uint16_t> samples;  // width * height * Channels(), row by row

  int Channels() const;
  uint16_t At(int32_t x, int32_t y, int c) const { return samples[(size_t(y) * width + x) * Channels() + c]; }
};

int ChannelsOf(int colourType);

// Random samples within the depth; palette indexes below paletteSize when given.
SampleImage RandomImage(int32_t width, int32_t height, int depth, int colourType, uint32_t seed, int paletteSize = 0);

// The chunk: length, type, data, CRC (corrupted when badCrc).
Bytes Chunk(const std::string& type, const Bytes& data, bool badCrc = false);
Bytes HeaderData(uint32_t width, uint32_t height, int depth, int colourType, int interlace);
// Filtered scanlines of every pass; chooseFilter(rowNumber) picks each row's
// filter (0 to 4), counted over all passes.
Bytes Scanlines(const SampleImage& image, int interlace, const std::function<int(int)>& chooseFilter);
Bytes Deflate(const Bytes& raw);

Bytes Signature();
Bytes Join(std::initializer_list<Bytes> parts);
// Signature, IHDR, the extra chunks, one IDAT, IEND.
Bytes BuildPng(const SampleImage& image, int interlace, const std::vector<Bytes>& extraChunks,
               const std::function<int(int)>& chooseFilter);

}  // namespace voxel::testing
