// The question file: item lines ended by CR LF, numbers with the leading
// blank of the number printer. Sums are one line ("text, answer"), the
// general questions two lines, and two questions are quoted for their commas.
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "quizrace_assets.h"

namespace assets::quizrace {
namespace {

constexpr int kMaxAnswerLength = 4;
// The question starts at x 160 and the typed answer follows it in 8-pixel
// cells: both must fit the 600-pixel window.
constexpr std::size_t kMaxQuestionLength = (600 - 160) / 8 - kMaxAnswerLength;

struct Entry {
  std::string text;
  std::int32_t answer;
  bool oneLine;
};

const std::vector<Entry> kGeneral = {
    {"Legs on a spider? ", 8, false},
    {"Sides on a hexagon? ", 6, false},
    {"Days in a leap year? ", 366, false},
    {"Minutes in two hours? ", 120, false},
    {"Planets in our solar system? ", 8, false},
    {"Players per side in a football match? ", 11, false},
    {"Strings on a violin? ", 4, false},
    {"Keys on a standard piano? ", 88, false},
    {"Hours in a week? ", 168, false},
    {"Degrees in a right angle? ", 90, false},
    {"Continents on Earth? ", 7, false},
    {"Squares on a chessboard? ", 64, false},
    {"Bones in an adult human body? ", 206, false},
    {"Year of the first Moon landing? ", 1969, false},
    {"Years in a century? ", 100, false},
    {"Sides of an octagon? ", 8, false},
    {"Teeth in a full adult set? ", 32, false},
    {"Colours in a rainbow? ", 7, false},
    {"Weeks in a year? ", 52, false},
    {"Water boils at how many degrees C? ", 100, false},
    {"Hearts of an octopus? ", 3, false},
    {"Months with 31 days? ", 7, false},
    {"Cards in a pack without jokers? ", 52, false},
    {"Zeros in one million? ", 6, false},
    {"Legs on an insect? ", 6, false},
    {"Seconds in a minute? ", 60, false},
    {"Sum of the dots on a die? ", 21, false},
    {"Pieces per side at the start of chess? ", 16, false},
    {"Grams in a kilogram? ", 1000, false},
    {"Centimetres in a metre? ", 100, false},
    {"Water freezes at how many degrees F? ", 32, false},
    {"Year the Berlin Wall fell? ", 1989, false},
    {"Wheels on a tricycle? ", 3, false},
    {"Edges of a cube? ", 12, false},
    {"Corners of a cube? ", 8, false},
    {"Prime numbers below 20? ", 8, false},
    {"Strings on a standard guitar? ", 6, false},
    {"Letters in the English alphabet? ", 26, false},
    {"Days in February in a leap year? ", 29, false},
    {"Sides of a pentagon? ", 5, false},
    {"\"Legs on 2 spiders, 3 ants and 1 bird? \"", 36, true},
    {"\"1 + 2 + 3, and so on up to 10? \"", 55, false},
};

// Sums, differences, products and exact quotients from a fixed sequence,
// so every build writes the same file.
std::vector<Entry> Arithmetic() {
  std::uint32_t state = 20240611;
  auto next = [&state](int lo, int hi) {
    state = state * 1664525u + 1013904223u;
    return lo + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  std::vector<Entry> out;
  for (int i = 0; i < 44; ++i) {
    int a, b, answer;
    char op;
    switch (i % 4) {
      case 0: a = next(3, 60), b = next(3, 60), op = '+', answer = a + b; break;
      case 1: a = next(20, 99), b = next(2, a - 1), op = '-', answer = a - b; break;
      case 2: a = next(2, 12), b = next(2, 12), op = 'x', answer = a * b; break;
      default: b = next(2, 12), answer = next(2, 12), a = b * answer, op = '/'; break;
    }
    out.push_back({std::to_string(a) + " " + op + " " + std::to_string(b) + " = ", answer, true});
  }
  return out;
}

// A number as the number printer writes it: a blank before a non-negative one.
std::string Printed(std::int32_t n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }

}  // namespace

void WriteQuestions(const std::filesystem::path& file) {
  std::vector<Entry> entries = Arithmetic();
  // Interleave so that the file reads as a mix; the game picks at random anyway.
  std::vector<Entry> mixed;
  for (std::size_t i = 0; i < entries.size() || i < kGeneral.size(); ++i) {
    if (i < entries.size()) mixed.push_back(entries[i]);
    if (i < kGeneral.size()) mixed.push_back(kGeneral[i]);
  }
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out << Printed(kMaxAnswerLength) << "\r\n" << Printed(static_cast<std::int32_t>(mixed.size())) << "\r\n";
  for (const Entry& e : mixed) {
    const bool quoted = e.text.front() == '"';
    if (e.text.size() - (quoted ? 2 : 0) > kMaxQuestionLength) throw std::runtime_error("question too long: " + e.text);
    if (std::to_string(e.answer).size() > static_cast<std::size_t>(kMaxAnswerLength))
      throw std::runtime_error("answer too long: " + e.text);
    out << e.text << (e.oneLine ? "," : "\r\n") << Printed(e.answer) << "\r\n";
  }
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace assets::quizrace
