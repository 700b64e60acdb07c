#include "keyed_scenes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "adventure/common/glyphs.h"
#include "adventure/game/startup.h"
#include "adventure/game/world.h"
#include "platform/harness/session.h"
#include "platform/v1/graphics.h"
#include "platform/v1/images.h"
#include "platform/v2.h"

namespace blitbench {

namespace core = plat::core;
namespace fs = std::filesystem;

namespace {

// An 8-bit row as our blit drew it before its 16-pixel loops: called for
// each row, and keyed rows by one plain loop that the compiler vectorises,
// loading and storing the destination throughout.
__attribute__((noinline)) void OldRow8(std::uint8_t* d, const std::uint8_t* s, int n, int key) {
  if (key < 0) {
    std::memmove(d, s, static_cast<size_t>(n));
    return;
  }
  const auto k = static_cast<std::uint8_t>(key);
  for (int i = 0; i < n; ++i) d[i] = s[i] == k ? d[i] : s[i];
}

Image Copy(const core::ImageBuffer* picture) {
  const core::Surface from = core::SurfaceOf(picture);
  if (!from.Valid() || from.bpp != 1) throw std::runtime_error("not an 8-bit picture");
  Image copy(core::CreateImage(from.width, from.height, 1));
  const core::Surface to = core::SurfaceOf(copy.get());
  for (int y = 0; y < from.height; ++y) std::memcpy(to.Row(y), from.Row(y), static_cast<size_t>(from.width));
  return copy;
}

// Runs in a program's data folder and comes back.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : back_(fs::current_path()) {
    if (chdir(folder.c_str()) != 0) throw std::runtime_error("no data folder " + folder.string());
  }
  ~InFolder() { fs::current_path(back_); }

 private:
  fs::path back_;
};

// Adds a picture to the scene and returns it.
const core::ImageBuffer* Keep(Scene& scene, Image picture) {
  scene.pictures.push_back(std::move(picture));
  return scene.pictures.back().get();
}

// Cell `index` of a sheet of `across` cells a row, each w x h.
core::Rect Cell(int index, int across, int w, int h) {
  const int x = index % across * w, y = index / across * h;
  return {x, y, x + w - 1, y + h - 1};
}

// Every cell of a sheet, laid out left to right from (0, top) on a screen
// `width` wide; returns the first row below them.
int PutCells(Scene& scene, const core::ImageBuffer* sheet, int w, int h, int top, int width) {
  const core::Surface s = core::SurfaceOf(sheet);
  const int across = s.width / w, cells = across * (s.height / h), perRow = width / w;
  for (int k = 0; k < cells; ++k)
    scene.puts.push_back({sheet, Cell(k, across, w, h), k % perRow * w, top + k / perRow * h, 0});
  return top + (cells + perRow - 1) / perRow * h;
}

Scene Blank(int w, int h) {
  Scene scene;
  scene.destination.reset(core::CreateImage(w, h, 1, 0));
  return scene;
}

}  // namespace

long long Scene::Pixels() const {
  long long n = 0;
  for (const Put& p : puts) n += static_cast<long long>(p.from.x2 - p.from.x1 + 1) * (p.from.y2 - p.from.y1 + 1);
  return n;
}

void DrawOurs(const Scene& scene) {
  const core::Surface dst = core::SurfaceOf(scene.destination.get());
  for (const Put& p : scene.puts)
    core::Blit(dst, core::SurfaceOf(p.picture), p.from, p.x, p.y, {core::BlitOp::SkipIndex, p.key});
}

// No clipping here, as the puts lie inside the destination: the old loop
// is spared the checks our blit makes on every put.
void DrawOld(const Scene& scene) {
  const core::Surface dst = core::SurfaceOf(scene.destination.get());
  for (const Put& p : scene.puts) {
    const core::Surface src = core::SurfaceOf(p.picture);
    for (int y = p.from.y1; y <= p.from.y2; ++y)
      OldRow8(dst.Row(p.y + y - p.from.y1) + p.x, src.Row(y) + p.from.x1, p.from.x2 - p.from.x1 + 1, p.key);
  }
}

