#include "voxel/png/volume_document.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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

// The decoded picture of a document (target 3) and the volume size it gives.
struct Decoded {
  DocumentStatus status = DocumentStatus::Unreadable;
  void* picture = nullptr;
  Vec3i size;
};

// The signature and the header, read alone. Unreadable when the file does
// not open or is empty, NotPng without the signature; otherwise Readable and
// as many of the first kPngHeaderBytes as the file has.
DocumentStatus ReadHead(const char* name, uint8_t (&head)[kPngHeaderBytes], int64_t* got) {
  *got = 0;
  std::FILE* f = name && *name ? std::fopen(name, "rb") : nullptr;
  if (!f) return DocumentStatus::Unreadable;
  *got = static_cast<int64_t>(std::fread(head, 1, sizeof head, f));
  std::fclose(f);
  if (*got == 0) return DocumentStatus::Unreadable;
  if (*got < 8 || std::memcmp(head, kPngSignature, 8) != 0) return DocumentStatus::NotPng;
  return DocumentStatus::Readable;
}

Decoded ReadDocument(const char* name, uint32_t depth, int32_t maxSide) {
  Decoded d;
  const int64_t cap = maxSide > 0 ? std::min(maxSide, MaxVolumeSide()) : MaxVolumeSide();
  // The sizes the header states come first: a document over the caps is
  // refused before the rest of the file is read, let alone inflated.
  uint8_t head[kPngHeaderBytes];
  int64_t got = 0;
  d.status = ReadHead(name, head, &got);
  if (d.status != DocumentStatus::Readable) return d;
  int32_t width = 0, height = 0;
  const PngHeaderStatus header = PngCheckHeader(head, got, &width, &height);
  // A header the decoder does not take: nothing after it can be decoded.
  d.status = header == PngHeaderStatus::Invalid ? DocumentStatus::Damaged : DocumentStatus::TooLarge;
  if (header != PngHeaderStatus::Valid || width > cap || height > cap * cap) return d;

  int32_t size = 0;
  OwnedBytes bytes(ReadWholeFile(name, &size));
  d.status = DocumentStatus::Unreadable;
  // The sizes are the checked header's: the file must still begin with it.
  if (!bytes || size < got || std::memcmp(bytes.get(), head, static_cast<size_t>(got)) != 0) return d;
  d.status = DocumentStatus::TooLarge;
  if (!DocumentSize(depth, static_cast<uint32_t>(width), static_cast<uint32_t>(height), bytes.get(), size, cap,
                    &d.size))
    return d;
  d.status = DocumentStatus::Damaged;
  d.picture = PngLoadMem(bytes.get(), size, 3);
  if (!d.picture) return d;
  d.status = DocumentStatus::Readable;
  return d;
}

}  // namespace

DocumentStatus CheckVolumePng(const char* name, uint32_t depth, int32_t maxSide) noexcept {
  Decoded d = ReadDocument(name, depth, maxSide);
  if (d.picture) PngTargetByNumber(3)->DestroyPicture(d.picture);
  return d.status;
}

int32_t LoadVolumePng(const char* name, uint32_t depth, int32_t mode, int32_t maxSide) noexcept {
  const int32_t index = NewVolume(mode);
  Decoded d = ReadDocument(name, depth, maxSide);
  if (!d.picture) return index;
  const PngTarget& target = *PngTargetByNumber(3);
  void* picture = d.picture;
  const Vec3i sizes = d.size;
  const int64_t count = int64_t{sizes.x} * sizes.y * sizes.z;
  Volume& v = volumes[index];
  // The RAM copy first: without the memory for it the volume stays unsized.
  if (mode != TextureOnly && !Guarded(false, [&] {
        v.voxels.Redim(static_cast<int32_t>(count - 1));
        return true;
      })) {
    target.DestroyPicture(picture);
    return index;
  }
  v.sizeX = sizes.x;
  v.sizeY = sizes.y;
  v.sizeZ = sizes.z;
  // Target-3 words are R, G, B, A bytes with the bottom row first: voxel order.
  if (mode != RamOnly) SetUpTexture(index, picture);
  if (mode != TextureOnly) std::memcpy(v.voxels.Data(), picture, static_cast<size_t>(count) * 4);
  target.DestroyPicture(picture);
  return index;
}

}  // namespace voxel
