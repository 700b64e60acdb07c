// Loading, initialising and unloading the library. Loading registers the
// built-in commands and the banner variable; the host then calls DLL_Main
// once with its search paths; unloading releases every table.
#include "dravnoth/builtins.h"
#include "dravnoth/containers.h"
#include "dravnoth/dravnoth.h"
#include "dravnoth/internal.h"
#include "dravnoth/sys.h"
#include "platform/core/screen.h"
#include "platform/v2/graphics.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace dravnoth {
namespace {

constexpr char kBannerVariable[] = "dravnoth";
constexpr std::uint8_t kBannerFlags = kCvarStartupOnly | kCvarProtected;  // can never be assigned
constexpr const char* kBannerParts[] = {"Dravnoth DLL [12-14-2026]", " PAK(Container)", " KVB(Container)",
                                        " FreeImage(Lib)"};

void SetBanner() {
  char* banner = SearchPaths().banner;
  std::size_t n = 0;
  for (const char* part : kBannerParts)
    for (const char* p = part; *p != 0 && n < 128; ++p) banner[n++] = *p;
  while (n < sizeof SearchPaths().banner) banner[n++] = 0;
}

// Load and unload, as one object built when the library is loaded. Being an
// object (not a bare destructor function) puts its unload after the tables'
// own destructors have been registered, so at process exit it runs before
// they do, as it does at dlclose.
struct Lifetime {
  // The platform runtime starts without a command line: only the timer is
  // started; the library opens no window and installs no handlers in its host.
  Lifetime() {
    sys::Timer();
    // Every table that unloading touches is built now, before this object is
    // complete, so that its own destructor runs after ours.
    ConsoleStateBits();
    ReleaseKeys();
    sys::FreeFile();
    ForgetDamageReports();
    ConRegisterBuiltins();
    StringDescriptor name = MakeString(kBannerVariable);
    ConDefVar(name, kBannerFlags, SearchPaths().banner);
    FreeString(name);
  }
  ~Lifetime() {
    // A live log still open is closed, so its last lines reach the disk.
    if (ConsoleStateBits() & kConsoleLiveLog) ConCmdAutolog();
    ReleaseTables();
    plat::core::CloseScreen();
#if defined(__SANITIZE_ADDRESS__)
    // The platform keeps its (now empty) screen record for the whole process
    // and never frees it; once we are unloaded nothing points at it any more.
    __lsan_ignore_object(&plat::core::CurrentScreen());
#endif
  }
};

const Lifetime lifetime;

}  // namespace
}  // namespace dravnoth

std::uint8_t DLL_Main(StringDescriptor& path2, StringDescriptor& path1, std::uint8_t hostByte) noexcept {
  return dravnoth::Shielded(std::uint8_t{0}, [&]() -> std::uint8_t {
    using namespace dravnoth;
    // Pictures are made at this screen's depth; it is never shown.
    plat::v2::ScreenRes(320, 200, 32, 1, plat::v2::kScreenNoWindow);
    SetBanner();
    SearchPaths().paths[0] = Clean(View(path1), 16);
    SearchPaths().paths[1] = Clean(View(path2), 16);
    SetHostByte(hostByte);
    WriteKeyNames();
    return 1;
  });
}
