// What the engine needs from the program around it: the typed-key buffer
// (a key ends the computer's turn) and the text cursor for the search's
// messages. The program points these at its platform; unset hooks do nothing
// (no key ever waits).
#pragma once

namespace chess {

struct EngineHost {
  // Takes one key from the typed-key buffer; true when there was one.
  bool (*takeKey)() = nullptr;
  // Moves the text cursor to row, column (1-based, 8x16 cells).
  void (*locate)(int row, int column) = nullptr;
  // Prints text at the text cursor, then a line end.
  void (*printLine)(const char* text) = nullptr;
};

}  // namespace chess
