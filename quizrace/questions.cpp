#include "quizrace/questions.h"

#include <optional>

#include "platform/v2/files.h"
#include "platform/v2/strings.h"

namespace quizrace {
namespace {

using namespace plat;
using namespace plat::v2;

QuestionTable Refused(std::string_view path, std::string_view why) {
  QuestionTable table;
  table.problem = "No questions: " + std::string(path) + " " + std::string(why);
  return table;
}

// Whether an item is written wholly as a number ("0", "-0.4", "1e2 "):
// a sign, digits with at most one point, an exponent, and nothing after it
// but blanks.
bool WhollyANumber(std::string_view item) {
  const auto digits = [&item](std::size_t& i) {
    const std::size_t from = i;
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i;
    return i - from;
  };
  const auto sign = [&item](std::size_t& i) {
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  };
  std::size_t i = 0;
  sign(i);
  std::size_t mantissa = digits(i);
  if (i < item.size() && item[i] == '.') mantissa += digits(++i);
  if (mantissa == 0) return false;
  if (i < item.size() && std::string_view("eEdD").find(item[i]) != std::string_view::npos) {
    sign(++i);
    if (digits(i) == 0) return false;
  }
  while (i < item.size() && (item[i] == ' ' || item[i] == '\t')) ++i;
  return i == item.size();
}

// Whether the item at the reading position begins with a double quote.
bool Quoted(FileNumber file) {
  plat::core::ByteSource* in = plat::core::FileItemSource(file);
  if (in == nullptr) return false;
  while (in->Peek() == ' ' || in->Peek() == '\t') in->Get();
  return in->Peek() == '"';
}

// The next item as an answer, or none when it would read as 0 without being
// a written 0: a word, an empty item, "0 apples?", "0W", a quoted "0", the
// tail of a question line cut at the item reader's limit. The empty answer
// would solve any of them at once.
std::optional<std::int32_t> ReadAnswer(FileNumber file, bool afterCut) {
  const std::int64_t at = FilePosition(file);
  const std::int32_t answer = InputInt();
  if (answer != 0) return answer;
  if (afterCut) return std::nullopt;
  // The same item again as text tells how the 0 was written; the reading
  // then goes on from where the number ended.
  const std::int64_t after = FilePosition(file);
  FileSeek(file, at);
  const bool quoted = Quoted(file);
  const bool zero = !quoted && WhollyANumber(InputString());
  FileSeek(file, after);
  if (!zero) return std::nullopt;
  return 0;
}

}  // namespace

QuestionTable LoadQuestions(std::string_view path) {
  const FileNumber file = FreeFile();
  if (file == 0) return Refused(path, "cannot be opened");
  if (const int error = FileOpen(path, kOpenInput, file); error != 0) {
    FileClose(file);  // a failed open still holds its number
    if (error == plat::core::kErrorFileNotFound) return Refused(path, "not found");
    return Refused(path, FileExists(path) ? "cannot be read" : "is not a file");
  }
  const std::int64_t length = FileLength(file);
  FileInputBegin(file);
  if (FileAtEnd(file)) {
    FileClose(file);
    return Refused(path, "is empty");
  }

  QuestionTable table;
  table.maxAnswerLength = InputInt();
  const std::int32_t count = InputInt();
  // Every pair takes at least two bytes (a text and its terminator, an
  // answer digit), so a larger count cannot be the file's own.
  if (count < 1 || count > length / 2) {
    FileClose(file);
    return Refused(path, "has a bad count (" + IntToString(count) + ")");
  }
  table.questions.reserve(static_cast<std::size_t>(count));
  bool answerNoNumber = false;
  for (std::int32_t i = 1; i <= count; ++i) {
    // A pair cut off by the end of the file, or whose answer is no number,
    // would read as the answer 0, which the empty answer solves: only whole
    // pairs with a number count.
    if (FileAtEnd(file)) break;
    Question q;
    q.text = InputString();
    if (FileAtEnd(file)) break;
    // A question that fills the item limit was cut: what follows is the
    // rest of its line.
    const bool cut = q.text.size() >= plat::core::kMaxItemLength;
    const std::optional<std::int32_t> answer = ReadAnswer(file, cut);
    if (!answer) {
      answerNoNumber = true;
      continue;
    }
    q.answer = *answer;
    table.questions.push_back(std::move(q));
  }
  FileClose(file);
  if (table.questions.empty()) {
    return Refused(path, answerNoNumber ? "has no number for an answer" : "holds no whole question");
  }
  table.problem.clear();
  return table;
}

}  // namespace quizrace
