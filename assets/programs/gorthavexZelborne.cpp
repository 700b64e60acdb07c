// The sword duel's pictures and sounds, all under "ZELBORNE/".
#include "gorthavexZelborne.h"

#include "kit/registry.h"

namespace assets::gorthavexZelborne {

namespace {

void Generate(const std::filesystem::path& out) {
  const std::filesystem::path dir = out / "ZELBORNE";
  for (const char* sub : {"menu", "stage", "sprites", "spritesA", "spritesB", "sound"})
    std::filesystem::create_directories(dir / sub);
  WriteMenuPictures(dir);
  WriteStagePictures(dir);
  WriteFighterPictures(dir);
  WriteEffectPictures(dir);
  WriteSounds(dir);
  WriteTheme(dir);
}

}  // namespace

ASSET_GENERATOR("gorthavexZelborne", Generate);

}  // namespace assets::gorthavexZelborne
