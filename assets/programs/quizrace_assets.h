// The quiz race's data folder, in parts: the question file, the stroke
// lettering of the title screen and the pictures.
#pragma once

#include <filesystem>
#include <string_view>

#include "kit/picture.h"

namespace assets::quizrace {

// "data/m.txt": arithmetic and general-knowledge questions, CR LF lines.
void WriteQuestions(const std::filesystem::path& file);

// Capital letters drawn as strokes: `height` pixels tall, top-left corner at
// (x, y); a dark outline of `outline` pixels around strokes of `width`.
void Letters(Picture& pic, std::string_view text, double x, double y, double height, double width,
             Rgba colour, double outline, Rgba outlineColour);
// The width `Letters` takes for the text at that height.
double LettersWidth(std::string_view text, double height);

}  // namespace assets::quizrace
