#include "voxel/editor/program.h"

#include <string>
#include <utility>

#include "platform/gl.h"
#include "voxel/editor/document.h"
#include "voxel/editor/event_source.h"
#include "voxel/editor/input_state.h"
#include "voxel/editor/message_box.h"
#include "voxel/editor/video.h"
#include "voxel/editor/view_input.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

// Why the editor does not start, or what went wrong at its end: on stderr,
// and in a message box for a user who started it from a desktop (where
// stderr is seen by nobody). The exit status (1).
int Fail(const std::string& message) {
  plat::gl::ReportFailure(message);
  return 1;
}

int FailAfterSdl(const std::string& message) {
  QuitSdl();
  return Fail(message);
}

// The document read before the window opens becomes the render volume, unless
// the driver's 3D textures cannot hold it.
bool TakeDocument(Vec3i size, GrowArray<uint32_t>& voxels) {
  const int32_t most = MaxVolumeSide();
  if (size.x > most || size.y > most || size.z > most) return false;
  TakeMainVolume(size, std::move(voxels), 0);
  SetTargetVolume(-1);
  return true;
}

}  // namespace

int Program::Start(int argc, char** argv) {
  ResetInputState();
  inputState.windowWidth = 800;
  inputState.windowHeight = 600;

  const DocumentChoice choice = ChooseDocument(CommandLineText(argc, argv));
  DocumentName() = choice.name;
  // A file that exists but cannot be opened is never replaced: the editor
  // stops before it opens a window. It is read once, straight into the
  // voxels the document volume takes over.
  Vec3i documentSize;
  GrowArray<uint32_t> documentVoxels;
  if (choice.exists) {
    const DocumentStatus status = ReadVolumeDocument(choice.name.c_str(), 0, 0, &documentSize, &documentVoxels);
    if (status != DocumentStatus::Readable)
      return Fail("cannot open \"" + choice.name + "\": " + WhyNotLoadable(status) + "; the file was left as it is");
  }
  // Nor does the editor start on a document whose work could never be kept.
  if (const std::string why = WhyNotSavable(choice.name); !why.empty())
    return Fail("cannot open \"" + choice.name + "\": " + why);

  std::string error;
  if (!StartSdl(&error)) return Fail("cannot start SDL: " + error);
  int32_t w = 0, h = 0;
  if (!SetVideoMode(inputState.windowWidth, inputState.windowHeight, false, w, h))
    return FailAfterSdl(std::string("cannot open an OpenGL window: ") + SDL_GetError());
  const std::string missing = MissingGlFeatures();
  if (!missing.empty()) return FailAfterSdl("the OpenGL driver lacks " + missing);
  inputState.windowWidth = w;
  inputState.windowHeight = h;
  // Num Lock and Caps Lock as the keyboard has them: Enter resizes only
  // with both off, from the first key on.
  inputState.modifiers = static_cast<int32_t>(Events().Modifiers());

  ResetVolumeStore();
  InitVolumes(SDL_GL_GetProcAddress, 0);
  if (choice.exists) {
    if (!TakeDocument(documentSize, documentVoxels))
      return FailAfterSdl("cannot open \"" + choice.name + "\": it is larger than this OpenGL driver's 3D textures");
    loadedFingerprint_ = DocumentFingerprint();
  } else {
    ResizeMainVolume(32, 32, 32, 0);
  }
  InitEditor(editor_);
  SetCaption(Caption(editor_, DocumentName(), false));
  lastFrameTime_ = Events().Timer();
  return -1;
}

bool Program::Step() {
  if (inputState.quit) return false;
  const int32_t w = inputState.windowWidth, h = inputState.windowHeight;
  BeginFrame(w, h, FrameNoLights | FrameNoCamera | FrameNoState);
  DrawEditor(editor_);
  DrawDragCrosses(editor_);
  SetCaption(Caption(editor_, DocumentName(), true));
  PresentFrame();

  bool busy = false;
  sdl1::Event event;
  while (!VideoLost() && Events().Poll(event)) {
    busy = true;
    HandleEditorEvent(editor_, event);
    HandleGlobalEvent(event);
  }
  const double now = Events().Timer();
  const double frameTime = now - lastFrameTime_;
  lastFrameTime_ = now;
  SteerWithArrowKeys(frameTime);
  // Nothing moves until the next event: wait for it instead of redrawing,
  // and do not count the wait as time the arrow keys were held.
  if (!busy && !ArrowKeyHeld() && !inputState.quit) {
    Events().Wait();
    lastFrameTime_ = Events().Timer();
  }
  return inputState.quit == 0;
}

int Program::Finish() {
  // The save comes before SDL closes: it needs the editor's state as the
  // user sees it, without the marker's emptied cell or a pending preview.
  RestorePreview(editor_);
  const bool unchanged = loadedFingerprint_ && *loadedFingerprint_ == DocumentFingerprint();
  const plat::core::SaveResult saved = unchanged ? plat::core::SaveResult{} : SaveVolumeDocument(DocumentName(), -1);
  if (!saved) {
    // The window closes now: the work goes where it can be kept.
    std::string why;
    const std::string recovery = SaveRecoveryCopy(DocumentName(), &why);
    QuitSdl();
    const std::string failed = "cannot save \"" + DocumentName() + "\": " + saved.reason + "; the file there was left as it was";
    if (recovery.empty()) return Fail(failed + ", and the work could not be saved anywhere else either (" + why + ")");
    return Fail(failed + "; the work was saved to \"" + recovery + "\"");
  }
  QuitSdl();
  if (VideoLost()) return Fail("no video mode could be set; the document was saved");
  return 0;
}

int VoxelEditorMain(int argc, char** argv) {
  plat::gl::SetMessageBox(ShowLaidOutBox);
  Program program;
  const int status = program.Start(argc, argv);
  if (status >= 0) return status;
  while (program.Step()) {
  }
  return program.Finish();
}

}  // namespace voxel::editor
