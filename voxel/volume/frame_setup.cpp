/*
 * Sets the fixed-function GL state for a frame in this order: clear, perspective projection, the
 * camera's modelview, two directional lights, then the culling, depth, alpha-test and 3D-texture
 * state. Each step is skipped by its flag, and DrawFrame then draws the render volume.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/render.h"
#include "voxel/volume/vec3d.h"

namespace voxel {
namespace {

constexpr GLfloat kAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr GLfloat kLight0Diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kLight1Diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
// w = 0: both lights are directional.
constexpr GLfloat kLight0Position[4] = {-0.25f, 0.5f, 1.0f, 0.0f};
constexpr GLfloat kLight1Position[4] = {0.75f, -0.25f, -0.5f, 0.0f};

void SetRenderState() {
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Fragments pass only with alpha above 0, so fully transparent texels write neither colour nor
  // depth.
  glAlphaFunc(GL_GREATER, 0.0f);
  glEnable(GL_ALPHA_TEST);
  glColor4ub(255, 255, 255, 255);
  glEnable(GL_TEXTURE_3D);
}

}  // namespace

double FieldOfViewFor(int32_t width, int32_t height) {
  if (width > height) return kFieldOfView;
  // For a window as tall as or taller than it is wide, the field of view, in degrees as
  // gluPerspective takes it, is 2 atan(kTallWindowFactor x height / width).
  return std::atan(kTallWindowFactor * height / width) * 360 / kPi;
}

void SetProjection(int32_t width, int32_t height, float zNear, float zFar) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double aspect = static_cast<double>(width) / height;
  gluPerspective(FieldOfViewFor(width, height), aspect, zNear, zFar);
}

void SetupLights() {
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kLight0Diffuse);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, kLight1Diffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, kLight0Position);
  glLightfv(GL_LIGHT1, GL_POSITION, kLight1Position);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_COLOR_MATERIAL);
  // The current GL colour becomes the ambient and diffuse material of both faces.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

void BeginFrame(int32_t width, int32_t height, uint32_t flags) {
  if (!(flags & FrameNoClear)) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A zero side keeps the previous projection, since the aspect ratio would divide by zero.
  if (width != 0 && height != 0) SetProjection(width, height, kNearPlane, kFarPlane);
  // The view first, so that the lights are placed in model space.
  if (!(flags & FrameNoCamera)) LoadCameraMatrix(CurrentContext().camera);
  if (!(flags & FrameNoLights)) SetupLights();
  if (!(flags & FrameNoState)) SetRenderState();
}

void DrawFrame(int32_t width, int32_t height, uint32_t flags) {
  BeginFrame(width, height, flags);
  DrawVolume(-1);
}

}  // namespace voxel
