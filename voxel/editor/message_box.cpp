/*
 * Lays out message-box text in lines measured in UTF-8 code points. The text is split at blanks,
 * and an over-long word is first shortened in the middle. A word wider than a line is cut into
 * whole-width pieces, and the laid-out text is shown in SDL's error box.
 */
#include "voxel/editor/message_box.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace voxel::editor {
namespace {

// A byte of the form 10xxxxxx continues a UTF-8 sequence, so counting only the other bytes counts
// code points.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters (code points) in a piece of UTF-8.
size_t Length(std::string_view s) {
  size_t n = 0;
  for (const char c : s) n += !Continues(c);
  return n;
}

// The bytes of the first `count` characters of s.
size_t Prefix(std::string_view s, size_t count) {
  size_t at = 0;
  for (size_t n = 0; at < s.size() && n < count; ++n) {
    ++at;
    while (at < s.size() && Continues(s[at])) ++at;
  }
  return at;
}

std::string Shortened(std::string_view word) {
  const size_t length = Length(word);
  if (length <= kBoxLongestWord) return std::string(word);
  // With kBoxLongestWord = 240: keep is 237, head 118 and tail 119, so the result has 118 + 3 +
  // 119 = 240 characters.
  const size_t keep = kBoxLongestWord - 3, head = keep / 2, tail = keep - head;
  return std::string(word.substr(0, Prefix(word, head))) + "..." +
         std::string(word.substr(Prefix(word, length - tail)));
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < text.size();) {
    // find returns npos when no blank follows, which is clamped to the end; runs of blanks give
    // empty pieces, and these are skipped.
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

}  // namespace

std::string BoxText(std::string_view message, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t lineLength = 0;
  const auto endLine = [&] {
    if (lineLength > 0) lines.push_back(line);
    line.clear();
    lineLength = 0;
  };
  for (const std::string_view original : Words(message)) {
    const std::string word = Shortened(original);
    const size_t length = Length(word);
    if (lineLength > 0 && lineLength + 1 + length > width) endLine();
    if (length <= width) {
      if (lineLength > 0) line += ' ', ++lineLength;
      line += word;
      lineLength += length;
      continue;
    }
    // Too long for any line: broken into whole lines, the rest goes on.
    std::string_view rest = word;
    // The line before has already been ended by the fit test above. E.g. with width 60 and a
    // 150-character word, two 60-character lines are emitted, and the last 30 characters start the
    // current line so that following words can join it.
    for (size_t left = length; left > width; left -= width) {
      const size_t cut = Prefix(rest, width);
      lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
    }
    line = std::string(rest);
    lineLength = Length(rest);
  }
  endLine();
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  return text;
}

void ShowLaidOutBox(const std::string& title, const std::string& text) {
  // A null parent leaves the box unattached to any window.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), BoxText(text).c_str(), nullptr);
}

}  // namespace voxel::editor
