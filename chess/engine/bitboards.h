// Sets of squares as 64-bit masks beside the 10x12 mailbox: bit
// 8 * (rank - 1) + (file - 1), so the bits ascend with the board index and
// walking a set from its lowest bit visits its squares in board order.
// The position keeps one set per piece; the tables below are the fixed
// geometry the attack test and the evaluation read.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "chess/engine/tables.h"

namespace chess {

using Bitboard = std::uint64_t;

inline constexpr Int16 kOffBoard = 100;

// Bit of an on-board board index; -1 off the board.
inline constexpr std::array<std::int8_t, 120> kBitOf = [] {
  std::array<std::int8_t, 120> bits{};
  for (int sq = 0; sq < 120; ++sq) {
    const int file = sq % 10, row = sq / 10;
    bits[sq] = static_cast<std::int8_t>(file >= 1 && file <= 8 && row >= 2 && row <= 9 ? 8 * (row - 2) + file - 1 : -1);
  }
  return bits;
}();

// Board index of a bit.
inline constexpr std::array<std::int8_t, 64> kSquareOf = [] {
  std::array<std::int8_t, 64> squares{};
  for (int bit = 0; bit < 64; ++bit) squares[bit] = static_cast<std::int8_t>(10 * (bit / 8 + 2) + bit % 8 + 1);
  return squares;
}();

constexpr Bitboard SquareBit(int square) { return Bitboard{1} << kBitOf[square]; }
constexpr bool OnBoard(int square) { return square >= 0 && square < 120 && kBitOf[square] >= 0; }
inline int LowestSquare(Bitboard set) { return kSquareOf[std::countr_zero(set)]; }
// Two or more squares in the set.
constexpr bool Several(Bitboard set) { return (set & (set - 1)) != 0; }

namespace geometry {

// The on-board squares reached from `square` by the given steps, one step each.
template <std::size_t N>
constexpr Bitboard Steps(int square, const Int16 (&steps)[N], int first, int last) {
  Bitboard set = 0;
  for (int d = first; d <= last; ++d) {
    if (OnBoard(square + steps[d])) set |= SquareBit(square + steps[d]);
  }
  return set;
}

template <typename Make>
constexpr std::array<Bitboard, 64> PerBit(Make make) {
  std::array<Bitboard, 64> table{};
  for (int bit = 0; bit < 64; ++bit) table[bit] = make(kSquareOf[bit]);
  return table;
}

}  // namespace geometry

// The squares of file f (0 and 9, the borders, are empty).
inline constexpr std::array<Bitboard, 10> kFileMask = [] {
  std::array<Bitboard, 10> masks{};
  for (int f = 1; f <= 8; ++f) masks[f] = Bitboard{0x0101010101010101} << (f - 1);
  return masks;
}();

// Along direction d (0..7 of directionOffsets) from a square, outward, up to the board's edge.
inline constexpr std::array<std::array<Bitboard, 64>, 8> kRay = [] {
  std::array<std::array<Bitboard, 64>, 8> rays{};
  for (int d = 0; d < 8; ++d) {
    rays[d] = geometry::PerBit([d](int square) {
      Bitboard set = 0;
      for (int s = square + directionOffsets[d]; OnBoard(s); s += directionOffsets[d]) set |= SquareBit(s);
      return set;
    });
  }
  return rays;
}();

// All four straight rays of a square, and all four diagonal ones.
inline constexpr std::array<Bitboard, 64> kStraightLines =
    geometry::PerBit([](int square) { return kRay[4][kBitOf[square]] | kRay[5][kBitOf[square]] | kRay[6][kBitOf[square]] | kRay[7][kBitOf[square]]; });
inline constexpr std::array<Bitboard, 64> kDiagonalLines =
    geometry::PerBit([](int square) { return kRay[0][kBitOf[square]] | kRay[1][kBitOf[square]] | kRay[2][kBitOf[square]] | kRay[3][kBitOf[square]]; });

inline constexpr std::array<Bitboard, 64> kKnightSquares =
    geometry::PerBit([](int square) { return geometry::Steps(square, directionOffsets, 8, 15); });
inline constexpr std::array<Bitboard, 64> kKingSquares =
    geometry::PerBit([](int square) { return geometry::Steps(square, directionOffsets, 0, 7); });

// Where a pawn of each colour stands to attack a square: [0] white pawns
// (square - 9, square - 11), [1] black pawns (square + 9, square + 11).
inline constexpr std::array<std::array<Bitboard, 64>, 2> kPawnAttackers = [] {
  constexpr Int16 kWhiteFrom[] = {-9, -11};
  constexpr Int16 kBlackFrom[] = {9, 11};
  return std::array<std::array<Bitboard, 64>, 2>{
      geometry::PerBit([&](int square) { return geometry::Steps(square, kWhiteFrom, 0, 1); }),
      geometry::PerBit([&](int square) { return geometry::Steps(square, kBlackFrom, 0, 1); })};
}();

// The square of `set` nearest to the origin of a ray along direction d (0..7)
// when `set` lies on that ray; set must not be empty.
inline int NearestSquare(Bitboard set, int d) {
  return kSquareOf[directionOffsets[d] > 0 ? std::countr_zero(set) : 63 - std::countl_zero(set)];
}

// 0 for White (+1), 1 for Black (-1): the index of per-colour sets.
constexpr int ColourIndex(int colour) { return colour > 0 ? 0 : 1; }

}  // namespace chess
