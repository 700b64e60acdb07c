// The message box a user who started the editor from a desktop sees when it
// cannot start or save. SDL's box is as wide as the longest line it is given,
// so a long path would push the reason off the screen: the text is laid out
// in short lines first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voxel::editor {

// Characters on a line of the box (some 450 pixels in the box's font).
inline constexpr size_t kBoxLineWidth = 60;
// A word (a path) longer than this is shortened in the middle.
inline constexpr size_t kBoxLongestWord = 4 * kBoxLineWidth;

// The message in lines of at most `width` characters (UTF-8 sequences kept
// whole), broken at blanks; a longer word starts a line of its own and is
// broken across lines, once shortened in the middle ("...") to
// kBoxLongestWord when it is longer still.
std::string BoxText(std::string_view message, size_t width = kBoxLineWidth);

// SDL's error box with the text laid out by BoxText; the editor's
// plat::gl::SetMessageBox (stderr keeps each message on one line).
void ShowLaidOutBox(const std::string& title, const std::string& text);

}  // namespace voxel::editor
