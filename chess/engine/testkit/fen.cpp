/*
 * Turns FEN text into a Position for tests and tools, and gives the tests two readers of a
 * position: a material count and a move name. LoadFen splits the text on whitespace and builds the
 * whole 10-wide board table in a local array. It checks placement, kings, side to move, castling
 * and en passant there, and only then calls SetUp, so a failing text leaves the position
 * untouched. Castling rights and the en-passant square then go into the ply-0 tables, and
 * MaterialOnBoard fills ply 0's material from the new board.
 */
#include "chess/engine/testkit/fen.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>


namespace chess {
namespace {

int PieceFromLetter(char c) {
  int type = 0;
  // c | 0x20 folds an ASCII capital to its small letter, so 'N' and 'n' reach one case; the case
  // then gives the sign: capitals positive, small letters negative.
  switch (c | 0x20) {
    case 'p': type = kPawn; break;
    case 'r': type = kRook; break;
    case 'b': type = kBishop; break;
    case 'n': type = kKnight; break;
    case 'q': type = kQueen; break;
    case 'k': type = kKing; break;
    default: return 0;
  }
  return (c >= 'a') ? -type : type;
}

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

std::vector<std::string> Fields(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> fields;
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}

}  // namespace

Material MaterialOnBoard(const Position& position) {
  Material m{0, 0};
  // 21..98 spans a1 to h8 on the 10-wide table; the margin entries inside that range hold
  // kOffBoard and are skipped.
  for (int sq = 21; sq <= 98; ++sq) {
    const int piece = position.board[sq];
    if (piece == kEmpty || piece == kOffBoard) continue;
    const int value = pieceValue[std::abs(piece)];
    // A piece counts for the side to move when its sign agrees with sideToMove's; the officer sum
    // takes both colours alike.
    m.balance += piece * position.sideToMove > 0 ? value : -value;
    if (std::abs(piece) != kPawn) m.officers += value;
  }
  return m;
}

std::string MoveText(const MoveEntry& move) {
  std::string text;
  for (const int square : {move.from, move.to}) {
    // e4 is 55: 55 % 10 - 1 = 4 gives 'e', and 55 / 10 - 1 = 4 gives '4'.
    text += static_cast<char>('a' + square % 10 - 1);
    text += static_cast<char>('0' + square / 10 - 1);
  }
  if (move.promotion != 0) text += " prbnqk"[move.promotion];
  return text;
}

bool LoadFen(Position& position, std::string_view fen, std::string* error) {
  const std::vector<std::string> fields = Fields(fen);
  if (fields.size() < 2) return Fail(error, "needs at least placement and side to move");

  Int16 placed[kBoardEntries];
  // Every entry starts off the board; the placement scan then writes exactly the 64 playing
  // squares, from a8 = 91 down to h1 = 28.
  std::fill(placed, placed + kBoardEntries, kOffBoard);
  int rank = 8, file = 1;
  int whiteKings = 0, blackKings = 0;
  for (const char c : fields[0]) {
    if (c == '/') {
      // A '/' is taken only after a full rank and never on rank 1, so the index cannot fall below
      // the first rank.
      if (file != 9 || rank == 1) return Fail(error, "bad rank layout");
      --rank;
      file = 1;
    } else if (c >= '1' && c <= '8') {
      for (int n = c - '0'; n > 0; --n) {
        if (file > 8) return Fail(error, "rank too long");
        placed[10 * (rank + 1) + file++] = kEmpty;
      }
    } else {
      const int piece = PieceFromLetter(c);
      if (piece == 0) return Fail(error, std::string("bad piece letter '") + c + "'");
      if (file > 8) return Fail(error, "rank too long");
      const int sq = 10 * (rank + 1) + file++;
      placed[sq] = static_cast<Int16>(piece);
      if (piece == kKing) ++whiteKings;
      if (piece == -kKing) ++blackKings;
    }
  }
  if (rank != 1 || file != 9) return Fail(error, "needs eight ranks of eight squares");
  if (whiteKings != 1 || blackKings != 1) return Fail(error, "needs one king of each colour");

  if (fields[1] != "w" && fields[1] != "b") return Fail(error, "side to move must be w or b");
  // Castling and en passant may be left out and then mean '-'; any further fields, such as the
  // clocks, are ignored, and repeated letters like "KK" pass.
  const std::string castling = fields.size() > 2 ? fields[2] : "-";
  if (castling != "-" && castling.find_first_not_of("KQkq") != std::string::npos)
    return Fail(error, "bad castling field");
  const std::string passant = fields.size() > 3 ? fields[3] : "-";
  int passantSquare = 0;
  if (passant != "-") {
    if (passant.size() != 2 || passant[0] < 'a' || passant[0] > 'h' ||
        (passant[1] != '3' && passant[1] != '6'))
      return Fail(error, "bad en-passant square");
    passantSquare = 10 * (passant[1] - '0' + 1) + (passant[0] - 'a' + 1);
    // The square a pawn of the side not to move just passed over.
    const int forward = fields[1] == "w" ? -10 : 10;
    const bool rankFits = passant[1] == (fields[1] == "w" ? '6' : '3');
    if (!rankFits || placed[passantSquare] != kEmpty || placed[passantSquare - forward] != kEmpty ||
        placed[passantSquare + forward] != (fields[1] == "w" ? -kPawn : kPawn))
      return Fail(error, "no double step behind the en-passant square");
  }

  // SetUp comes only after every check; MaterialOnBoard must follow it because it reads the new
  // board and side to move.
  position.SetUp(placed, fields[1] == "w" ? kWhite : kBlack);
  // A missing right marks that corner's rook square as moved once, so the generator refuses that
  // castling.
  if (castling.find('K') == std::string::npos) position.squareMoveCount[kH1] = 1;
  if (castling.find('Q') == std::string::npos) position.squareMoveCount[kA1] = 1;
  if (castling.find('k') == std::string::npos) position.squareMoveCount[kH8] = 1;
  if (castling.find('q') == std::string::npos) position.squareMoveCount[kA8] = 1;
  // 0 means no en-passant square.
  position.enPassantSquare[0] = static_cast<Int16>(passantSquare);

  const Material material = MaterialOnBoard(position);
  position.materialBalance[0] = static_cast<Int16>(material.balance);
  position.officerMaterial[0] = static_cast<Int16>(material.officers);
  return true;
}

}  // namespace chess
