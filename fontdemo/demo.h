// The font demo: a test page of the font, then a game's title screen drawn
// in it; a key ends each.
#pragma once

#include <string_view>

#include "platform/core/types.h"

namespace fontdemo {

// The digits and signs shown one by one on the test page.
inline constexpr std::string_view kCharset = "0123456789,;:!<?./>*%$*\xA3&'(-_)={[]}\xB0+";

// The title screen's lines, one per text row from row 1: 54 of them.
inline constexpr int kIntroLines = 54;
std::string_view IntroLine(int call);  // call 1..kIntroLines

// The whole program; ends through EndProgram with status 0.
[[noreturn]] void FontDemoMain();
// The title, introduction and objective screen; waits for a key.
void ShowIntro();

}  // namespace fontdemo
