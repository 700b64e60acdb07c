/*
 * Returns early with any refusal status from argument checking or platform start; otherwise runs
 * the demo, which never returns.
 */
#include "fontdemo/demo.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (const auto refused = plat::v2::RefuseArguments(argc, argv, "fontdemo")) return *refused;
  if (const auto refused = plat::v2::Start(argc, argv)) return *refused;
  fontdemo::FontDemoMain();
}
