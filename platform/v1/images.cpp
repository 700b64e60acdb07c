/*
 * Keeps face 1's image records in one process-wide Face, keyed by handle. Handle 0, and the screen
 * alias once one is set, name the screen: its record is the aliased table entry if there is one,
 * else the Face's own screen record, and only while a screen is open. Add copies a caller's record
 * into the table under a fresh handle.
 */
#include "platform/v1/images.h"

#include <map>

#include "platform/core/error.h"
#include "platform/core/font.h"
#include "platform/core/screen.h"
#include "platform/v1/state.h"

namespace plat::v1::detail {

Face& State() {
  static Face* face = new Face;  // never destroyed: images stay valid at exit
  return *face;
}

ImageRecord* Find(ImageHandle handle) {
  Face& f = State();
  // Either screen handle is dead while no screen is open.
  if (handle == 0 || (f.screenAlias != 0 && handle == f.screenAlias)) {
    if (!core::CurrentScreen().open) return nullptr;
    if (f.screenAlias != 0) {
      auto it = f.images.find(f.screenAlias);
      return it == f.images.end() ? nullptr : &it->second;
    }
    return &f.screenRecord;
  }
  auto it = f.images.find(handle);
  return it == f.images.end() ? nullptr : &it->second;
}

ImageRecord* Require(ImageHandle handle) {
  ImageRecord* r = Find(handle);
  // Reported with the handle, so that a picture that failed to load and is
  // drawn every frame asks the user once, not once a frame.
  if (r == nullptr) core::ReportRuntimeError(core::kErrorInvalidHandle, "Invalid handle", handle);
  return r;
}

bool IsScreen(ImageHandle handle) {
  const Face& f = State();
  return handle == 0 || (f.screenAlias != 0 && handle == f.screenAlias);
}

core::Palette& PaletteOf(ImageHandle handle, ImageRecord& record) {
  if (IsScreen(handle)) return core::MutableScreen().palette;
  return record.palette;
}

core::TextState TextFor(int bytesPerPixel, int font) {
  core::TextState t;
  t.font = font;
  // 8-bit images use palette indices 15 on 0; deeper images use opaque white on opaque black,
  // alpha in the top byte.
  t.foreground = bytesPerPixel == 1 ? 15u : 0xFFFFFFFFu;
  t.background = bytesPerPixel == 1 ? 0u : 0xFF000000u;
  return t;
}

int ScreenFont() {
  const ImageRecord* screen = Find(0);
  return screen != nullptr ? screen->text.font : core::kFont8x8;
}

ImageHandle Add(core::ImageBuffer* buffer, const ImageRecord& state) {
  Face& f = State();
  // Post-decrement: this call takes the current value and the next gets one less, so no handle is
  // handed out twice.
  const ImageHandle h = f.nextHandle--;
  ImageRecord r = state;
  r.buffer = buffer;
  f.images.emplace(h, r);
  return h;
}

}  // namespace plat::v1::detail
