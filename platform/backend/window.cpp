#include "platform/backend/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/backend/display_opengl.h"
#include "platform/backend/display_wait.h"
#include "platform/backend/key_events.h"
#include "platform/backend/keymap.h"
#include "platform/core/end.h"
#include "platform/core/error.h"
#include "platform/core/input.h"
#include "platform/core/pump.h"
#include "platform/core/screen.h"
#include "platform/core/trace.h"
#include "platform/core/window.h"

namespace plat::backend {
namespace {

constexpr Uint64 kPresentEveryMs = 16;
constexpr int kIconSize = 32;

struct Backend {
  bool started = false;
  int pumpHook = 0;
  int endHook = 0;
  std::string programName;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureW = 0;
  int textureH = 0;
  int screenW = 0;
  int screenH = 0;
  bool fullscreen = false;
  bool keepsPicture = false;  // the renderer's picture stays between presents
  std::uint64_t settingsVersion = ~std::uint64_t{0};
  std::uint64_t shownVersion = ~std::uint64_t{0};
  Uint64 lastPresent = 0;
  std::uint64_t presents = 0;
  // The window needs the picture again although it did not change (it was
  // exposed, resized, or switched to full screen).
  bool dirty = true;
  std::array<SDL_GameController*, 2> pads{};
  // An event an idle poll's wait took from the queue, handled first by the next pump.
  bool waited = false;
  SDL_Event waitedEvent{};
  ServerKeys::Told waitedTold = ServerKeys::Told::Nothing;
  KeyRepeats repeats;
  ServerKeys serverKeys;
};

Backend& B() {
  static Backend backend;
  return backend;
}

// The whole-number scale that fits a small screen comfortably on the desktop.
int WindowScale(int w, int h) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
  int k = std::min(mode.w * 9 / 10 / std::max(w, 1), mode.h * 85 / 100 / std::max(h, 1));
  return std::max(k, 1);
}

void DestroyWindow() {
  Backend& b = B();
  if (b.texture) SDL_DestroyTexture(b.texture);
  if (b.renderer) SDL_DestroyRenderer(b.renderer);
  if (b.window) SDL_DestroyWindow(b.window);
  b.texture = nullptr;
  b.renderer = nullptr;
  b.window = nullptr;
  b.textureW = b.textureH = 0;
  b.screenW = b.screenH = 0;
}

void UpdateScaling() {
  Backend& b = B();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(b.renderer, &w, &h);
  SDL_RenderSetLogicalSize(b.renderer, b.screenW, b.screenH);
  // Whole-number scaling while the window holds the screen at least once.
  SDL_RenderSetIntegerScale(b.renderer, (w >= b.screenW && h >= b.screenH) ? SDL_TRUE : SDL_FALSE);
  b.dirty = true;
}

std::string Title() {
  const std::string& t = core::Window().title;
  return t.empty() ? B().programName : t;
}

// Whether the renderer draws through OpenGL done on the CPU (Mesa's
// llvmpipe, softpipe or swrast, as under Xvfb): every picture is then
// rasterised by the CPU, scaled, over the whole window.
bool RendersOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  const std::string_view name = info.name;
  if (name.find("opengl") == std::string_view::npos) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString != nullptr ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (text == nullptr) return false;
  const std::string_view gl = reinterpret_cast<const char*>(text);
  return gl.find("llvmpipe") != std::string_view::npos || gl.find("softpipe") != std::string_view::npos ||
         gl.find("Software Rasterizer") != std::string_view::npos;
}

