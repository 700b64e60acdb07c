// Starting an OpenGL program, and saying why it cannot start.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace plat::gl {

// The first call of main(): takes the command line and the SUITE_* settings
// as the other faces' Start does, and like it gives the status main()
// returns at once when the program cannot start. Headless, the window opens
// on SDL's offscreen driver, unseen.
[[nodiscard]] std::optional<int> Start(int argc, char** argv);
// Ends the process with `status` through the platform's end (the trace's
// exit line, the screenshots asked for the end).
[[noreturn]] void EndProgram(int status);
// Starts SDL video and events; false with SDL's reason in *error. A real run
// where SDL fell back to a driver that shows nothing (no display) is refused
// too: the program would wait, unseen, for input that cannot come.
bool StartVideo(std::string* error);

// Says why the program cannot start or go on ("name: message" on stderr)
// and, when it may have been started from a desktop (a display is named and
// the run is neither headless nor scripted), in a message box too.
void ReportFailure(const std::string& message);
// Where message boxes go (title, text): SDL's simple message box unless a
// test puts its own; nullptr puts SDL's back.
using MessageBox = std::function<void(const std::string& title, const std::string& text)>;
void SetMessageBox(MessageBox box);

}  // namespace plat::gl
