#include "platform/core/present.h"

#include <utility>

#include "platform/core/screen.h"

namespace plat::core {
namespace {

struct PresentState {
  std::function<void(Frame&)> capture;
  std::function<std::uint64_t()> changes;
  bool explicitMode = false;
  int holds = 0;
  std::uint64_t frames = 0;
  std::function<void()> onFrame;
  // The kept picture (explicit mode or held) and the live one.
  Frame kept;
  Frame live;
  std::uint64_t liveChanges = ~std::uint64_t{0};
  std::uint64_t version = 1;
};

PresentState& S() {
  static PresentState state;
  return state;
}

// By default pictures come from the screen model's visible page.
std::uint64_t SourceChanges() { return S().changes ? S().changes() : ScreenChanges(); }

void Capture(Frame& into) {
  if (S().capture) {
    S().capture(into);
    return;
  }
  const Screen& screen = CurrentScreen();
  if (!screen.open || !screen.VisiblePage()) {
    into = Frame{};
    return;
  }
  into.width = screen.width;
  into.height = screen.height;
  VisibleRgb(into.pixels);
}

bool Kept() { return S().explicitMode || S().holds > 0; }

}  // namespace

void SetScreenSource(std::function<void(Frame&)> capture, std::function<std::uint64_t()> changes) {
  PresentState& s = S();
  s.capture = std::move(capture);
  s.changes = std::move(changes);
  s.liveChanges = ~std::uint64_t{0};
  ++s.version;
}

void PresentNow() {
  PresentState& s = S();
  s.explicitMode = true;
  Capture(s.kept);
  ++s.version;
  CountFrame();
}

void SetAutomaticPresentation() {
  if (!S().explicitMode) return;
  S().explicitMode = false;
  S().liveChanges = ~std::uint64_t{0};
  ++S().version;
}

bool PresentationIsExplicit() { return S().explicitMode; }

void HoldPresentation() {
  PresentState& s = S();
  if (s.holds == 0 && !s.explicitMode) s.kept = ShownFrame();
  ++s.holds;
}

void ReleasePresentation() {
  PresentState& s = S();
  if (s.holds == 0) return;
  if (--s.holds == 0) {
    s.liveChanges = ~std::uint64_t{0};
    ++s.version;
    CountFrame();
  }
}

int PresentationHolds() { return S().holds; }

void CountFrame() {
  ++S().frames;
  if (S().onFrame) S().onFrame();
}

void SetFrameHook(std::function<void()> hook) { S().onFrame = std::move(hook); }
std::uint64_t FramesPresented() { return S().frames; }

const Frame& ShownFrame() {
  PresentState& s = S();
  if (Kept()) return s.kept;
  std::uint64_t changes = SourceChanges();
  if (changes != s.liveChanges) {
    Capture(s.live);
    s.liveChanges = changes;
    ++s.version;
  }
  return s.live;
}

std::uint64_t ShownVersion() {
  if (!Kept()) ShownFrame();
  return S().version;
}

void ResetPresentation() {
  auto capture = std::move(S().capture);
  auto changes = std::move(S().changes);
  S() = PresentState{};
  S().capture = std::move(capture);
  S().changes = std::move(changes);
}

}  // namespace plat::core
