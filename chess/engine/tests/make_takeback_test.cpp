// Make and take back over random playouts: every move made and taken back
// must restore the whole position, and the incremental material, the king
// squares and the piece sets must match a count from the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "chess/engine/position.h"
#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"
#include "engine_test_util.h"

namespace chess {
namespace {

struct Snapshot {
  std::vector<Int16> boardCopy, counters, castled, perPly;
  std::vector<Bitboard> sets;
  Int16 whiteKing, blackKing, side, atPly;

  static Snapshot Take(const Position& pos) {
    Snapshot s;
    s.boardCopy.assign(pos.board, pos.board + kBoardEntries);
    s.counters.assign(pos.squareMoveCount, pos.squareMoveCount + 99);
    s.castled.assign(pos.hasCastled, pos.hasCastled + 3);
    for (int p = 0; p <= pos.ply; ++p) {
      s.perPly.insert(s.perPly.end(), {pos.materialBalance[p], pos.officerMaterial[p], pos.enPassantSquare[p]});
    }
    for (int piece = -kKing; piece <= kKing; ++piece) {
      if (piece != kEmpty) s.sets.push_back(pos.Pieces(piece));
    }
    s.whiteKing = pos.whiteKingSquare;
    s.blackKing = pos.blackKingSquare;
    s.side = pos.sideToMove;
    s.atPly = pos.ply;
    return s;
  }
  bool operator==(const Snapshot&) const = default;
};

// What the position keeps beside its board agrees with the board.
void ExpectConsistent(const Position& pos) {
  const Material counted = MaterialOnBoard(pos);
  EXPECT_EQ(pos.materialBalance[pos.ply], counted.balance);
  EXPECT_EQ(pos.officerMaterial[pos.ply], counted.officers);
  int kings = 0;
  Bitboard sets[2 * kKing + 1] = {};
  for (int sq = 21; sq <= 98; ++sq) {
    const int piece = pos.board[sq];
    if (piece == kKing || piece == -kKing) {
      ++kings;
      EXPECT_EQ(sq, piece > 0 ? pos.whiteKingSquare : pos.blackKingSquare);
    }
    if (piece != kEmpty && piece != kOffBoard) sets[piece + kKing] |= SquareBit(sq);
  }
  EXPECT_EQ(kings, 2);
  Bitboard white = 0, black = 0;
  for (int piece = 1; piece <= kKing; ++piece) {
    EXPECT_EQ(pos.Pieces(piece), sets[piece + kKing]) << piece;
    EXPECT_EQ(pos.Pieces(-piece), sets[-piece + kKing]) << -piece;
    white |= sets[piece + kKing];
    black |= sets[-piece + kKing];
  }
  EXPECT_EQ(pos.ColourPieces(kWhite), white);
  EXPECT_EQ(pos.ColourPieces(kBlack), black);
}

std::vector<int> LegalMoves(Position& pos) {
  std::vector<int> legal;
  for (int i = pos.plyFirstMove[pos.ply]; i < pos.plyFirstMove[pos.ply + 1]; ++i) {
    pos.PerformMove(i);
    if (!pos.MoverInCheck()) legal.push_back(i);
    pos.TakeBackMove(i);
  }
  return legal;
}

// Walks one random line down to `depth` plies, making and taking back every
// generated move on the way, then takes the line back.
void Playout(Position& pos, std::mt19937& rng, int depth) {
  const Snapshot root = Snapshot::Take(pos);
  std::vector<int> line;
  for (int d = 0; d < depth; ++d) {
    // Capture-only lists now and then, as in the quiescence search.
    pos.GenerateMoves(rng() % 4 == 0 ? 0 : 1);
    const Snapshot here = Snapshot::Take(pos);
    for (int i = pos.plyFirstMove[pos.ply]; i < pos.plyFirstMove[pos.ply + 1]; ++i) {
      pos.PerformMove(i);
      ExpectConsistent(pos);
      pos.TakeBackMove(i);
      ASSERT_TRUE(Snapshot::Take(pos) == here) << "move " << pos.moveStack[i].from << "-" << pos.moveStack[i].to;
    }
    const std::vector<int> legal = LegalMoves(pos);
    if (legal.empty()) break;
    line.push_back(legal[rng() % legal.size()]);
    pos.PerformMove(line.back());
  }
  for (auto it = line.rbegin(); it != line.rend(); ++it) pos.TakeBackMove(*it);
  ASSERT_TRUE(Snapshot::Take(pos) == root);
}

TEST(MakeTakeBack, RestoresEverythingOverRandomGames) {
  const char* const starts[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
  };
  std::mt19937 rng(20240611);
  for (const char* fen : starts) {
    Position pos;
    test::Load(pos, fen);
    ExpectConsistent(pos);
    // A game of real moves (each made at ply 0, then InitPly), with a
    // random search line explored before each.
    for (int move = 0; move < 60; ++move) {
      Playout(pos, rng, 1 + static_cast<int>(rng() % 12));
      if (HasFatalFailure()) return;
      pos.GenerateMoves(1);
      const std::vector<int> legal = LegalMoves(pos);
      if (legal.empty()) break;
      pos.PerformMove(legal[rng() % legal.size()]);
      pos.InitPly();
      ExpectConsistent(pos);
    }
  }
}

}  // namespace
}  // namespace chess
