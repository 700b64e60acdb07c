#include "voxel/png/volume_document.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/open_input.h"
#include "voxel/png/png_decoder.h"
#include "voxel/png/png_encoder.h"
#include "voxel/png/png_format.h"
#include "voxel/png/png_target.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

constexpr int64_t kDepthChunkBytes = 20;

// The slices as a target-2 picture of 0xAARRGGBB words, pitch 4X, top row =
// the last voxel row.
void* SlicesPicture(const Volume& v) {
  const int64_t X = v.sizeX, H = int64_t{v.sizeY} * v.sizeZ;
  if (PictureBytes(X * 4, H, 32) < 0) return nullptr;
  auto* picture = static_cast<uint8_t*>(AlignedAlloc(32 + X * 4 * H));
  if (!picture) return nullptr;
  const int32_t header[5] = {7, 4, static_cast<int32_t>(X), static_cast<int32_t>(H), static_cast<int32_t>(X * 4)};
  std::memcpy(picture, header, sizeof header);
  const uint32_t* words = v.voxels.Data();
  for (int64_t r = 0; r < H; ++r) {
    uint8_t* row = picture + 32 + (H - 1 - r) * X * 4;
    for (int64_t x = 0; x < X; ++x) {
      const uint32_t pixel = SwapRedBlue(words[r * X + x]);
      std::memcpy(row + x * 4, &pixel, 4);
    }
  }
  return picture;
}

// The depth from the first "voXd" chunk that holds "epth"; 0 when there is
// none. Never reads outside the bytes, never loops.
uint32_t DepthChunk(const uint8_t* bytes, int64_t size) {
  for (int64_t p = 8; p + 8 <= size;) {
    const int64_t length = ReadBe32(bytes + p);
    if (std::memcmp(bytes + p + 4, "voXd", 4) == 0) {
      if (p + 16 > size) return 0;
      if (std::memcmp(bytes + p + 8, "epth", 4) == 0) return ReadBe32(bytes + p + 12);
    }
    if (p + length + 12 > size) return 0;
    p += length + 12;
  }
  return 0;
}

uint32_t FindDepth(uint32_t d, uint32_t X, uint32_t H, const uint8_t* bytes, int64_t size) {
  if (d != 0 && H % d != 0) d = 0;
  if (d == 0) d = DepthChunk(bytes, size);
  if (d != 0 && H % d != 0) d = 0;
  if (d == 0 && X != 0) d = H / X;
  if (d != 0 && H % d != 0) d = 0;
  return d;
}

// The volume size for a picture of X x H pixels, by the depth rules; false when
// a side would pass the cap.
bool DocumentSize(uint32_t depth, uint32_t X, uint32_t H, const uint8_t* bytes, int64_t size, int64_t cap,
                  Vec3i* out) {
  const uint32_t D = FindDepth(depth, X, H, bytes, size);
  const int64_t sizeZ = D == 0 ? 1 : D, sizeY = H / sizeZ;
  if (X > cap || sizeY > cap || sizeZ > cap) return false;
  *out = Vec3i(static_cast<int32_t>(X), static_cast<int32_t>(sizeY), static_cast<int32_t>(sizeZ));
  return true;
}