// Whether the renderer keeps what it drew from one present to the next:
// SDL's software renderer draws on the window's own framebuffer, which
// stays as it was; other renderers leave an undefined back buffer.
bool KeepsItsPicture(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The first accelerated renderer, unless it draws on the CPU anyway: then
// SDL's own software renderer, on the window system's plain framebuffer
// (under X, shared-memory images), costs a fraction of it. A window made
// without OpenGL gets the software renderer at once: SDL would destroy it
// and make it again for an OpenGL one.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = nullptr;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0) {
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer != nullptr && RendersOnTheCpu(renderer)) {
      SDL_DestroyRenderer(renderer);
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer = nullptr;
    }
  }
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// A window ready for OpenGL from the start, so that an OpenGL renderer takes
// it as it is: SDL would otherwise destroy it and make it again, and the
// program would lose the focus and the keys typed meanwhile. Without OpenGL
// where it cannot be had, or where it could only draw on the CPU: loading it
// would hold the window back by a quarter of a second, and keys typed then
// reach no window. A window without OpenGL keeps SDL's plain framebuffer.
SDL_Window* MakeWindow(const char* title, int w, int h, Uint32 flags) {
  constexpr int kAt = SDL_WINDOWPOS_CENTERED;
  SDL_Window* window = nullptr;
  if (OpenGlMayUseAGraphicsCard()) window = SDL_CreateWindow(title, kAt, kAt, w, h, flags | SDL_WINDOW_OPENGL);
  if (window != nullptr) return window;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateWindow(title, kAt, kAt, w, h, flags);
}

