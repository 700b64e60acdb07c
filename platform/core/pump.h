// Event pumping and waiting.
//
// The core never talks to a window itself: the window backend (and the test
// harness, which releases scripted input) install pump hooks, and every
// input call and every wait runs them. Waits on the virtual clock jump from
// one moment where something can happen to the next instead of sleeping.
#pragma once

#include <cstdint>
#include <functional>

namespace plat::core {

using PumpHook = std::function<void()>;
// Hooks run in the order they were added.
int AddPumpHook(PumpHook hook);
void RemovePumpHook(int id);

// Runs the hooks (not re-entered from inside a hook), after asking the
// window for new events when that is due (see SetEventAsk).
void Pump();

// Input passes begun: a pass ends when the program finishes a frame or
// begins a wait.
std::uint64_t InputPasses();

// How the window is asked for new events (its display connection read into
// its queue); the pump hooks then take what is queued. On the real clock a
// pump asks at most once per input pass and never within kAskEvery of the
// last ask; a pass that goes on asks again every kAskInPass. An event wait
// counts as an ask. On the virtual clock every pump asks.
using EventAsk = std::function<void()>;
void SetEventAsk(EventAsk ask);
inline constexpr double kAskEvery = 0.001;
inline constexpr double kAskInPass = 0.004;
// An input poll: Pump(), and on the virtual clock a small step of time, so
// that a loop that polls without sleeping still sees time pass.
// On the real clock a program that keeps polling back to back while nothing
// happens (no input event, nothing drawn or presented) is waiting: once that
// has lasted kIdleAfter, each poll first waits for the next event, so a
// waiting program costs no CPU. An event ends the wait at once. The wait is
// kIdleWait at first and doubles while nothing happens, up to kIdleWaitLongest,
// but stays at kIdleWait while the program reads the clock between polls
// (it may be waiting for a moment rather than for input). A program that
// works between its polls, or draws, never waits here.
void Poll();
inline constexpr double kVirtualPollStep = 50e-6;
inline constexpr double kIdleAfter = 0.02;
inline constexpr double kIdleWait = 0.001;
inline constexpr double kIdleWaitLongest = 0.032;
// Polls closer together than this count as back to back.
inline constexpr double kBackToBack = 0.0005;

// How an idle poll waits for an event: the window backend's wait, which
// returns early when one arrives (the next pump handles it). Without one the
// poll sleeps for the whole time.
using EventWait = std::function<void(double seconds)>;
void SetEventWait(EventWait wait);
// Something a polling program may act on arrived: the window backend calls
// this for the events it receives.
void NoteActivity();

// Seconds from now until a hook has something to do (a scripted event, a
// screenshot); +infinity when nothing is planned. Virtual waits stop there.
using WakeQuery = std::function<double()>;
void SetWakeQuery(WakeQuery query);

enum class WaitEnd {
  Time,      // only the time ends it
  KeyPress,  // a key press made after the wait began ends it early
};
// Waits `seconds` (negative: until a key press), pumping all the while.
// Returns true when a key press ended it. Keys stay in the typed-key buffer.
// A wait for a key press takes its key from the held keys as KeyWaitBegins
// (input.h) says: a wait without a time ends at once on a key typed ahead
// that nothing has acted on yet, or on one that cut a timed wait shorter
// than kScreenOfItsOwn. A wait that only time ends, of kScreenOfItsOwn or
// more, is a screen of its own: the key taps made during it go with it; so
// is a timed wait of that length a key cuts short, for the key that cut it.
//
// On the real clock a loop that does nothing between its short waits but
// read input (no event came, nothing drawn or presented, the clock unread)
// for kIdleAfter sleeps on past the end of a wait shorter than
// kIdleWaitLongest until an event arrives or the stretch is over (kIdleWait
// at first, doubling up to kIdleWaitLongest), in one sleep from the wait's
// start, so the loop wakes once a stretch; the time slept ahead then ends
// the waits that follow at once, until it is used up. The loop's waits thus
// add up to the time it asked for, it wakes a few dozen times a second
// instead of hundreds, and an event ends the stretch at once. Waits of
// LimitRate are never stretched.
bool Wait(double seconds, WaitEnd end);
inline constexpr double kScreenOfItsOwn = 1.0;
// Waits `seconds` (negative: for as long as it takes) until `done` says so
// after a pump; true when it did. Every wait ends the program's input pass.
bool WaitFor(double seconds, const std::function<bool()>& done);

// Holds a loop to `passesPerSecond`: returns once 1/n seconds have passed
// since the previous return; when already late it returns at once and does
// not make up the lost time.
void LimitRate(double passesPerSecond);

void ResetPump();

}  // namespace plat::core