plat::core::SaveResult EncodeDocument(int32_t index, std::string& file) {
  if (index == -1) index = CurrentContext().renderVolume;
  if (index < 0 || index >= static_cast<int32_t>(volumes.size())) return {EINVAL, "there is no such volume"};
  LockVolume(index);
  const Volume& v = volumes[index];
  const int32_t Z = v.sizeZ;
  void* picture = v.HasRam() ? SlicesPicture(v) : nullptr;
  // Reading needs no upload, and at quit there may be no GL context any more.
  UnlockVolumeAfterRead(index);
  constexpr const char* kUnencoded = "the volume could not be encoded";
  if (!picture) return {ENOMEM, kUnencoded};

  int32_t size = 0;
  OwnedBytes png(PngSaveMem(&size, picture, 2));
  AlignedFree(picture);
  if (!png) return {ENOMEM, kUnencoded};
  const int64_t at = 8 + 12 + int64_t{ReadBe32(png.get() + 8)};
  if (at > size) return {ENOMEM, kUnencoded};

  uint8_t chunk[kDepthChunkBytes];
  WriteBe32(chunk, 8);
  std::memcpy(chunk + 4, "voXdepth", 8);
  WriteBe32(chunk + 12, static_cast<uint32_t>(Z));
  WriteBe32(chunk + 16, ChunkCrc(chunk + 4, chunk + 8, 8));
  const auto* bytes = reinterpret_cast<const char*>(png.get());
  file.clear();
  file.reserve(static_cast<size_t>(size) + kDepthChunkBytes);
  file.append(bytes, static_cast<size_t>(at));
  file.append(reinterpret_cast<const char*>(chunk), kDepthChunkBytes);
  file.append(bytes + at, static_cast<size_t>(size - at));
  return {};
}

plat::core::SaveResult SaveDocument(const std::string& name, int32_t index, plat::core::SaveMode mode) {
  std::string file;
  const plat::core::SaveResult encoded = EncodeDocument(index, file);
  return encoded ? plat::core::SaveFile(name, file, mode) : encoded;
}

const plat::core::SaveResult kOutOfMemory{ENOMEM, "out of memory"};

}  // namespace

plat::core::SaveResult EncodeVolumeDocument(int32_t index, std::string& file) noexcept {
  return Guarded(kOutOfMemory, [&] { return EncodeDocument(index, file); });
}

plat::core::SaveResult SaveVolumeDocument(const std::string& name, int32_t index, plat::core::SaveMode mode) noexcept {
  return Guarded(kOutOfMemory, [&] { return SaveDocument(name, index, mode); });
}

int32_t SaveVolumePng(const char* name, int32_t index) noexcept {
  if (!name || !*name) return 1;
  const bool saved =
      Guarded(false, [&] { return static_cast<bool>(SaveDocument(name, index, plat::core::SaveMode::kReplace)); });
  return saved ? 0 : 1;
}

