#include "voxel/editor/event_source.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/backend/keymap.h"
#include "platform/core/input.h"
#include "platform/core/keys.h"
#include "platform/launch/launch.h"
#include "platform/launch/png.h"
#include "platform/launch/script.h"
#include "voxel/editor/video.h"

namespace voxel::editor {
namespace {

using plat::harness::ScriptEvent;
using Kind = ScriptEvent::Kind;

// Frames of a scripted run are 1/60 s apart while a key is held (the arrow
// keys steer by elapsed time); otherwise the clock jumps to the next event.
constexpr double kFrameStep = 1.0 / 60;

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Our physical keys back to SDL's scan codes.
SDL_Scancode ScancodeOf(int key) {
  static const std::vector<SDL_Scancode> table = [] {
    std::vector<SDL_Scancode> t(static_cast<size_t>(plat::core::KeyCount()), SDL_SCANCODE_UNKNOWN);
    for (int sc = SDL_NUM_SCANCODES - 1; sc > 0; --sc)
      if (auto id = plat::backend::KeyFromScancode(static_cast<SDL_Scancode>(sc)))
        t[static_cast<size_t>(*id)] = static_cast<SDL_Scancode>(sc);
    return t;
  }();
  return key >= 0 && static_cast<size_t>(key) < table.size() ? table[static_cast<size_t>(key)] : SDL_SCANCODE_UNKNOWN;
}

uint16_t ModifierBit(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
    case SDL_SCANCODE_LALT: return KMOD_LALT;
    case SDL_SCANCODE_RALT: return KMOD_RALT;
    case SDL_SCANCODE_LGUI: return KMOD_LGUI;
    case SDL_SCANCODE_RGUI: return KMOD_RGUI;
    default: return 0;
  }
}

uint8_t SdlButton(int bit) {
  return bit == plat::core::kMouseRight ? SDL_BUTTON_RIGHT
         : bit == plat::core::kMouseMiddle ? SDL_BUTTON_MIDDLE
                                             : SDL_BUTTON_LEFT;
}

}  // namespace

EventSource& Events() {
  static EventSource source;
  return source;
}

void PresentFrame(int32_t width, int32_t height) {
  Events().BeforeSwap(width, height);
  SwapBuffers();
  Events().AfterSwap();
}

EventSource::EventSource() = default;
EventSource::~EventSource() = default;

std::string EventSource::Configure() {
  if (const char* path = Env("SUITE_SCRIPT")) {
    std::ifstream in(path);
    if (!in) return std::string("cannot read the script ") + path;
    std::stringstream text;
    text << in.rdbuf();
    script_ = std::make_unique<plat::harness::Script>();
    const std::string problem = script_->Parse(text.str());
    if (!problem.empty()) return std::string(path) + ", " + problem;
  }
  if (const char* limit = Env("SUITE_TIME_LIMIT")) timeLimit_ = std::atof(limit);
  if (const char* list = Env("SUITE_SCREENSHOT"))
    for (const auto& [at, path] : plat::launch::ParseScreenshots(list)) shots_.push_back({at, path});
  return "";
}

