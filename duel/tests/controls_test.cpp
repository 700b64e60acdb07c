// The players' controls and the choice of the next action: which word each
// stick direction and attack key give, for both fighters in both
// orientations, with the latches, the crouch and the walk steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "duel/frame.h"
#include "duel_testing.h"
#include "platform/core/input.h"

namespace duel {
namespace {

using testing::DuelSession;

struct ChoiceCase {
  const char* name;
  Side side;
  std::vector<std::string_view> keys;
  std::function<void(Fighter&)> before;
  Action action;
  bool busy;
  bool inverse = false;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const auto kAsIs = [](Fighter&) {};

// The input and action choice of one fighter, without its animation.
Action Choose(const ChoiceCase& c) {
  testing::StartBout(10, 25);
  if (c.inverse) {
    game.orientation = Orientation::inverse;
    game.a.pos = 25;
    game.b.pos = 10;
  }
  Fighter& f = c.side == Side::A ? game.a : game.b;
  f.action = c.inverse ? Action::deboutR : Action::debout;
  f.busy = false;
  c.before(f);
  testing::HoldKeys(c.keys);
  ++game.frameCounter;
  if (c.side == Side::A) {
    if (ReadInputA() == Route::Next()) ChooseActionA();
  } else {
    if (ReadInputB() == Route::To(Step::ChooseActionB) && ChooseActionB() == Route::Next()) ChooseActionBDirection();
  }
  return f.action;
}

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, GivesTheAction) {
  const ChoiceCase& c = GetParam();
  DuelSession run;
  run.Run([&] {
    EXPECT_EQ(Choose(c), c.action);
    const Fighter& f = c.side == Side::A ? game.a : game.b;
    EXPECT_EQ(f.busy, c.busy);
  });
}

const auto kWalkStep2 = [](Fighter& f) { f.walkStep = 2; };
const auto kCrouched = [](Fighter& f) { f.crouched = true; };
const auto kHeadLatch = [](Fighter& f) { f.protegeHHeld = true; };
const auto kBodyLatch = [](Fighter& f) { f.protegeDHeld = true; };
const auto kInCrouch = [](Fighter& f) { f.action = Action::assis2; };
const auto kLongRest = [](Fighter& f) { f.idleCount = 500; };

using A = Action;

INSTANTIATE_TEST_SUITE_P(
    Duel, Choice,
    ::testing::Values(
        // Forward and back, for each fighter and orientation.
        ChoiceCase{"AForward", Side::A, {"J"}, kAsIs, A::avance, false},
        ChoiceCase{"AForwardInverse", Side::A, {"H"}, kAsIs, A::avanceR, false, true},
        ChoiceCase{"BForward", Side::B, {"Left"}, kAsIs, A::avance, false},
        ChoiceCase{"BForwardInverse", Side::B, {"Right"}, kAsIs, A::avanceR, false, true},
        ChoiceCase{"ABack", Side::A, {"H"}, kAsIs, A::recule, false},
        ChoiceCase{"AWalkCycleGoesOn", Side::A, {"J"}, kWalkStep2, A::avance2, false},
        ChoiceCase{"ABodyChop", Side::A, {"J", "Space"}, kAsIs, A::devant, true},
        ChoiceCase{"AFlyingNeckChop", Side::A, {"H", "Space"}, kAsIs, A::decapite, true},
        ChoiceCase{"AFlyingNeckChopInverse", Side::A, {"J", "Space"}, kAsIs, A::decapiteR, true, true},
        // Mid-cycle the attack key is not looked at.
        ChoiceCase{"ANoChopMidCycle", Side::A, {"J", "Space"}, kWalkStep2, A::avance2, false},
        ChoiceCase{"AJump", Side::A, {"A"}, kAsIs, A::saute, true},
        ChoiceCase{"ACrouch", Side::A, {"Q"}, kAsIs, A::assis, true},
        ChoiceCase{"ACrouchHeld", Side::A, {"Q"}, kCrouched, A::assis2, false},
        // Down with the attack key: B's leg chop at once; A only goes down.
        ChoiceCase{"ADownAttack", Side::A, {"Q", "Space"}, kAsIs, A::assis, true},
        ChoiceCase{"BDownAttack", Side::B, {"Down", "RightShift"}, kAsIs, A::genou, true},
        ChoiceCase{"ARollForward", Side::A, {"Q", "J"}, kAsIs, A::rouladeAV, true},
        ChoiceCase{"AKick", Side::A, {"Q", "J", "Space"}, kAsIs, A::coupdepied, true},
        ChoiceCase{"ARollBack", Side::A, {"Q", "H"}, kAsIs, A::rouladeAR, true},
        ChoiceCase{"AOverheadChop", Side::A, {"Q", "H", "Space"}, kAsIs, A::front, true},
        ChoiceCase{"AHeadGuard", Side::A, {"A", "H"}, kAsIs, A::protegeH1, true},
        ChoiceCase{"AHeadGuardInverse", Side::A, {"A", "J"}, kAsIs, A::protegeHR1, true, true},
        ChoiceCase{"AHeadGuardHeld", Side::A, {"A", "H"}, kHeadLatch, A::protegeH, false},
        ChoiceCase{"ASpiderSpin", Side::A, {"A", "H", "Space"}, kAsIs, A::araignee, true},
        ChoiceCase{"ABodyGuard", Side::A, {"A", "J"}, kAsIs, A::protegeD1, true},
        ChoiceCase{"BBodyGuard", Side::B, {"Up", "Left"}, kAsIs, A::protegeD1, true},
        ChoiceCase{"BBodyGuardInverse", Side::B, {"Up", "Right"}, kAsIs, A::protegeDR1, true, true},
        ChoiceCase{"ABodyGuardHeld", Side::A, {"A", "J"}, kBodyLatch, A::protegeD, false},
        ChoiceCase{"AHeadButt", Side::A, {"A", "J", "Space"}, kAsIs, A::coupdetete, true},
        // The neutral stick.
        ChoiceCase{"AStands", Side::A, {}, [](Fighter& f) { f.action = Action::avance3; }, A::debout, false},
        ChoiceCase{"AGetsUp", Side::A, {}, kInCrouch, A::releve, true},
        ChoiceCase{"AIdles", Side::A, {}, kLongRest, A::attente, true},
        ChoiceCase{"BIdlesInverse", Side::B, {}, kLongRest, A::attenteR, true, true},
        // B's attack is the right Shift only.
        ChoiceCase{"BLeftShiftIsNoAttack", Side::B, {"Left", "LeftShift"}, kAsIs, A::avance, false},
        ChoiceCase{"BRightShiftAttacks", Side::B, {"Left", "RightShift"}, kAsIs, A::devant, true},
        // Opposite keys cancel; A's keys do nothing for B.
        ChoiceCase{"OppositeKeysCancel", Side::A, {"J", "H"}, kAsIs, A::debout, false},
        ChoiceCase{"AKeysAreNotBs", Side::B, {"J", "A"}, kAsIs, A::debout, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(DuelControls, NeutralFramesClearTheLatchesAndCountToTheIdle) {
  DuelSession run;
  run.Run([] {
    testing::StartBout(10, 25);
    game.a.protegeHHeld = game.a.protegeDHeld = game.a.crouched = true;
    game.a.walkStep = 3;
    testing::HoldKeys({});
    for (int i = 0; i < 498; ++i) RunFrame();
    EXPECT_FALSE(game.a.protegeHHeld || game.a.protegeDHeld || game.a.crouched);
    EXPECT_EQ(game.a.walkStep, 0);
    EXPECT_EQ(game.a.action, Action::debout);
    RunFrame();  // the 500th neutral frame in a row: the count reaches 501
    EXPECT_EQ(game.a.action, Action::attente);
    EXPECT_EQ(game.a.frame, Picture::debout);  // the idle's own pictures come from k = 16
    for (int i = 0; i < 101; ++i) RunFrame();
    EXPECT_EQ(game.a.action, Action::debout);
    EXPECT_EQ(game.a.idleCount, 1);
  });
}

// A frame reads the keys and then takes the typed ones: a key tapped in
// between, shorter than a frame, still makes the fighter act in the next.
TEST(DuelControls, AKeyTappedBetweenTwoFramesActsInTheNextFrame) {
  DuelSession run;
  run.Run([&run] {
    testing::StartBout(10, 30);
    run.Input().At(run.Session().Seconds() + 0.005).Key("A", 0);
    RunFrame();
    EXPECT_EQ(game.a.action, Action::debout);
    RunFrame();
    EXPECT_TRUE(game.a.busy) << "the jump";
    EXPECT_NE(game.a.action, Action::debout);
  });
}

// A key held as the focus goes is let go there: after the return the
// fighter does what it does after the key's release, whether the key went
// up away from the window or was held on through the return (the
// keyboard's repeats after it are no press).
TEST(DuelControls, AKeyHeldIntoAFocusLossIsLetGoThere) {
  struct Frame {
    Action action;
    int pos;
    bool operator==(const Frame&) const = default;
  };
  const auto fight = [](const std::string& key, const std::string& loss) {
    DuelSession run;
    EXPECT_EQ(run.Session().AddScript("at 0.2 press " + key + "\n" + loss), "");
    std::vector<Frame> frames;
    run.Run([&] {
      testing::StartBout(10, 28);
      for (int i = 0; i < 200; ++i) {
        RunFrame();
        frames.push_back({game.a.action, game.a.pos});
      }
    });
    return frames;
  };
  const auto heldOn = [](const std::string& key) {
    std::string lines = "at 0.4 focus-lost\n";
    for (double t = 0.6; t < 1.6; t += 0.04) lines += "at " + std::to_string(t) + " repeat " + key + "\n";
    return lines + "at 1.7 release " + key + "\n";
  };
  for (const std::string key : {"J", "A"}) {  // walking on, and a jump
    SCOPED_TRACE(key);
    const std::vector<Frame> released = fight(key, "at 0.4 release " + key + "\n");
    ASSERT_TRUE(std::any_of(released.begin(), released.end(), [](const Frame& f) { return f.action != Action::debout; }));
    EXPECT_EQ(fight(key, "at 0.4 focus-lost\nat 0.5 release " + key + "\n"), released) << "let go away";
    EXPECT_EQ(fight(key, heldOn(key)), released) << "held on through the return";
  }
}

// Both players press their chords (a direction with the attack key) in one
// instant between two frames: both attacks start in the same frame.
TEST(DuelControls, BothPlayersChordsActInTheSameFrame) {
  DuelSession run;
  run.Run([&run] {
    testing::StartBout(10, 25);
    const double at = run.Session().Seconds() + 0.005;
    run.Input().At(at).Key("J+Space").At(at).Key("Left+RightShift");
    RunFrame();
    EXPECT_EQ(game.a.action, Action::debout);
    EXPECT_EQ(game.b.action, Action::debout);
    RunFrame();
    EXPECT_EQ(game.a.action, Action::devant);
    EXPECT_EQ(game.b.action, Action::devant);
  });
}

// A key and the gamepad pushing the same way count once; the pads' axes
// rest at 127 and tilt past 64 and 190.
TEST(DuelControls, GamepadsSteerLikeTheKeys) {
  DuelSession run;
  run.Run([] {
    testing::StartBout(10, 25);
    plat::core::PadConnected(0, true);
    plat::core::PadConnected(1, true);
    plat::core::PadAxisMoved(0, 0, 32767);  // A right
    testing::HoldKeys({"J"});
    ++game.frameCounter;
    ReadInputA();
    EXPECT_EQ(game.a.stickX, 8);
    EXPECT_EQ(game.a.direction, Direction::droite);
    plat::core::PadAxisMoved(0, 0, 0);
    plat::core::PadAxisMoved(0, 1, -32768);  // up
    plat::core::PadButtonChanged(0, 1, true);
    testing::HoldKeys({});
    ReadInputA();
    EXPECT_EQ(game.a.direction, Direction::haut);
    EXPECT_TRUE(game.a.attack);
    plat::core::PadAxisMoved(1, 0, -32768);  // B left: forward
    plat::core::PadButtonChanged(1, 1, true);
    ReadInputB();
    EXPECT_EQ(game.b.direction, Direction::gauche);
    EXPECT_TRUE(game.b.attack);
    // In the one-player game B's pad is not read.
    game.gameMode = GameMode::solo;
    game.b.attack = false;
    ReadInputB();
    EXPECT_EQ(game.b.direction, Direction::neutre);
    EXPECT_FALSE(game.b.attack);
    plat::core::PadConnected(0, false);
    plat::core::PadConnected(1, false);
  });
}

TEST(DuelControls, PhasesForceTheDirections) {
  DuelSession run;
  run.Run([] {
    testing::StartBout(10, 25);
    testing::HoldKeys({"H", "Left"});
    // The winner walks off to its own side; on a time-out with the sides
    // swapped both walk back to theirs in the "inverse" orientation.
    game.a.walkOff = true;
    ReadInputA();
    EXPECT_EQ(game.a.direction, Direction::gauche);
    game.orientation = Orientation::inverse;
    game.timeUp = true;
    ReadInputA();
    EXPECT_EQ(game.a.direction, Direction::droite);
    EXPECT_EQ(game.orientation, Orientation::inverse);
    game.b.walkOff = true;
    ReadInputB();
    EXPECT_EQ(game.b.direction, Direction::gauche);
    game.timeUp = false;
    ReadInputB();
    EXPECT_EQ(game.b.direction, Direction::droite);
    EXPECT_EQ(game.orientation, Orientation::normal);
    // Before the sorcerer A walks in to column 5, then stops choosing.
    game.a.walkOff = false;
    game.sorcererEntrance = true;
    game.a.pos = 4;
    EXPECT_EQ(ReadInputA(), Route::Next());
    EXPECT_EQ(game.a.direction, Direction::droite);
    game.a.pos = 5;
    EXPECT_EQ(ReadInputA(), Route::To(Step::AnimateFighterA));
    EXPECT_FALSE(game.sorcererEntrance);
  });
}

}  // namespace
}  // namespace duel
