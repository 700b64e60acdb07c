// The key table: 128 scan codes, each with a fixed name and a bound line.
#include <array>

#include "dravnoth/builtins.h"
#include "dravnoth/internal.h"

namespace dravnoth {

namespace {

// command is the bound line, and name the fixed key name. Codes missing from kKeyNames keep an
// empty name and cannot be found by name.
struct KeyBind {
  std::string command;
  std::string name;
};

std::array<KeyBind, 128>& Keys() {
  static std::array<KeyBind, 128> keys;
  return keys;
}

struct KeyName {
  std::uint8_t code;
  const char* name;
};

// The 86 named scan codes (PC keyboard set 1).
constexpr KeyName kKeyNames[] = {
    {1, "ESCAPE"},     {2, "1"},          {3, "2"},       {4, "3"},        {5, "4"},       {6, "5"},
    {7, "6"},          {8, "7"},          {9, "8"},       {10, "9"},       {11, "0"},      {12, "-"},
    {13, "="},         {14, "BACKSPACE"}, {15, "TAB"},    {16, "Q"},       {17, "W"},      {18, "E"},
    {19, "R"},         {20, "T"},         {21, "Y"},      {22, "U"},       {23, "I"},      {24, "O"},
    {25, "P"},         {26, "["},         {27, "]"},      {28, "ENTER"},   {29, "CTRL"},   {30, "A"},
    {31, "S"},         {32, "D"},         {33, "F"},      {34, "G"},       {35, "H"},      {36, "J"},
    {37, "K"},         {38, "L"},         {39, ";"},      {40, "QUOTE"},   {41, "'"},      {42, "LSHIFT"},
    {43, "\\"},        {44, "Z"},         {45, "X"},      {46, "C"},       {47, "V"},      {48, "B"},
    {49, "N"},         {50, "M"},         {51, ","},      {52, "."},       {53, "/"},      {54, "RSHIFT"},
    {55, "*"},         {56, "ALT"},       {57, "SPACE"},  {58, "CAPLOCKS"}, {59, "F1"},    {60, "F2"},
    {61, "F3"},        {62, "F4"},        {63, "F5"},     {64, "F6"},      {65, "F7"},     {66, "F8"},
    {67, "F9"},        {68, "F10"},       {69, "NUMLOCK"}, {70, "SCROLLLOCK"}, {71, "HOME"}, {72, "UP"},
    {73, "PGUP"},      {75, "LEFT"},      {77, "RIGHT"},  {78, "+"},       {79, "END"},    {80, "DOWN"},
    {81, "PGDN"},      {82, "INSERT"},    {83, "DELETE"}, {87, "F11"},     {88, "F12"},    {125, "WINLEFT"},
    {126, "WINRIGHT"}, {127, "WINMENU"},
};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == 86);

// Codes are searched from 0 upward for an exact match, so the name must already be upper case.
int FindName(std::string_view upper) {
  for (std::size_t code = 0; code < 128; ++code)
    if (Keys()[code].name == upper) return static_cast<int>(code);
  return -1;
}

}  // namespace

// Only the 86 listed codes get a name. The other 42 keep an empty one.
void WriteKeyNames() {
  for (const auto& k : kKeyNames) Keys()[k.code].name = k.name;
}

// Both the name and the binding of each key are emptied, so lookups by name find nothing until
// WriteKeyNames runs again.
void ReleaseKeys() {
  for (std::size_t code = 128; code-- > 0;) Keys()[code] = KeyBind{};
}

// Only bound keys are listed, as (name, command) pairs in order of code.
std::vector<std::pair<std::string, std::string>> Bindings() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& k : Keys())
    if (!k.command.empty()) out.emplace_back(k.name, k.command);
  return out;
}

// The key name is trimmed, upper-cased and written back to the host. The command is stored just as
// given.
void ConCmdBind(StringDescriptor& keyname, StringDescriptor& command) {
  std::string name = Upper(Trim(View(keyname)));
  Assign(keyname, name);
  int code = FindName(name);
  if (code < 0) {
    Print("Unable to identify " + name);
    return;
  }
  Keys()[static_cast<std::size_t>(code)].command = Str(command);
}

void ConCmdUnbind(StringDescriptor& keyname) {
  // Unlike bind, the name is not trimmed. Any case of "all" clears every binding.
  std::string name = Upper(View(keyname));
  Assign(keyname, name);
  if (name == "ALL") {
    for (auto& k : Keys()) k.command.clear();
    return;
  }
  int code = FindName(name);
  if (code < 0) {
    Print("Unable to identify " + name);
    return;
  }
  Keys()[static_cast<std::size_t>(code)].command.clear();
}

}  // namespace dravnoth

using namespace dravnoth;

extern "C" {

void KEYExecute(std::uint8_t code) noexcept {
  Shielded([&] {
    // The table has 128 entries: higher codes have no binding.
    if (code > 127) return;
    std::string& bound = Keys()[code].command;
    if (bound.empty()) return;
    // The bound line takes the cleaned form that the console gives its input.
    bound = Clean(bound, 8);
    Send(std::string(bound));
  });
}

// Gives the first code whose bound line equals the text, with case ignored, or 0 when there is
// none.
std::uint8_t KEYGetCmd(StringDescriptor& text) noexcept {
  return Shielded(std::uint8_t{0}, [&]() -> std::uint8_t {
    std::string low = Lower(View(text));
    Assign(text, low);
    for (std::size_t code = 0; code < 128; ++code)
      if (Lower(Keys()[code].command) == low) return static_cast<std::uint8_t>(code);
    return 0;
  });
}

// Names are matched with case ignored, so "escape" gives 1; an unknown name gives 0.
std::uint8_t KEYGetCode(StringDescriptor& keyname) noexcept {
  return Shielded(std::uint8_t{0}, [&]() -> std::uint8_t {
    std::string up = Upper(View(keyname));
    Assign(keyname, up);
    int code = FindName(up);
    return code < 0 ? 0 : static_cast<std::uint8_t>(code);
  });
}

// An unnamed code gives empty text, and a code above 127 leaves out unchanged.
void KEYGetName(std::uint8_t code, StringDescriptor& out) noexcept {
  Shielded([&] {
    if (code > 127) return;
    Assign(out, Keys()[code].name);
  });
}

}  // extern "C"
