// Arbitrary console lines, in a scratch folder of their own (the file
// commands write there).
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "dravnoth/dravnoth.h"
#include "platform/harness/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plat::harness::EnterFuzzFolder("dravnoth-fuzz");
  StringDescriptor empty{nullptr, 0, 0};
  // The library is started once, with empty descriptors for both paths, before any input reaches
  // ConSend.
  DLL_Main(empty, empty, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StringDescriptor line{nullptr, 0, 0};
  // An empty input stays a null descriptor of length and size 0; otherwise a 5-byte input is
  // copied with a NUL after it, giving length 5 and size 6.
  if (size > 0) {
    line.data = static_cast<char*>(malloc(size + 1));
    std::memcpy(line.data, data, size);
    line.data[size] = 0;
    line.length = static_cast<std::uint32_t>(size);
    line.size = line.length + 1;
  }
  ConSend(line);
  DravnothFreeString(line);
  return 0;
}
