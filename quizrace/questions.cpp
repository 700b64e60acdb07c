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

// Whether an answer item that reads as 0 was written as a number ("0",
// "-0.4"), from the text the item gives.
bool WrittenAsZero(std::string_view item) {
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  if (i < item.size() && item[i] == '.') ++i;
  return i < item.size() && item[i] >= '0' && item[i] <= '9' &&
         plat::core::RoundToInt32(StringToNumber(item)) == 0;
}

// The next item as an answer, or none when it is no number: a word, an
// empty item, the tail of a question line cut at the item reader's limit, a
// quoted number would all read as 0, which the empty answer solves.
std::optional<std::int32_t> ReadAnswer(FileNumber file) {
  const std::int64_t at = FilePosition(file);
  const std::int32_t answer = InputInt();
  if (answer != 0) return answer;
  // The same item again as text tells how the 0 was written; the reading
  // then goes on from where the number ended.
  const std::int64_t after = FilePosition(file);
  FileSeek(file, at);
  const bool zero = WrittenAsZero(InputString());
  FileSeek(file, after);
  if (!zero) return std::nullopt;
  return 0;
}

}  // namespace

QuestionTable LoadQuestions(std::string_view path) {
  const FileNumber file = FreeFile();
  if (file == 0) return Refused(path, "cannot be opened");
  if (FileOpen(path, kOpenInput, file) != 0) {
    FileClose(file);  // a failed open still holds its number
    return Refused(path, FileExists(path) ? "cannot be read" : "not found");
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
    const std::optional<std::int32_t> answer = ReadAnswer(file);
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
