/*
 * Rejects any argument with status 2, returns the platform's refusal status if it refuses,
 * otherwise runs the editor.
 */
#include <cstdio>

#include "adventure/editor/program.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s\nThe map editor takes no arguments; it edits the maps in maps/.\n", argv[0]);
    return 2;
  }
  if (const auto refused = plat::v2::Start(argc, argv)) return *refused;
  adventure::editor::MapEditorMain();
}
