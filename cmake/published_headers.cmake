# What each module (a folder of SUITE_FOLDERS) offers the others, checked at
# configure time by suite_check_module_includes() (Suite.cmake).
#
# A file may include any header of its own module, and of another module only
# what that module publishes here: paths from the source root, "*" for any
# name within one folder, "!" before a path that the patterns before it would
# otherwise publish. Test code (in a tests/ or fuzz/ folder, and the
# benchmarks) may also include what a module lists after TESTS.
# A module that is not named here publishes nothing.

suite_publish(platform
  # The faces, without their own state and internals.
  platform/v1.h platform/v2.h platform/gl.h
  platform/v1/*.h !platform/v1/images.h !platform/v1/state.h
  !platform/v1/images_load.h !platform/v1/image_header.h !platform/v1/rebuilt_stream.h
  platform/v2/*.h !platform/v2/state.h
  # The core the faces are made of, which a library without a window
  # (Dravnoth, a program's logic) uses directly; not the machinery of a run
  # that the faces, the window backend and the launcher drive.
  platform/core/*.h
  !platform/core/input.h !platform/core/keys.h !platform/core/pump.h
  !platform/core/present.h !platform/core/window.h !platform/core/end.h
  !platform/core/trace.h !platform/core/textstate.h
  !platform/core/held.h !platform/core/key_view.h !platform/core/jpeg_markers.h
  # For a program with an input of its own that still reads the SUITE_*
  # settings.
  platform/launch/script.h platform/launch/png.h
  TESTS
  platform/harness/*.h platform/harness/desk/*.h platform/core/*.h platform/v1/images.h
  platform/core/tests/save_faults.h
  # How long a sound is and its Ogg pages, for their benchmark.
  platform/backend/sound_length.h platform/backend/ogg_pages.h)

# The drawing kit and file writers make the fixtures of other modules' tests;
# the duel's tests check the palette its pictures are drawn in.
suite_publish(assets
  TESTS
  assets/kit/*.h assets/programs/gorthavexZelborne_palette.h)

suite_publish(menubar menubar/menubar.h)

# engine.h and the headers it gathers; positions from FEN and perft for tests.
suite_publish(chess/engine
  chess/engine/engine.h chess/engine/evaluation.h chess/engine/host.h
  chess/engine/position.h chess/engine/search.h chess/engine/tables.h
  chess/engine/bitboards.h chess/engine/squares.h
  TESTS
  chess/engine/testkit/*.h)

# The frame loop, for its benchmark.
suite_publish(duel TESTS duel/*.h)

suite_publish(voxel/volume
  voxel/volume/vec3d.h voxel/volume/vec3i.h voxel/volume/camera.h
  voxel/volume/draw_context.h voxel/volume/drawing.h voxel/volume/volume_store.h
  voxel/volume/render.h voxel/volume/picking.h voxel/volume/volume_instance.h
  voxel/volume/grow_array.h
  TESTS
  voxel/volume/tests/*.h)

suite_publish(voxel/png
  voxel/png/png_decoder.h voxel/png/png_encoder.h voxel/png/png_target.h
  voxel/png/volume_document.h)

suite_publish(adventure/common
  adventure/common/*.h
  TESTS
  adventure/common/tests/game_folder.h)

# The map editor's tests play the map they made in the game; the blit
# benchmark loads the pictures a map draws with.
suite_publish(adventure/game
  TESTS
  adventure/game/program.h adventure/game/world.h adventure/game/startup.h)

suite_publish(dravnoth
  dravnoth/dravnoth.h
  TESTS
  dravnoth/tests/helpers/*.h)

# The game's parts, for its benchmark.
suite_publish(ringchase TESTS ringchase/*.h)

# The glyph strip's layout, shared with the asset generator that writes it.
suite_publish(fontdemo fontdemo/strip_format.h)
