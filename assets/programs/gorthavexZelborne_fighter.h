// The duel's fighters drawn from a pose: a skeleton of joints (hip, torso
// direction, hands and ankles reached by two-bone limbs), thick strokes for
// the limbs, a sword, and each fighter's own colours. One drawing routine
// serves every picture of both fighters; poses are told facing right in
// picture pixels, the ground at y 78.
#pragma once

#include "kit/picture.h"

namespace assets::gorthavexZelborne {

struct Joint {
  double x = 0, y = 0;
};

// Directions are degrees: 0 points down, 90 forward (to the right), 180 up,
// -90 (or 270) back.
enum class Grip { None, Near, Far, Both };
enum class View { Side, Front, Back };
enum class Face { Calm, Shout, Pain, Dead };

struct Pose {
  Joint hip{18, 47};
  double torso = 176;  // hip to neck
  double headTilt = 0;  // added to the torso's direction
  Joint handNear{26, 40}, handFar{24, 41};
  Joint ankleNear{25, 76}, ankleFar{11, 76};
  // +1 bends knees forward and elbows down-back, -1 the other way.
  double kneeNear = 1, kneeFar = 1, elbowNear = -1, elbowFar = -1;
  Grip grip = Grip::Both;
  double sword = 160;  // the blade's direction from the hands
  View view = View::Side;
  Face face = Face::Calm;
  bool headless = false;
  bool spurt = false;  // blood from the neck
  double footNear = 0, footFar = 0;  // extra turn of each foot (toes down > 0)
  Joint looseGrip{-100, -100};  // with Grip::None, a dropped sword's grip here
  bool mirror = false;  // drawn facing left within the same picture
  bool pool = false;    // a pool of blood under the neck
  // Rolled into a ball: hip is then the ball's centre and torso the
  // direction of the middle of the back; hands, ankles and bends are
  // worked out from them (sword still gives the blade's direction).
  bool curl = false;
};

enum class Fighter { A, B };

// The fighter on a clear picture of width x 80 pixels, drawn `scale` times
// larger. Smooth edges for pictures matched to the menu palette; hard edges
// (then shrink with ShrinkByMajority) for fight pictures.
Picture DrawFighter(const Pose& pose, Fighter who, int width, int scale, bool smooth, int height = 80);

// A severed head turned by `turn` degrees, centred on a clear square picture
// of size x size pixels, drawn `scale` times larger.
Picture DrawSeveredHead(Fighter who, double turn, int size, int scale);

}  // namespace assets::gorthavexZelborne
