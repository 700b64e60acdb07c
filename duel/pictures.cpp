/*
 * Keeps the cache, a per-file count of disk reads and the name of the current screen palette in
 * function-local statics, so they are built on first use. The palette name starts as "menu".
 */
#include "duel/pictures.h"

#include <map>
#include <utility>

#include "platform/v1/graphics.h"

namespace duel {

namespace {

struct Cached {
  plat::ImageHandle image = -1;
  std::string palette;  // the screen palette a mode-0 picture was matched to
};

std::map<std::pair<std::string, int>, Cached>& Cache() {
  static std::map<std::pair<std::string, int>, Cached> cache;
  return cache;
}

std::map<std::string, int>& Reads() {
  static std::map<std::string, int> reads;
  return reads;
}

std::string& ScreenPalette() {
  static std::string name = "menu";
  return name;
}

}  // namespace

void SetScreenPalette(const std::string& name) { ScreenPalette() = name; }

plat::ImageHandle LoadPictureOnce(const std::string& file, int mode) {
  auto [it, fresh] = Cache().try_emplace({file, mode});
  Cached& c = it->second;
  // A cached handle is reused unless it is mode 0 and was matched under another palette name. In
  // that case the old image is freed and the file is read again. An example is a menu picture
  // asked for after LoadStage named a stage.
  if (!fresh && (mode != 0 || c.palette == ScreenPalette())) return c.image;
  if (c.image != -1) plat::v1::ImageDestroy(c.image);
  ++Reads()[file];
  c.image = plat::v1::LoadImage(file, mode);
  c.palette = ScreenPalette();
  return c.image;
}

int PictureReads() {
  int n = 0;
  // Adds up the per-file counts, so a file read twice counts twice.
  for (const auto& [file, reads] : Reads()) n += reads;
  return n;
}

int PictureReads(const std::string& file) {
  auto it = Reads().find(file);
  return it == Reads().end() ? 0 : it->second;
}

}  // namespace duel
