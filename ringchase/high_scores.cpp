#include "ringchase/high_scores.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/v2/files.h"
#include "platform/v2/graphics.h"
#include "platform/v2/text.h"

namespace ringchase {
namespace {

constexpr std::int64_t kRecordLength = 128;

// The bytes of "high.dat" the game reads and writes: up to the end of the
// last mode's score. Anything past them is neither read nor kept.
std::int64_t UsedBytes() { return HighScoreOffset(2) + 4; }

// The start of "high.dat", at most the bytes the game uses (opening makes
// an empty file when there is none), or nothing when it is there but
// cannot be read: then the scores in it must not be written over.
std::optional<std::string> ReadUsedBytes() {
  using namespace plat::v2;
  const plat::FileNumber f = FreeFile();
  if (f == 0 || FileOpen(kHighScoreFile, kOpenBinary, f) != 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(std::min(FileLength(f), UsedBytes())), '\0');
  const std::size_t got = FileGet(f, 1, bytes.data(), bytes.size());
  FileClose(f);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

plat::v2::SaveResult WriteHighScore(int mode, std::int32_t score) {
  std::optional<std::string> bytes = ReadUsedBytes();
  if (!bytes) return {EIO, std::string(kHighScoreFile) + " cannot be read"};
  const std::size_t at = static_cast<std::size_t>(HighScoreOffset(mode));
  if (bytes->size() < at + 4) bytes->resize(at + 4, '\0');
  const auto value = static_cast<std::uint32_t>(score);
  for (std::size_t k = 0; k < 4; ++k) (*bytes)[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  return plat::v2::SaveFile(kHighScoreFile, *bytes);
}

plat::v2::SaveResult WriteThumbnail(int mode, const plat::v2::ImageBuffer* thumbnail) {
  const plat::ByteString bytes = plat::v2::BitmapBytes(thumbnail);
  if (bytes.empty()) return {EINVAL, "there is no picture"};
  return plat::v2::SaveFile(ThumbnailFile(mode), bytes);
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
  const plat::v2::SaveResult score = WriteHighScore(mode, gallery.highScores[mode]);
  MakeThumbnail(gallery.thumbnails[mode], geometry);
  const plat::v2::SaveResult picture = WriteThumbnail(mode, gallery.thumbnails[mode]);
  // Below "saving..", after the thumbnail was taken: the best is kept for
  // this run only, and the player learns why.
  if (!score) plat::v2::PrintString("high score not saved: " + score.reason);
  if (!picture) plat::v2::PrintString("screenshot not saved: " + picture.reason);
  plat::v2::PrintString("press button to continue");
}

std::array<std::int32_t, 3> ReadHighScores() {
  const std::string bytes = ReadUsedBytes().value_or("");
  std::array<std::int32_t, 3> scores{};
  for (int mode = 0; mode <= 2; ++mode) {
    const auto at = static_cast<std::size_t>(HighScoreOffset(mode));
    if (bytes.size() < at + 4) continue;
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + k])) << (8 * k);
    scores[mode] = static_cast<std::int32_t>(value);
  }
  return scores;
}

void LoadHighScores(Gallery& gallery) {
  gallery.highScores = ReadHighScores();
  for (int mode = 0; mode <= 2; ++mode) plat::v2::LoadBitmap(ThumbnailFile(mode), gallery.thumbnails[mode]);
}

}  // namespace ringchase
