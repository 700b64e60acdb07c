#include "ringchase/high_scores.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/v2/files.h"
#include "platform/v2/graphics.h"
#include "platform/v2/text.h"

namespace ringchase {
namespace {

constexpr std::int64_t kRecordLength = 128;

// The whole of a file ("" when there is none), or nothing when it is there
// but cannot be read: then the scores in it must not be written over.
std::optional<std::string> ReadWhole(const char* name) {
  using namespace plat::v2;
  std::string bytes(static_cast<std::size_t>(FileLengthByName(name)), '\0');
  if (bytes.empty()) return bytes;
  const plat::FileNumber f = FreeFile();
  if (f == 0 || FileOpen(name, kOpenBinary, f) != 0) return std::nullopt;
  const std::size_t got = FileGet(f, 1, bytes.data(), bytes.size());
  FileClose(f);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

// `bytes` as the new contents of `name`, written beside it and renamed
// over it only once all of it is there.
bool ReplaceFile(const std::string& name, const std::string& bytes) {
  using namespace plat::v2;
  const std::string temp = name + ".tmp";
  FileDelete(temp);
  const plat::FileNumber f = FreeFile();
  if (f == 0 || FileOpen(temp, kOpenBinary, f) != 0) return false;
  FilePut(f, 1, bytes.data(), bytes.size());
  FileClose(f);
  if (FileLengthByName(temp) != static_cast<std::int64_t>(bytes.size()) || !FileRename(temp, name)) {
    FileDelete(temp);
    return false;
  }
  return true;
}

void WriteHighScore(int mode, std::int32_t score) {
  const std::optional<std::string> old = ReadWhole(kHighScoreFile);
  if (!old) return;
  std::string bytes = *old;
  const std::size_t at = static_cast<std::size_t>(HighScoreOffset(mode));
  if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
  const auto value = static_cast<std::uint32_t>(score);
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  ReplaceFile(kHighScoreFile, bytes);
}

void WriteThumbnail(int mode, const plat::v2::ImageBuffer* thumbnail) {
  const std::string name = ThumbnailFile(mode);
  const std::string temp = name + ".tmp";
  if (plat::v2::SaveBitmap(temp, thumbnail) != 0 || !plat::v2::FileRename(temp, name)) plat::v2::FileDelete(temp);
}

}  // namespace

std::int64_t HighScoreOffset(int mode) {
  const std::int64_t record = 4 * mode;
  return record == 0 ? 0 : (record - 1) * kRecordLength;
}

std::string ThumbnailFile(int mode) { return "high" + std::to_string(mode) + ".bmp"; }

void MakeThumbnail(plat::v2::ImageBuffer* thumbnail, const ScreenGeometry& geometry) {
  using plat::v2::ReadPixel;
  for (int bx = 0; bx <= geometry.width; bx += 2) {
    for (int by = 0; by <= geometry.height; by += 2) {
      int red = 0, green = 0, blue = 0;
      for (int j = 0; j <= 1; ++j) {
        for (int k = 0; k <= 1; ++k) {
          const ColorValue p = ReadPixel(bx + j, by + k);
          red += (p >> 16) & 0xFF;
          green += (p >> 8) & 0xFF;
          blue += p & 0xFF;
        }
      }
      // Bright blocks would pass 255 and carry into the next channel.
      const auto channel = [](int sum) { return static_cast<ColorValue>(std::min(Cint(sum * (1.0 / 3)), 255)); };
      plat::v2::DrawPixel(bx / 3.0, by / 3.0, 0xFF000000u + channel(red) * 65536 + channel(green) * 256 + channel(blue),
                          thumbnail);
    }
  }
}

void SaveHighScore(int mode, const Player&, Gallery& gallery, const ScreenGeometry& geometry) {
  plat::v2::PrintString("saving..");
  WriteHighScore(mode, gallery.highScores[mode]);
  MakeThumbnail(gallery.thumbnails[mode], geometry);
  WriteThumbnail(mode, gallery.thumbnails[mode]);
  plat::v2::PrintString("press button to continue");
}

void LoadHighScores(Gallery& gallery) {
  using namespace plat::v2;
  // Opening creates an empty file when there is none.
  const plat::FileNumber f = FreeFile();
  const bool open = f != 0 && FileOpen(kHighScoreFile, kOpenBinary, f) == 0;
  for (int mode = 0; mode <= 2; ++mode) {
    std::uint8_t bytes[4] = {};
    const bool whole = open && FileGet(f, HighScoreOffset(mode) + 1, bytes, 4) == 4;
    gallery.highScores[mode] =
        whole ? static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24)
              : 0;
  }
  FileCloseAll();
  for (int mode = 0; mode <= 2; ++mode) LoadBitmap(ThumbnailFile(mode), gallery.thumbnails[mode]);
}

}  // namespace ringchase
