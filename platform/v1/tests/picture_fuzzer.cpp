// Face 1's picture loading on any bytes: refused (by the size its header
// states, by what its bytes could hold, or as damaged) or decoded at the size
// the checks measured and made an image in one of the modes, without reading
// outside its input and without room made for a picture past the picture
// limit.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/image.h"
#include "platform/v1.h"
#include "platform/v1/images_load.h"

namespace {

// The decoders are not built with the sanitizers: every block SDL makes gets
// guard bytes on both sides, checked when it is freed, so that a decoder
// writing outside its picture is caught. (Replayed under valgrind, which
// watches every block exactly, SDL's blocks are its own.)
#ifdef SUITE_FUZZ_REPLAY
constexpr bool kReplayed = true;
#else
constexpr bool kReplayed = false;
#endif
constexpr std::size_t kGuard = 64;
constexpr std::uint8_t kGuardByte = 0xA5;

struct Head {
  std::size_t size;
  std::uint8_t pad[kGuard - sizeof(std::size_t)];
};

void* GuardedMalloc(std::size_t n) {
  auto* base = static_cast<std::uint8_t*>(std::malloc(n + 2 * kGuard + sizeof(Head)));
  if (base == nullptr) return nullptr;
  std::memset(base, kGuardByte, kGuard);
  reinterpret_cast<Head*>(base + kGuard)->size = n;
  std::memset(base + kGuard + sizeof(Head) + n, kGuardByte, kGuard);
  return base + kGuard + sizeof(Head);
}

std::size_t SizeOf(void* p) { return reinterpret_cast<Head*>(static_cast<std::uint8_t*>(p) - sizeof(Head))->size; }

void GuardedFree(void* p) {
  if (p == nullptr) return;
  auto* base = static_cast<std::uint8_t*>(p) - sizeof(Head) - kGuard;
  const auto* after = static_cast<std::uint8_t*>(p) + SizeOf(p);
  for (std::size_t i = 0; i < kGuard; ++i)
    if (base[i] != kGuardByte || after[i] != kGuardByte) __builtin_trap();
  std::free(base);
}

void* GuardedCalloc(std::size_t k, std::size_t n) {
  std::size_t bytes;
  if (__builtin_mul_overflow(k, n, &bytes)) return nullptr;
  void* p = GuardedMalloc(bytes);
  if (p != nullptr) std::memset(p, 0, bytes);
  return p;
}

void* GuardedRealloc(void* p, std::size_t n) {
  void* q = GuardedMalloc(n);
  if (q == nullptr || p == nullptr) return q;
  std::memcpy(q, p, std::min(n, SizeOf(p)));
  GuardedFree(p);
  return q;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Low enough that a legitimate picture under it, decoded and converted,
  // stays well within the fuzz run's memory cap.
  constexpr std::size_t kFuzzLimit = std::size_t{16} << 20;
  static const bool ready = [] {
    if (!kReplayed) SDL_SetMemoryFunctions(GuardedMalloc, GuardedCalloc, GuardedRealloc, GuardedFree);
    plat::v1::ScreenMode(13);  // an 8-bit screen for matched pictures (no window)
    return true;
  }();
  (void)ready;
  SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (in == nullptr) return 0;
  plat::v1::detail::CheckedPicture checked;
  plat::v1::detail::PictureHeader& header = checked.header;
  std::string why;
  // At the real limit the checks alone (a picture that large is not
  // decoded here): whatever they let through, no format's best compression
  // (1-bit PNG rows deflated, with the check's margin) makes more pixels of
  // one byte (a small arithmetic-coded JPEG aside, which has no best case);
  // and past 8 Mi pixels, none in any coding makes more than 64 of a byte.
  plat::core::SetPictureLimit(0);
  if (plat::v1::detail::CheckPicture(in, checked, why)) {
    const unsigned long long pixels =
        static_cast<unsigned long long>(header.width) * static_cast<unsigned long long>(header.height);
    if (plat::v1::detail::HeldToItsBytes(header) && pixels > 2ull * 1032 * 8 * size) __builtin_trap();
    if (pixels > (8ull << 20) && pixels > 64ull * size) __builtin_trap();
  }
  plat::core::SetPictureLimit(kFuzzLimit);
  SDL_Surface* picture = plat::v1::detail::DecodePicture(in, header, why);
  SDL_RWclose(in);
  // The checks held the bound and the limit to another picture than the one
  // the decoder made.
  if (picture == nullptr && why.rfind("damaged (decoded as ", 0) == 0) __builtin_trap();
  if (picture == nullptr) return 0;
  // One mode an input, chosen by its length, so that an input costs one
  // conversion; the fuzzer reaches every mode by changing lengths.
  constexpr int kModes[] = {256, 0, 32};
  const plat::ImageHandle image = plat::v1::detail::ImageFromPicture(picture, kModes[size % 3], why);
  if (image != -1) plat::v1::ImageDestroy(image);
  SDL_FreeSurface(picture);
  return 0;
}
