// What the X server tells about the windows made on its screen: a
// connection of the test's own that hears of every top-level window made,
// shown and destroyed from its start on (under Xvfb; see scripts/with-xvfb).
#pragma once

#include <memory>

namespace plat::backend::testing {

class TopWindows {
 public:
  TopWindows();  // no display: Watching() is false
  ~TopWindows();
  bool Watching() const;
  // Takes in what the server has said so far.
  void Update();
  int Shown() const { return shown_; }            // windows mapped
  int ShownThenGone() const { return gone_; }     // of those, destroyed since

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
  int shown_ = 0;
  int gone_ = 0;
};

}  // namespace plat::backend::testing
