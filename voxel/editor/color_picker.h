// The colour picker: a cube of 32 x 32 x 32 colour cells (x red, y green,
// z blue; cell v stands for the value 8v + 7), a slider per channel along the
// cube's edges, and eight swatch boxes at its corners that show the pen
// colour and act as the eraser. Its `color` is the pen colour; 0 is the eraser.
#pragma once

#include <cstdint>

#include "voxel/volume/vec3i.h"

namespace voxel::editor {

enum PickerPart : int32_t { PartNone = -1, PartCube = 0, PartRed = 1, PartGreen = 2, PartBlue = 3, PartSwatch = 4 };

struct ColorPicker {
  uint32_t color = 0;              // 0xAARRGGBB
  Vec3i cutCorner{255, 255, 255};  // the cube is shown and picked from (0, 0, 0) to here
  Vec3i hitCell, frontCell;        // from the last hover test
  int32_t cubeContext = 0;
  int32_t activePart = PartNone;
  int32_t hoverUnconfirmed = -1;
  int32_t redSlider = 0, greenSlider = 0, blueSlider = 0;
  int32_t swatchVolume = 0;
};

void InitColorPicker(ColorPicker& picker);
// A whole frame of the colour screen; cubeContext must be current.
void ColorPickerDraw(ColorPicker& picker, int32_t width, int32_t height);
// -1 when a part lies under the pointer (then in activePart and hitCell).
int32_t ColorPickerHover(ColorPicker& picker, int32_t mouseX, int32_t mouseY, double bestDistance);
void ColorPickerSelect(ColorPicker& picker, int32_t mouseX, int32_t mouseY);
void ColorPickerDrag(ColorPicker& picker, int32_t mouseX, int32_t mouseY);
void ColorPickerKeepHover(ColorPicker& picker, int32_t mouseX, int32_t mouseY);
// 0 stays 0; any other colour becomes opaque and each channel of 0 becomes 7.
void ColorPickerSetColor(ColorPicker& picker, uint32_t color);
// The colour ColorPickerSetColor keeps for c.
uint32_t PenColorFor(uint32_t c);

}  // namespace voxel::editor
