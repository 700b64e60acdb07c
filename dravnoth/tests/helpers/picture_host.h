// A test host that has initialised the library, so that it can make pictures,
// working in a fresh temporary directory.
#pragma once

#include "dravnoth/dravnoth.h"
#include "helpers/host.h"

namespace gfxtest {

class PictureHost : public host::HostTest {
 protected:
  void SetUp() override {
    host::HostTest::SetUp();
    host::Str path2, path1;
    ASSERT_EQ(DLL_Main(*path2, *path1, 0), 1);
  }
};

}  // namespace gfxtest
