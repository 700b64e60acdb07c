// The volume document: a volume stored as an RGBA PNG of its slices (X wide,
// Y x Z high, rows bottom-up so that y grows upward) with a private "voXd"
// chunk right after the header that records the depth.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/save.h"
#include "voxel/volume/grow_array.h"
#include "voxel/volume/vec3i.h"

namespace voxel {

// Writes volume index (-1: the current render volume) to name. The old file
// is replaced only once the new one is completely written (see
// platform/core/save.h: a symbolic link stays a link, no stray file is left);
// returns 0 on success, 1 on failure, which leaves any old file as it was.
int32_t SaveVolumePng(const char* name, int32_t index) noexcept;
// The same, saying why a save failed; with SaveMode::kNewOnly the file is
// made only where no file of that name is.
plat::core::SaveResult SaveVolumeDocument(const std::string& name, int32_t index,
                                          plat::core::SaveMode mode = plat::core::SaveMode::kReplace) noexcept;
// The document file of volume index (-1: the current render volume) as
// bytes, into `file`, for a caller that saves it under more than one name;
// on failure the result says why, as SaveVolumeDocument's would.
plat::core::SaveResult EncodeVolumeDocument(int32_t index, std::string& file) noexcept;

// Why a document would load or not. TooLarge: a side over the cap, or a
// picture over the picture byte limit. NotAFile: a folder, FIFO or device
// (never opened in a way that could wait). NoMemory: no room for its voxels.
enum class DocumentStatus { Readable, Unreadable, NotPng, TooLarge, Damaged, Missing, NotAFile, NoMemory };

// Reads the document: its volume size into `size` and its voxels (stored
// words in volume order) decoded straight into `voxels`, which are resized
// for them; with `voxels` null the pixels are decoded a row at a time and
// dropped, to check the document. On failure `size` is 0 x 0 x 0 and
// `voxels` empty. depth 0 (taken as unsigned): from the "voXd" chunk, else
// the proportions. maxSide (0: MaxVolumeSide()) caps each side for callers
// that know their document is small: a header over it is refused before
// anything is inflated.
DocumentStatus ReadVolumeDocument(const char* name, uint32_t depth, int32_t maxSide, Vec3i* size,
                                  GrowArray<uint32_t>* voxels) noexcept;

// Appends a volume of the given storage mode holding the document (it becomes
// the target) and returns its index; the volume stays unsized when the file
// cannot be read, is refused by the decoder or is larger than a volume may be
// (`why`, when given, says which).
int32_t LoadVolumePng(const char* name, uint32_t depth, int32_t mode, int32_t maxSide = 0,
                      DocumentStatus* why = nullptr) noexcept;

// Whether a document would load, by the same rules, without keeping its pixels.
DocumentStatus CheckVolumePng(const char* name, uint32_t depth, int32_t maxSide = 0) noexcept;

}  // namespace voxel