namespace {

// The signature and the header, read alone from the open file. Unreadable
// when the file is empty or cannot be read, NotPng without the signature;
// otherwise Readable and as many of the first kPngHeaderBytes as it has.
DocumentStatus ReadHead(int fd, uint8_t (&head)[kPngHeaderBytes], int64_t* got) {
  ssize_t n;
  do n = ::pread(fd, head, sizeof head, 0);
  while (n < 0 && errno == EINTR);
  *got = n < 0 ? 0 : n;
  if (*got == 0) return DocumentStatus::Unreadable;
  if (*got < 8 || std::memcmp(head, kPngSignature, 8) != 0) return DocumentStatus::NotPng;
  return DocumentStatus::Readable;
}

struct DecoderRelease {
  PngDecoder& decoder;
  ~DecoderRelease() { ReleaseDecoder(decoder); }
};

DocumentStatus OpenFailure(const std::string& why) {
  if (why == "missing") return DocumentStatus::Missing;
  if (why == "not a file") return DocumentStatus::NotAFile;
  return DocumentStatus::Unreadable;
}

// The whole reading of a document from an open file: header, caps, depth,
// then the pixels decoded straight into `voxels`, or (voxels null) row by
// row into one row that is dropped.
DocumentStatus ReadOpenDocument(int fd, uint32_t depth, int32_t maxSide, Vec3i* size, GrowArray<uint32_t>* voxels) {
  const int64_t cap = maxSide > 0 ? std::min(maxSide, MaxVolumeSide()) : MaxVolumeSide();
  // The sizes the header states come first: a document over the caps is
  // refused before the rest of the file is read, let alone inflated.
  uint8_t head[kPngHeaderBytes];
  int64_t got = 0;
  if (const DocumentStatus status = ReadHead(fd, head, &got); status != DocumentStatus::Readable) return status;
  int32_t width = 0, height = 0;
  const PngHeaderStatus header = PngCheckHeader(head, got, &width, &height);
  // A header the decoder does not take: nothing after it can be decoded.
  if (header == PngHeaderStatus::Invalid) return DocumentStatus::Damaged;
  if (header != PngHeaderStatus::Valid || width > cap || height > cap * cap) return DocumentStatus::TooLarge;

  int32_t fileSize = 0;
  OwnedBytes bytes(ReadWholeFd(fd, &fileSize));
  // The sizes are the checked header's: the file must still begin with it.
  if (!bytes || fileSize < got || std::memcmp(bytes.get(), head, static_cast<size_t>(got)) != 0)
    return DocumentStatus::Unreadable;
  if (!DocumentSize(depth, static_cast<uint32_t>(width), static_cast<uint32_t>(height), bytes.get(), fileSize, cap,
                    size))
    return DocumentStatus::TooLarge;

  // Every chunk is checked, and the image data found able to hold the
  // picture, before anything of the picture's size is made.
  PngDecoder decoder;
  InitDecoder(decoder, bytes.get(), static_cast<uint32_t>(fileSize));
  const DecoderRelease release{decoder};
  if (PngParse(decoder) != 0 || decoder.width != width || decoder.height != height) return DocumentStatus::Damaged;
  // Target-3 words are R, G, B, A bytes with the bottom row first: voxel order.
  PixelView view{nullptr, width, height, voxels == nullptr};
  OwnedBytes row;
  if (voxels) {
    voxels->Redim(static_cast<int32_t>(int64_t{width} * height - 1));
    view.pixels = reinterpret_cast<uint8_t*>(voxels->Data());
  } else {
    row.reset(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * 4)));
    if (!row) return DocumentStatus::NoMemory;
    view.pixels = row.get();
  }
  void* picture = &view;
  return PngDecode(decoder, 32, &picture, nullptr, PixelViewTarget()) == 0 ? DocumentStatus::Readable
                                                                          : DocumentStatus::Damaged;
}

}  // namespace

DocumentStatus ReadVolumeDocument(const char* name, uint32_t depth, int32_t maxSide, Vec3i* size,
                                  GrowArray<uint32_t>* voxels) noexcept {
  *size = Vec3i(0, 0, 0);
  if (!name || !*name) return DocumentStatus::Missing;
  std::string why;
  const int fd = plat::core::OpenInputFd(name, &why);
  if (fd < 0) return OpenFailure(why);
  const DocumentStatus status = Guarded(DocumentStatus::NoMemory, [&] {
    return ReadOpenDocument(fd, depth, maxSide, size, voxels);
  });
  ::close(fd);
  if (status != DocumentStatus::Readable) {
    *size = Vec3i(0, 0, 0);
    if (voxels) voxels->Erase();
  }
  return status;
}

DocumentStatus CheckVolumePng(const char* name, uint32_t depth, int32_t maxSide) noexcept {
  Vec3i size;
  return ReadVolumeDocument(name, depth, maxSide, &size, nullptr);
}

int32_t LoadVolumePng(const char* name, uint32_t depth, int32_t mode, int32_t maxSide, DocumentStatus* why) noexcept {
  const int32_t index = NewVolume(mode);
  Vec3i size;
  GrowArray<uint32_t> voxels;
  const DocumentStatus status = ReadVolumeDocument(name, depth, maxSide, &size, &voxels);
  if (why) *why = status;
  if (status != DocumentStatus::Readable) return index;
  Volume& v = volumes[index];
  v.sizeX = size.x;
  v.sizeY = size.y;
  v.sizeZ = size.z;
  if (mode != RamOnly) SetUpTexture(index, voxels.Data());
  if (mode != TextureOnly) v.voxels = std::move(voxels);
  return index;
}

}  // namespace voxel