double EventSource::Timer() const {
  if (script_) return now_;
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void EventSource::Push(const SDL_Event& e) {
  scratch_.clear();
  adapter_.SetWindow(Window());
  adapter_.Translate(e, scratch_);
  queue_.insert(queue_.end(), scratch_.begin(), scratch_.end());
}

bool EventSource::Poll(sdl1::Event& event) {
  SDL_Event e;
  while (queue_.empty() && SDL_PollEvent(&e)) Push(e);
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

void EventSource::PushKey(int physicalKey, bool down) {
  const SDL_Scancode sc = ScancodeOf(physicalKey);
  if (sc == SDL_SCANCODE_UNKNOWN) return;
  auto held = std::find(heldKeys_.begin(), heldKeys_.end(), physicalKey);
  if (down == (held != heldKeys_.end())) return;  // already in that state
  if (down) {
    heldKeys_.push_back(physicalKey);
    if (sc == SDL_SCANCODE_NUMLOCKCLEAR) locks_ ^= KMOD_NUM;
    if (sc == SDL_SCANCODE_CAPSLOCK) locks_ ^= KMOD_CAPS;
  } else {
    heldKeys_.erase(held);
  }
  uint16_t mod = locks_;
  for (int k : heldKeys_) mod |= ModifierBit(ScancodeOf(k));
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.keysym.mod = mod;
  Push(e);
}

void EventSource::Feed(const ScriptEvent& s) {
  SDL_Event e{};
  switch (s.kind) {
    case Kind::Press: PushKey(s.key, true); return;
    case Kind::Release: PushKey(s.key, false); return;
    case Kind::Type:
      for (char c : s.text) {
        const auto stroke = plat::core::StrokeFor(c);
        if (!stroke) continue;
        const auto shift = plat::core::KeyByName("LeftShift");
        if (stroke->shift && shift) PushKey(*shift, true);
        PushKey(stroke->key, true);
        PushKey(stroke->key, false);
        if (stroke->shift && shift) PushKey(*shift, false);
      }
      return;
    case Kind::Move:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = s.a;
      e.motion.y = s.b;
      Push(e);
      return;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      e.type = s.kind == Kind::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SdlButton(s.a);
      e.button.x = adapter_.MouseX();
      e.button.y = adapter_.MouseY();
      Push(e);
      return;
    case Kind::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = s.a;
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      Push(e);
      return;
    case Kind::Close:
      e.type = SDL_QUIT;
      Push(e);
      return;
    case Kind::FocusLost:
      while (!heldKeys_.empty()) PushKey(heldKeys_.back(), false);
      return;
    case Kind::Screenshot: dueShots_.push_back(s.text); return;
    default: return;  // repeats (the editor takes none), the pointer's presence, gamepads
  }
}

void EventSource::BeforeSwap(int32_t width, int32_t height) {
  const bool endShot = std::any_of(shots_.begin(), shots_.end(), [](const Shot& s) { return s.at < 0; });
  for (const Shot& s : shots_)
    if (s.at >= 0 && s.at <= Timer()) dueShots_.push_back(s.path);
  std::erase_if(shots_, [&](const Shot& s) { return s.at >= 0 && s.at <= Timer(); });
  if (dueShots_.empty() && !endShot) return;

  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  plat::core::Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
      frame.pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
  for (const std::string& path : dueShots_) plat::launch::SavePng(frame, path);
  dueShots_.clear();
  if (endShot) {
    lastFrame_ = std::move(frame.pixels);
    lastWidth_ = width;
    lastHeight_ = height;
  }
}

void EventSource::AfterSwap() {
  if (!script_) return;
  ++frames_;
  double next = now_ + script_->NextTimeFrom(now_);
  for (const Shot& s : shots_)
    if (s.at >= now_) next = std::min(next, s.at);
  if (!heldKeys_.empty())
    now_ = std::min(now_ + kFrameStep, next);
  else if (std::isfinite(next))
    now_ = next;
  else
    now_ = script_->Done() ? timeLimit_ : now_ + kFrameStep;
  for (const ScriptEvent& e : script_->TakeDue(now_, frames_)) Feed(e);
  if (now_ >= timeLimit_ && !timedOut_) {
    timedOut_ = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
  }
}

bool EventSource::WaitWhileIdle() {
  if (script_) return false;
  SDL_WaitEvent(nullptr);
  return true;
}

void EventSource::AtExit() {
  if (lastFrame_.empty()) return;
  plat::core::Frame frame;
  frame.width = lastWidth_;
  frame.height = lastHeight_;
  frame.pixels = lastFrame_;
  for (const Shot& s : shots_)
    if (s.at < 0) plat::launch::SavePng(frame, s.path);
}

}  // namespace voxel::editor
