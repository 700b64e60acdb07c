#include "quizrace/questions.h"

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
  for (std::int32_t i = 1; i <= count; ++i) {
    // A pair cut off by the end of the file would read as the answer 0,
    // which the empty answer solves: only whole pairs count.
    if (FileAtEnd(file)) break;
    Question q;
    q.text = InputString();
    if (FileAtEnd(file)) break;
    q.answer = InputInt();
    table.questions.push_back(std::move(q));
  }
  FileClose(file);
  if (table.questions.empty()) return Refused(path, "holds no whole question");
  table.problem.clear();
  return table;
}

}  // namespace quizrace
