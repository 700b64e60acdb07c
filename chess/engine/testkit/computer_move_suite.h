// Positions the computer's move is measured and checked on: the benchmark
// searches the first list, and a test holds every search of both lists to
// the move, score and node count recorded here. The search is fixed-depth,
// so a change that only makes it faster keeps all three.
#pragma once

#include <cstdint>

namespace chess {

struct ComputerMoveCase {
  const char* fen;
  const char* move;     // from, to and the promotion letter, e.g. "e7e8q"
  int score;            // the value of that move for the side to move
  std::uint64_t nodes;  // AlphaBeta calls of the whole search
};

// Middle-game positions: the benchmark's suite.
inline constexpr ComputerMoveCase kComputerMoveSuite[] = {
    {"r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 b - - 0 6", "d7d6", -6, 30109},
    {"r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9", "c6a5", -4, 22165},
    {"r1bq1rk1/pp1nbppp/2p1pn2/3p2B1/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 7", "a1c1", -25, 57648},
    {"rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6", "f1e2", 8, 12872},
    {"rnbq1rk1/ppp1ppbp/3p1np1/8/2PPP3/2N2N2/PP3PPP/R1BQKB1R w KQ - 2 6", "f1e2", 74, 16129},
    {"rnbqk1nr/ppp2ppp/4p3/3pP3/1b1P4/2N5/PPP2PPP/R1BQKBNR b KQkq - 0 4", "g8e7", 57, 42996},
    {"rn1qkbnr/pp2pppp/2p5/5b2/3PN3/8/PPP2PPP/R1BQKBNR w KQkq - 1 5", "e4g3", 18, 11919},
    {"r1bqkbnr/pppp1ppp/2n5/8/3NP3/8/PPP2PPP/RNBQKB1R b KQkq - 0 4", "c6d4", 14, 10337},
    {"rnbqkb1r/pp2pppp/2p2n2/3p4/2PP4/2N2N2/PP2PPPP/R1BQKB1R b KQkq - 3 4", "d5c4", 39, 8182},
    {"rnbqk2r/pppp1ppp/4pn2/8/1bPP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4", "d1b3", -25, 14184},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "e2a6", 21, 52055},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", "d7c8r", 495, 5997},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", "c3d5", 54, 29779},
    {"r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9", "d4c6", 42, 18242},
    {"rn1qkb1r/pp2pppp/2p2n2/3p1b2/3P1B2/4PN2/PPP2PPP/RN1QKB1R w KQkq - 2 5", "c2c4", 8, 25655},
    {"rnbqk2r/ppp1ppbp/6p1/8/3PP3/2P5/P4PPP/R1BQKBNR w KQkq - 1 7", "g1f3", -16, 18430},
    {"rn2kb1r/p3qppp/2p2n2/1p2p1B1/2B1P3/1QN5/PPP2PPP/R3K2R w KQkq - 0 10", "c4d3", 88, 23883},
    {"r1bqr1k1/pp3pbp/2pp1np1/8/3NP3/2N1BP2/PPPQ2PP/2KR1B1R w - - 0 11", "c1b1", 341, 12786},
    {"2rq1rk1/pp1bppbp/2np1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R w - - 7 11", "d4c6", 66, 15788},
    {"r2qkb1r/pp2pppp/2n2n2/3p1b2/3P4/2N1PN2/PP3PPP/R1BQKB1R w KQkq - 3 7", "f1e2", 53, 8884},
};

// Endgames, where the evaluation's other half decides: passed pawns, kings
// in opposition, promotions, a lone queen.
inline constexpr ComputerMoveCase kComputerMoveEndgames[] = {
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", "b4f4", 116, 2223},
    {"8/8/4k3/8/2P5/4K3/8/8 w - -", "e3e4", 232, 490},
    {"8/5pk1/6p1/8/5PP1/6K1/8/8 b - -", "f7f5", -13, 598},
    {"8/8/8/4k3/8/8/3QK3/8 w - -", "d2c3", 900, 8936},
    {"8/1P6/8/8/8/8/6pk/K7 w - -", "b7b8q", 637, 1818},
    {"2r3k1/5ppp/8/3B4/8/8/5PPP/3R2K1 b - -", "g8f8", -336, 6266},
};

// A game the computer plays against itself from the start, one search per
// move on one engine, so that the killers and the line each search leaves
// shape the next.
struct GameMove {
  const char* move;
  int score;
  std::uint64_t nodes;
};
inline constexpr GameMove kComputerSelfPlay[] = {
    {"d2d4", 5, 2830},
    {"d7d5", -10, 5503},
    {"b1d2", 2, 7807},
    {"c7c6", -10, 10839},
    {"c2c4", 10, 6341},
    {"g8f6", -9, 12016},
    {"c4c5", 8, 5498},
    {"e7e5", -2, 8208},
    {"e2e3", 2, 6326},
    {"e5d4", 54, 10837},
    {"e3d4", -54, 5529},
    {"f8e7", 58, 10877},
    {"g1f3", -9, 7255},
    {"b7b6", 14, 14476},
    {"c5b6", -14, 7262},
    {"a7b6", 14, 4802},
    {"f1e2", -12, 4222},
    {"e8g8", 14, 5373},
    {"e1g1", -8, 4496},
    {"b8d7", 21, 8160},
    {"e2d3", -16, 8438},
    {"c6c5", 26, 8624},
    {"d3b1", -22, 17161},
    {"a8b8", 28, 9729},
};

}  // namespace chess
