// The sword duel's data folder, written in groups: each group draws or
// synthesises its own files under the "ZELBORNE" folder it is given.
#pragma once

#include <filesystem>

namespace assets::gorthavexZelborne {

void WriteMenuPictures(const std::filesystem::path& dir);
void WriteStagePictures(const std::filesystem::path& dir);
void WriteFighterPictures(const std::filesystem::path& dir);
void WriteEffectPictures(const std::filesystem::path& dir);
void WriteSounds(const std::filesystem::path& dir);
void WriteTheme(const std::filesystem::path& dir);

}  // namespace assets::gorthavexZelborne
