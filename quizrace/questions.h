// The question table: read once at start-up from the question file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace quizrace {

inline constexpr std::string_view kQuestionFile = "data/m.txt";

struct Question {
  plat::ByteString text;
  std::int32_t answer = 0;
};

struct QuestionTable {
  std::int32_t maxAnswerLength = 0;
  std::vector<Question> questions;  // question i (from 1) is questions[i - 1]
  // Why the table is empty, for the screen; "" when questions were read.
  plat::ByteString problem;

  std::int32_t questionCount() const { return static_cast<std::int32_t>(questions.size()); }
  const Question& At(std::int32_t index) const { return questions[static_cast<std::size_t>(index - 1)]; }
};

// Reads the longest answer length, the question count and that many pairs
// of question text and integer answer. A count below 1, or larger than the
// file could hold, is refused; a file that ends early gives the pairs read
// whole. A missing or empty file gives an empty table and its problem text.
QuestionTable LoadQuestions(std::string_view path = kQuestionFile);

}  // namespace quizrace
