// A test's own connection to the X server a real window is shown on (under
// Xvfb, see scripts/with-xvfb): it types with the server's test extension
// and moves the keyboard as a person and a window manager do, so the
// window's program gets what SDL makes of it, its own releases and focus
// events included.
#pragma once

#include <memory>
#include <string>

namespace plat::harness {

class XDesk {
 public:
  using WindowId = unsigned long;

  XDesk();  // no display, or no test extension: Open() is false
  ~XDesk();
  bool Open() const;

  // The top-level window of that title, waiting up to `seconds` for it to be
  // shown; 0 when none came.
  WindowId WaitForWindow(const std::string& title, double seconds);
  // The same for a title that begins with `start` (a program that names in
  // its title what the pointer is over).
  WindowId WaitForWindowTitled(const std::string& start, double seconds);

  // A key by its X key name ("Alt_L", "Down", "f"), pressed or let go.
  void Key(const std::string& name, bool down);
  void Tap(const std::string& name);
  // Long enough for the server to repeat the key last pressed, held on, that
  // many times: its repeat delay and as many repeat intervals.
  void WaitForRepeats(int repeats);
  // The keyboard focus to a window, or to the root window (the desktop).
  void Focus(WindowId window);
  void FocusDesktop();
  // The whole keyboard taken and given back, as a window manager holds it
  // while Alt+Tab cycles through the windows.
  void TakeKeyboard();
  void GiveKeyboardBack();
  // Alt with that key becomes the desk's, as a window manager's Alt+Tab: the
  // server gives the desk the keyboard from the key's press to its release,
  // so the focused window sees only the Alt around it.
  void TakeAltShortcut(const std::string& name);
  // A window of the desk's own, shown, to give the focus to.
  WindowId OpenWindow();
  // A key held in the focused window goes up where the window cannot see it,
  // and the focus goes to the desktop. With `windowManager` as in Alt+Tab: a
  // window manager takes the keyboard, the key goes up while it holds it,
  // then it gives the focus away; without, the focus goes first and the key
  // goes up on the desktop.
  void LetGoAway(const std::string& name, bool windowManager);

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};

}  // namespace plat::harness
