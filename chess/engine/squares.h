// The 64 squares by name on the 10x12 mailbox board: 10 * (rank + 1) + file,
// so a1 is 21 and h8 is 98; the border squares around them are off the board.
#pragma once

namespace chess {

enum : int {
  kA1 = 21, kB1 = 22, kC1 = 23, kD1 = 24, kE1 = 25, kF1 = 26, kG1 = 27, kH1 = 28,
  kA2 = 31, kB2 = 32, kC2 = 33, kD2 = 34, kE2 = 35, kF2 = 36, kG2 = 37, kH2 = 38,
  kA3 = 41, kB3 = 42, kC3 = 43, kD3 = 44, kE3 = 45, kF3 = 46, kG3 = 47, kH3 = 48,
  kA4 = 51, kB4 = 52, kC4 = 53, kD4 = 54, kE4 = 55, kF4 = 56, kG4 = 57, kH4 = 58,
  kA5 = 61, kB5 = 62, kC5 = 63, kD5 = 64, kE5 = 65, kF5 = 66, kG5 = 67, kH5 = 68,
  kA6 = 71, kB6 = 72, kC6 = 73, kD6 = 74, kE6 = 75, kF6 = 76, kG6 = 77, kH6 = 78,
  kA7 = 81, kB7 = 82, kC7 = 83, kD7 = 84, kE7 = 85, kF7 = 86, kG7 = 87, kH7 = 88,
  kA8 = 91, kB8 = 92, kC8 = 93, kD8 = 94, kE8 = 95, kF8 = 96, kG8 = 97, kH8 = 98,
};

}  // namespace chess
