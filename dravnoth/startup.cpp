// Load, DLL_Main and unload.
#include <cstring>

#include "dravnoth/builtins.h"
#include "dravnoth/internal.h"
#include "dravnoth/sys.h"
#include "platform/core/screen.h"

namespace dravnoth {

namespace {

// Runs when the library is loaded and when it is unloaded.
struct Lifetime {
  Lifetime() {
    // Every table is made before this object is finished, so that all of
    // them are still there when its destructor releases them.
    sys::Timer();
    ConsoleStateBits();
    ReleaseKeys();
    ConRegisterBuiltins();
    StringDescriptor name = MakeString("dravnoth");
    ConDefVar(name, kCvarStartupOnly | kCvarProtected, SearchPaths().banner);
    FreeString(name);
  }
  ~Lifetime() { ReleaseTables(); }
};

const Lifetime lifetime;

}  // namespace

}  // namespace dravnoth

using namespace dravnoth;

extern "C" std::uint8_t DLL_Main(StringDescriptor& path2, StringDescriptor& path1, std::uint8_t hostByte) {
  // A screen without a window: the picture functions create their buffers at its depth.
  plat::core::ScreenSpec spec;
  spec.width = 320;
  spec.height = 200;
  spec.bytesPerPixel = 4;
  spec.pages = 1;
  spec.window = plat::core::WindowKind::None;
  plat::core::OpenScreen(spec);

  std::string banner = "Dravnoth DLL [12-14-2026]";
  banner += " PAK(Container)";
  banner += " KVB(Container)";
  banner += " FreeImage(Lib)";
  char* field = SearchPaths().banner;
  std::memset(field, 0, sizeof SearchPaths().banner);
  std::memcpy(field, banner.data(), std::min<std::size_t>(banner.size(), 128));

  SearchPaths().paths[0] = Clean(View(path1), 16);
  SearchPaths().paths[1] = Clean(View(path2), 16);
  SetHostByte(hostByte);
  WriteKeyNames();
  return 1;
}