void SyncWindow() {
  Backend& b = B();
  const core::Screen& s = core::CurrentScreen();
  bool wanted = s.open && s.window != core::WindowKind::None && s.width > 0 && s.height > 0;
  if (!wanted) {
    if (b.window) DestroyWindow();
    return;
  }
  bool fullscreen = s.window == core::WindowKind::FullScreen || core::Window().fullscreen;
  if (!b.window) {
    int k = WindowScale(s.width, s.height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    b.window = MakeWindow(Title().c_str(), s.width * k, s.height * k, flags);
    if (!b.window) return;
    core::Trace("window", "open " + std::to_string(s.width) + "x" + std::to_string(s.height));
    b.renderer = CreateRenderer(b.window);
    b.keepsPicture = b.renderer != nullptr && KeepsItsPicture(b.renderer);
    b.fullscreen = fullscreen;
    b.settingsVersion = ~std::uint64_t{0};
  } else if (s.width != b.screenW || s.height != b.screenH) {
    if (!b.fullscreen) {
      int k = WindowScale(s.width, s.height);
      SDL_SetWindowSize(b.window, s.width * k, s.height * k);
    }
  }
  if (s.width != b.screenW || s.height != b.screenH) {
    b.screenW = s.width;
    b.screenH = s.height;
    if (b.renderer) UpdateScaling();
  }
  if (fullscreen != b.fullscreen) {
    SDL_SetWindowFullscreen(b.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    b.fullscreen = fullscreen;
    if (b.renderer) UpdateScaling();
  }
}

void ApplySettings() {
  Backend& b = B();
  if (auto warp = core::TakePointerWarp(); warp && b.window && b.renderer) {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(b.renderer, static_cast<float>(warp->x) + 0.5f, static_cast<float>(warp->y) + 0.5f,
                              &wx, &wy);
    SDL_WarpMouseInWindow(b.window, wx, wy);
  }
  const core::WindowSettings& w = core::Window();
  if (w.version == b.settingsVersion) return;
  b.settingsVersion = w.version;
  SDL_ShowCursor(w.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
  if (!b.window) return;
  SDL_SetWindowTitle(b.window, Title().c_str());
  if (w.icon.width > 0 && w.icon.height > 0) {
    // Scaled here to the size window managers expect, nearest pixel.
    std::vector<std::uint32_t> pixels(kIconSize * kIconSize);
    for (int y = 0; y < kIconSize; ++y)
      for (int x = 0; x < kIconSize; ++x)
        pixels[static_cast<size_t>(y * kIconSize + x)] = w.icon.At(x * w.icon.width / kIconSize, y * w.icon.height / kIconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
      SDL_SetWindowIcon(b.window, icon);
      SDL_FreeSurface(icon);
    }
  }
}

int PadSlot(SDL_JoystickID id) {
  for (int i = 0; i < 2; ++i) {
    SDL_GameController* c = B().pads[static_cast<size_t>(i)];
    if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return i;
  }
  return -1;
}

void PadAdded(int deviceIndex) {
  Backend& b = B();
  for (int i = 0; i < 2; ++i) {
    if (b.pads[static_cast<size_t>(i)]) continue;
    b.pads[static_cast<size_t>(i)] = SDL_GameControllerOpen(deviceIndex);
    if (b.pads[static_cast<size_t>(i)]) core::PadConnected(i, true);
    return;
  }
}

void PadRemoved(SDL_JoystickID id) {
  int slot = PadSlot(id);
  if (slot < 0) return;
  SDL_GameControllerClose(B().pads[static_cast<size_t>(slot)]);
  B().pads[static_cast<size_t>(slot)] = nullptr;
  core::PadConnected(slot, false);
}

int MouseBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return core::kMouseLeft;
    case SDL_BUTTON_RIGHT: return core::kMouseRight;
    case SDL_BUTTON_MIDDLE: return core::kMouseMiddle;
    default: return 0;
  }
}

// `elsewhere`: SDL made it from the keyboard's state (ServerKeys).
void KeyboardEvent(const SDL_KeyboardEvent& e, bool elsewhere) {
  const bool again = B().repeats.PressedAgain(e);
  auto key = KeyFromScancode(e.keysym.scancode);
  if (!key) return;
  const core::KeyInfo& info = core::Key(*key);
  if (info.role != core::KeyRole::Lock) {
    SDL_Keymod mod = SDL_GetModState();
    core::SetLockStates((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0);
  }
  if (elsewhere) {
    core::KeyChangedElsewhere(*key, e.type == SDL_KEYDOWN);
    return;
  }
  char letter = (e.keysym.sym >= 'a' && e.keysym.sym <= 'z') ? static_cast<char>(e.keysym.sym) : 0;
  if (again) core::KeyEvent(*key, false);
  core::KeyEvent(*key, e.type == SDL_KEYDOWN, e.repeat != 0 && !again, letter);
}

// `told`: what the server's own events said of it (ServerKeys).
void HandleEvent(const SDL_Event& e, ServerKeys::Told told) {
  switch (e.type) {
    case SDL_QUIT:
      core::WindowCloseRequested();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      KeyboardEvent(e.key, told == ServerKeys::Told::FromState);
      break;
    case SDL_SYSWMEVENT:
      if (told == ServerKeys::Told::KeyboardTaken) core::KeyboardTakenElsewhere();
      break;
    case SDL_MOUSEMOTION:
      core::MousePresence(true);
      core::MouseMoved(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (int bit = MouseBit(e.button.button)) {
        core::MouseMoved(e.button.x, e.button.y);
        core::MouseButtonChanged(bit, e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL:
      core::MouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_ENTER: core::MousePresence(true); break;
        case SDL_WINDOWEVENT_LEAVE: core::MousePresence(false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: core::InputFocusLost(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (B().renderer) UpdateScaling();
          break;
        default: break;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      PadAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      PadRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (int slot = PadSlot(e.caxis.which); slot >= 0) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) core::PadAxisMoved(slot, 0, e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) core::PadAxisMoved(slot, 1, e.caxis.value);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (int slot = PadSlot(e.cbutton.which); slot >= 0) {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_A: core::PadButtonChanged(slot, 1, down); break;
          case SDL_CONTROLLER_BUTTON_B: core::PadButtonChanged(slot, 2, down); break;
          // The direction pad steers like the stick.
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: core::PadAxisMoved(slot, 0, down ? -32768 : 0); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: core::PadAxisMoved(slot, 0, down ? 32767 : 0); break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: core::PadAxisMoved(slot, 1, down ? -32768 : 0); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: core::PadAxisMoved(slot, 1, down ? 32767 : 0); break;
          default: break;
        }
      }
      break;
    default:
      break;
  }
}

// Draws what the window should show into the renderer's back buffer. Only
// the rows that changed since the last time go to the texture; a renderer
// that keeps its picture is given only those rows too, while the picture
// fills the window by a whole number (no bars to clear, no row seams).
void Render() {
  Backend& b = B();
  const core::Frame& frame = core::ShownFrame();
  const std::vector<core::RowSpan> rows = core::TakeChangedRows();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(b.renderer, &w, &h);
  const bool filled = frame.width > 0 && frame.height > 0 && w % frame.width == 0 && h % frame.height == 0 &&
                      w / frame.width == h / frame.height;
  if (!filled) {
    SDL_SetRenderDrawColor(b.renderer, 0, 0, 0, 255);
    SDL_RenderClear(b.renderer);
  }
  if (frame.width <= 0 || frame.height <= 0) return;
  bool whole = false;
  if (!b.texture || frame.width != b.textureW || frame.height != b.textureH) {
    if (b.texture) SDL_DestroyTexture(b.texture);
    // 0xFFRRGGBB is laid out as the window's own 32-bit RGB, whose unused
    // byte is ignored: a texture in that format is copied without converting.
    const Uint32 format = SDL_GetWindowPixelFormat(b.window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                         : SDL_PIXELFORMAT_ARGB8888;
    b.texture = SDL_CreateTexture(b.renderer, format, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    b.textureW = frame.width;
    b.textureH = frame.height;
    // Every pixel is opaque: copied, not blended.
    if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    whole = true;
  }
  if (!b.texture) return;
  if (whole) {
    SDL_UpdateTexture(b.texture, nullptr, frame.pixels.data(), frame.width * 4);
  } else {
    for (const auto& [from, to] : rows) {
      const SDL_Rect rect{0, from, frame.width, to - from};
      SDL_UpdateTexture(b.texture, &rect,
                        frame.pixels.data() + static_cast<size_t>(from) * static_cast<size_t>(frame.width),
                        frame.width * 4);
    }
  }
  if (whole || b.dirty || !filled || !b.keepsPicture) {
    SDL_RenderCopy(b.renderer, b.texture, nullptr, nullptr);
    return;
  }
  for (const auto& [from, to] : rows) {
    const SDL_Rect rect{0, from, frame.width, to - from};
    SDL_RenderCopy(b.renderer, b.texture, &rect, &rect);
  }
}

void Show(bool force) {
  Backend& b = B();
  if (!b.renderer) return;
  Uint64 now = SDL_GetTicks64();
  if (!force && now - b.lastPresent < kPresentEveryMs) return;
  std::uint64_t version = core::ShownVersion();
  if (!force && !b.dirty && version == b.shownVersion) return;
  Render();
  SDL_RenderPresent(b.renderer);
  ++b.presents;
  b.lastPresent = now;
  b.shownVersion = version;
  b.dirty = false;
}

// Whether SDL's queue holds events for the program: the server's own
// events only tell what became of the keys.
bool HasProgramEvents() {
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_SYSWMEVENT - 1) || SDL_HasEvents(SDL_SYSWMEVENT + 1, SDL_LASTEVENT);
}

// Whether an event SDL gave goes on to be handled: of the server's own
// events only another client taking the keyboard does, at its place among
// the key events; it is no activity for the idle waits. The message is
// SDL's to reuse: it is not kept.
bool Kept(SDL_Event& e, ServerKeys::Told told) {
  if (e.type != SDL_SYSWMEVENT) {
    core::NoteActivity();
    return true;
  }
  e.syswm.msg = nullptr;
  return told == ServerKeys::Told::KeyboardTaken;
}

void PumpWindow() {
  Backend& b = B();
  SyncWindow();
  // What the display server sent is read by the core's ask (SDL_PumpEvents)
  // when due; here only SDL's own queue is taken, which costs no system call.
  // Taken whole first: a release is known by what follows it.
  std::vector<SDL_Event> events;
  std::vector<ServerKeys::Told> told;
  if (b.waited) {
    b.waited = false;
    events.push_back(b.waitedEvent);
    told.push_back(b.waitedTold);
  }
  for (SDL_Event e; SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;) {
    const ServerKeys::Told t = b.serverKeys.Take(e);
    if (!Kept(e, t)) continue;
    events.push_back(e);
    told.push_back(t);
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    // The focus loss releases those keys itself, making no taps of them.
    if (!ReleasedByFocusLoss(events, i)) HandleEvent(events[i], told[i]);
  }
  SyncWindow();
  ApplySettings();
  Show(false);
}

bool AskAboutError(int number, std::string_view message) {
  std::string text = "Runtime error " + std::to_string(number) + ": " + std::string(message) +
                     "\n\nContinue the program, or end it?";
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "End"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Continue"},
  };
  std::string title = Title();
  SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, B().window, title.c_str(), text.c_str(), 2, buttons, nullptr};
  int chosen = 1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    std::fprintf(stderr, "%s (continuing)\n", text.c_str());
    return true;
  }
  // A modal box hides the key releases that happened meanwhile.
  core::InputFocusLost();
  return chosen != 0;
}

}  // namespace

bool VideoFellBackToInvisible() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

bool StartWindow(const std::string& programName) {
  Backend& b = B();
  if (b.started) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s: no display to open a window on (%s)\n", programName.c_str(), SDL_GetError());
    return false;
  }
  if (VideoFellBackToInvisible()) {
    std::fprintf(stderr, "%s: no display to open a window on (is DISPLAY set?)\n", programName.c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_StopTextInput();
  // Only SDL_PollEvent needs these marks; the pump reads the queue itself.
  SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
  // The server's own events tell the keys SDL makes from the keyboard's
  // state from those pressed and let go in the window (ServerKeys).
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  b.started = true;
  b.programName = programName;
  b.pumpHook = core::AddPumpHook(PumpWindow);
  core::SetEventAsk([] {
    SDL_PumpEvents();
    B().repeats.Looked(SDL_GetTicks());
  });
  core::SetEventWait([](double seconds) {
    Backend& w = B();
    if (w.waited) return;
    // Never shorter than asked: the rest would be a second wait, and a second wake-up.
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      if (HasProgramEvents()) core::NoteActivity();
    } else if (WaitOnDisplay(w.window, ms)) {
      // The one read of the display a wake-up.
      SDL_PumpEvents();
      if (HasProgramEvents()) core::NoteActivity();
    } else if (SDL_WaitEventTimeout(&w.waitedEvent, ms) == 1) {
      w.waitedTold = w.serverKeys.Take(w.waitedEvent);
      w.waited = Kept(w.waitedEvent, w.waitedTold);
    }
    w.repeats.Looked(SDL_GetTicks());
  });
  b.endHook = core::AddEndHook([](int) { StopWindow(); });
  core::SetErrorAsker(AskAboutError);
  core::SetDesktopQuery([] {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return core::DesktopSize{1024, 768, 32};
    return core::DesktopSize{mode.w, mode.h, 32};
  });
  return true;
}

void StopWindow() {
  Backend& b = B();
  if (!b.started) return;
  core::RemovePumpHook(b.pumpHook);
  core::SetEventAsk(nullptr);
  core::SetEventWait(nullptr);
  b.waited = false;
  core::RemoveEndHook(b.endHook);
  core::SetErrorAsker(nullptr);
  core::SetDesktopQuery(nullptr);
  DestroyWindow();
  for (auto& pad : b.pads) {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  b = Backend{};
}


void PresentWindow() {
  if (!B().started) return;
  SyncWindow();
  ApplySettings();
  Show(true);
}

std::uint64_t WindowPresents() { return B().presents; }

unsigned WindowId() { return B().window ? SDL_GetWindowID(B().window) : 0; }

bool ReadWindowPixels(core::Frame& out) {
  Backend& b = B();
  if (!b.renderer) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(b.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // Read before presenting (a presented back buffer is undefined), and with
  // no logical size, which would narrow the read to the screen's viewport.
  Render();
  SDL_RenderSetLogicalSize(b.renderer, 0, 0);
  int rc = SDL_RenderReadPixels(b.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4);
  UpdateScaling();
  Show(true);
  for (auto& p : out.pixels) p |= 0xFF000000u;
  return rc == 0;
}

}  // namespace plat::backend
