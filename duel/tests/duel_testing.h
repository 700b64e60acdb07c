// Helpers for the duel's tests: a fresh game in a headless session, the
// screen's palette indices, texts as the built-in font draws them.
#pragma once

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "duel/state.h"
#include "platform/core/present.h"
#include "platform/harness/session.h"

namespace duel {

// Words print as their texts in the tests' messages.
template <DuelWord Word>
std::ostream& operator<<(std::ostream& os, Word w) {
  return os << Text(w);
}

}  // namespace duel

namespace duel::testing {

// A headless session on the virtual clock, with the game state put back to
// its start values.
class DuelSession {
 public:
  DuelSession();
  plat::launch::Script& Input() { return session_.Input(); }
  plat::harness::Session& Session() { return session_; }
  // Runs the code as the program would run it; the status it ends with.
  int Run(const std::function<void()>& code);
  // The sound calls in order, without the handle numbers ("open theme.ogg",
  // "loop", "stop", "play points.ogg").
  std::vector<std::string> Sounds() const;

 private:
  plat::harness::Session session_;
};

// A one-player (or two-player) round set up on the stage, fight screen shown.
void StartRound(GameMode mode, StageName stage);

// Keys held from now on (names as in input scripts); every other key is up.
void HoldKeys(const std::vector<std::string_view>& keys);
inline void HoldKeys(std::initializer_list<std::string_view> keys) { HoldKeys(std::vector<std::string_view>(keys)); }

// A two-player round in mid-fight: the entrance over, the fighters at their
// columns, after one frame of standing.
void StartBout(int posA, int posB, GameMode mode = GameMode::vs);

// The fighters as one frame left them.
struct Snapshot {
  std::int32_t frame;
  Fighter a, b;
  Orientation orientation;
};
// Runs frames of the fight; the keys are held for the first frame only
// (empty: none), then released.
std::vector<Snapshot> RunFrames(int count, std::initializer_list<std::string_view> firstFrameKeys = {});

// The palette index at (x, y) of the screen's page.
int ScreenIndex(int x, int y);
// Whether the text cells starting at (row, column) show the text in the
// colour: every glyph pixel of that colour and no other pixel.
bool ScreenShowsText(int row, int column, std::string_view text, int colour);
// The picture's visible pixels (all but its transparent index) lie on the
// screen with their top-left corner at (x, y).
bool PictureDrawnAt(plat::ImageHandle picture, int x, int y);

// Every pixel of the cell has the colour.
bool CellFilled(int row, int column, int colour);

// The same tests on a presented frame, by RGB colour.
bool FrameShowsText(const plat::core::Frame& frame, int row, int column, std::string_view text,
                    std::uint32_t rgb);

}  // namespace duel::testing