Scene OnePicture(Image picture, int key) {
  const core::Surface s = core::SurfaceOf(picture.get());
  Scene scene;
  scene.destination.reset(core::CreateImage(s.width, s.height, 1, 9));
  scene.puts.push_back({Keep(scene, std::move(picture)), core::WholeOf(s), 0, 0, key});
  return scene;
}

AdventureScenes Adventure(const std::string& runDir) {
  AdventureScenes out{Blank(640, 480), Blank(640, 480), Blank(640, 480)};
  const InFolder folder(fs::path(runDir) / "tilegame");
  plat::harness::Options options;
  options.face = core::Face::kV2;
  plat::harness::Session session(options);
  session.Run([&] {
    auto world = std::make_unique<adventure::game::World>();
    adventure::game::StartUp(*world);
    adventure::game::LoadMap(*world);

    // The view as DrawView puts it, scrolled to no offset: the cells wholly on screen.
    const core::ImageBuffer* tiles = Keep(out.tiles, Copy(world->tileSheet.get()));
    for (int i = 0; i < 15; ++i)
      for (int j = 0; j < 20; ++j) {
        const std::int32_t v = world->mapCells.Get(world->cameraCol + j, world->cameraRow + i);
        const int tile = (v % 100) % 32;
        if (tile <= 0 || !world->tileCovers[static_cast<size_t>(tile)])
          out.tiles.puts.push_back({tiles, Cell(0, 8, 32, 32), 32 * j, 32 * i, 0});
        if (tile > 0) out.tiles.puts.push_back({tiles, Cell(tile, 8, 32, 32), 32 * j, 32 * i, 0});
      }

    const int below = PutCells(out.figures, Keep(out.figures, Copy(world->npcSheet.get())), 32, 32, 0, 640);
    PutCells(out.figures, Keep(out.figures, Copy(world->heroSheet.get())), 32, 32, below, 640);

    const int under = PutCells(out.text, Keep(out.text, Copy(adventure::smallGlyphSheet)), 8, 16, 0, 640);
    PutCells(out.text, Keep(out.text, Copy(adventure::bigGlyphSheet)), 16, 16, under, 640);
    world.reset();
  });
  return out;
}

Scene Duel(const std::string& runDir) {
  Scene scene = Blank(320, 200);
  const InFolder folder(fs::path(runDir) / "gorthavexZelborne");
  std::vector<std::string> files;
  for (const char* dir : {"ZELBORNE/spritesA", "ZELBORNE/spritesB", "ZELBORNE/sprites", "ZELBORNE/stage"})
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      const bool stagePiece = name.find("ARBRE") != std::string::npos || name.find("FOND") != std::string::npos;
      if (entry.path().extension() == ".gif" && (std::string(dir) != "ZELBORNE/stage" || stagePiece))
        files.push_back(entry.path().string());
    }
  std::sort(files.begin(), files.end());
  plat::harness::Session session;
  session.Run([&] {
    int k = 0;
    for (const std::string& file : files) {
      // As the duel loads its sprites: the file's own palette and transparent index.
      const plat::ImageHandle handle = plat::v1::LoadImage(file, 256);
      const plat::v1::detail::ImageRecord* record = plat::v1::detail::Find(handle);
      if (record == nullptr) throw std::runtime_error("cannot load " + file);
      const core::ImageBuffer* picture = Keep(scene, Copy(record->buffer));
      const core::Surface s = core::SurfaceOf(picture);
      scene.puts.push_back({picture, core::WholeOf(s), k++ * 53 % (320 - s.width + 1), 200 - s.height, record->transparent});
      plat::v1::ImageDestroy(handle);
    }
  });
  return scene;
}

}  // namespace blitbench
