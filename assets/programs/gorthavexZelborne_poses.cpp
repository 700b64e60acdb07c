#include "gorthavexZelborne_poses.h"

#include <stdexcept>

namespace assets::gorthavexZelborne {

namespace {

// A fighter rolled into a ball on the ground, its back towards `back` and
// the blade pointing `sword`.
Pose Ball(double back, double sword) {
  Pose p;
  p.curl = true;
  p.hip = {20, 65};
  p.torso = back;
  p.sword = sword;
  return p;
}

// Poses face right; x grows forward, the ankles of a standing fighter are at
// y 76 and its soles at y 78. The body keeps to columns 0..39; wider
// pictures reach forward with the blade, a leg or a fallen body. Nothing
// rises above row 4, which the program's arena background does not repaint
// beside the left tree.
std::vector<NamedPose> MakePoses() {
  using G = Grip;
  using Vw = View;
  using F = Face;
  return {
      // Standing guard: sword held up and forward in both hands.
      {"debout", 40, {.hip = {18, 47}, .torso = 174, .handNear = {27, 41}, .ankleNear = {27, 76}, .ankleFar = {10, 76},
                      .sword = 152}},
      // The walk: a stride, the legs passing, the other stride.
      {"marche1", 40, {.hip = {19, 47}, .torso = 172, .handNear = {28, 41}, .ankleNear = {30, 76}, .ankleFar = {8, 75},
                       .sword = 150, .footFar = 25}},
      {"marche2", 40, {.hip = {19, 46}, .torso = 175, .handNear = {28, 40}, .ankleNear = {21, 76}, .ankleFar = {15, 70},
                       .kneeFar = 1, .sword = 152, .footFar = 10}},
      {"marche3", 40, {.hip = {18, 47}, .torso = 176, .handNear = {27, 41}, .ankleNear = {12, 75}, .ankleFar = {27, 76},
                       .sword = 154, .footNear = 25}},
      // Going down and the held crouch.
      {"assis1", 40, {.hip = {17, 57}, .torso = 166, .handNear = {28, 48}, .ankleNear = {28, 76}, .ankleFar = {9, 76},
                      .sword = 140}},
      {"assis2", 40, {.hip = {16, 63}, .torso = 158, .handNear = {29, 55}, .ankleNear = {29, 76}, .ankleFar = {7, 76},
                      .sword = 128}},
      // Idle: leaning on the planted sword, looking round with the blade on
      // the shoulder, a lazy twirl forward.
      {"attente1", 40, {.hip = {17, 47}, .torso = 179, .handNear = {28, 51}, .ankleNear = {24, 76}, .ankleFar = {12, 76},
                        .sword = 4}},
      {"attente2", 48, {.hip = {18, 47}, .torso = 178, .headTilt = -12, .handNear = {25, 32}, .handFar = {13, 46},
                        .ankleNear = {25, 76}, .ankleFar = {11, 76}, .elbowFar = 1, .grip = G::Near, .sword = 212}},
      {"attente3", 48, {.hip = {18, 47}, .torso = 176, .headTilt = 8, .handNear = {30, 38}, .handFar = {13, 46},
                        .ankleNear = {26, 76}, .ankleFar = {11, 76}, .elbowFar = 1, .grip = G::Near, .sword = 138}},
      // Jump: gathered legs, then the tuck at the top.
      {"saut1", 48, {.hip = {19, 44}, .torso = 170, .handNear = {28, 30}, .ankleNear = {27, 66}, .ankleFar = {12, 70},
                     .sword = 150, .footNear = 30, .footFar = 40}},
      {"saut2", 48, {.hip = {19, 38}, .torso = 164, .handNear = {28, 27}, .ankleNear = {26, 54}, .ankleFar = {13, 58},
                     .sword = 138, .footNear = 45, .footFar = 50}},
      // Guards: the blade across the face; the blade hanging before the body.
      {"protegeH", 48, {.hip = {18, 47}, .torso = 176, .handNear = {32, 28}, .ankleNear = {26, 76}, .ankleFar = {10, 76},
                        .sword = 210}},
      {"protegeD", 48, {.hip = {18, 47}, .torso = 174, .handNear = {31, 36}, .ankleNear = {27, 76}, .ankleFar = {10, 76},
                        .elbowNear = -1, .sword = 8}},
      // Neck chop: wound up over the back shoulder, then the sweep at the neck.
      {"cou2", 48, {.hip = {17, 48}, .torso = 184, .handNear = {14, 31}, .ankleNear = {27, 76}, .ankleFar = {9, 76},
                    .sword = 200}},
      {"cou3", 73, {.hip = {21, 50}, .torso = 160, .handNear = {41, 31}, .ankleNear = {36, 76}, .ankleFar = {5, 76},
                    .elbowNear = -1, .sword = 94, .face = F::Shout}},
      // Body chop: step in with the blade up, drawn back, the cut at the waist.
      {"devant1", 40, {.hip = {19, 47}, .torso = 174, .handNear = {22, 32}, .ankleNear = {29, 76}, .ankleFar = {10, 76},
                       .sword = 196}},
      {"devant2", 40, {.hip = {18, 48}, .torso = 180, .handNear = {13, 41}, .ankleNear = {28, 76}, .ankleFar = {9, 76},
                       .sword = 208}},
      {"devant3", 64, {.hip = {22, 50}, .torso = 158, .handNear = {37, 44}, .ankleNear = {36, 76}, .ankleFar = {6, 76},
                       .sword = 88, .face = F::Shout}},
      // Leg chop from the crouch: blade raised, then swept along the ground.
      {"genou1", 40, {.hip = {16, 63}, .torso = 164, .handNear = {21, 47}, .ankleNear = {28, 76}, .ankleFar = {7, 76},
                      .sword = 198}},
      {"genou3", 64, {.hip = {20, 64}, .torso = 142, .handNear = {36, 61}, .ankleNear = {36, 76}, .ankleFar = {4, 76},
                      .sword = 92, .face = F::Shout}},
      // Overhead chop: blade behind the head, overhead, brought down forward.
      {"front1", 48, {.hip = {18, 47}, .torso = 184, .handNear = {26, 14}, .ankleNear = {27, 76}, .ankleFar = {10, 76},
                      .elbowNear = 1, .sword = 262}},
      {"front2", 48, {.hip = {19, 47}, .torso = 176, .handNear = {22, 16}, .ankleNear = {28, 76}, .ankleFar = {10, 76},
                      .elbowNear = 1, .sword = 112}},
      {"front3", 64, {.hip = {21, 49}, .torso = 162, .handNear = {35, 20}, .ankleNear = {35, 76}, .ankleFar = {6, 76},
                      .sword = 80, .face = F::Shout}},
      // Spider spin: blade whirled over the head, back turned, low behind,
      // then the thrust at the waist.
      {"toile1", 48, {.hip = {20, 47}, .torso = 180, .handNear = {30, 15}, .handFar = {10, 15}, .ankleNear = {28, 76},
                      .ankleFar = {12, 76}, .elbowNear = 1, .elbowFar = -1, .grip = G::Near, .sword = 270,
                      .view = Vw::Front}},
      {"toile2", 48, {.hip = {20, 50}, .torso = 178, .handNear = {33, 44}, .handFar = {8, 36}, .ankleNear = {29, 76},
                      .ankleFar = {11, 76}, .elbowFar = 1, .grip = G::Near, .sword = 100, .view = Vw::Back}},
      {"toile3", 48, {.hip = {18, 55}, .torso = 164, .handNear = {10, 56}, .ankleNear = {30, 76}, .ankleFar = {6, 76},
                      .grip = G::Near, .sword = -60}},
      {"toile4", 64, {.hip = {20, 58}, .torso = 150, .handNear = {34, 45}, .ankleNear = {35, 76}, .ankleFar = {3, 76},
                      .grip = G::Near, .sword = 90, .face = F::Shout}},
      // Kick: knee drawn up, then the foot at the legs' row.
      {"pied1", 48, {.hip = {17, 47}, .torso = 186, .handNear = {13, 38}, .ankleNear = {28, 58}, .ankleFar = {13, 76},
                     .sword = 205, .footNear = 10}},
      {"pied2", 48, {.hip = {16, 48}, .torso = 196, .handNear = {11, 38}, .ankleNear = {42, 58}, .ankleFar = {12, 76},
                     .sword = 215, .face = F::Shout, .footNear = 75}},
      // Head butt: crouched forward, then the head thrown at the front column.
      {"tete1", 48, {.hip = {17, 50}, .torso = 160, .headTilt = 10, .handNear = {12, 44}, .ankleNear = {27, 76},
                     .ankleFar = {8, 76}, .sword = 215}},
      {"tete2", 40, {.hip = {18, 47}, .torso = 128, .headTilt = 15, .handNear = {13, 48}, .ankleNear = {30, 76},
                     .ankleFar = {5, 76}, .sword = 235, .face = F::Shout}},
      // Hit: doubled over; the hardest moment of the recoil.
      {"touche2", 40, {.hip = {17, 48}, .torso = 160, .headTilt = 20, .handNear = {25, 50}, .handFar = {22, 44},
                       .ankleNear = {25, 76}, .ankleFar = {10, 76}, .grip = G::Near, .sword = 60, .face = F::Pain}},
      {"touche1", 40, {.hip = {16, 48}, .torso = 196, .headTilt = -15, .handNear = {29, 42}, .handFar = {24, 42},
                       .ankleNear = {27, 72}, .ankleFar = {8, 76}, .grip = G::Near, .sword = 120, .face = F::Pain,
                       .footNear = 20}},
      // Fall: thrown backward, lying, sitting up.
      {"tombe1", 48, {.hip = {20, 54}, .torso = 218, .headTilt = -10, .handNear = {34, 40}, .handFar = {6, 44},
                      .ankleNear = {38, 64}, .ankleFar = {32, 70}, .elbowFar = 1, .grip = G::Near, .sword = 155,
                      .face = F::Pain}},
      {"tombe2", 64, {.hip = {30, 71}, .torso = 272, .headTilt = -6, .handNear = {22, 75}, .handFar = {2, 73},
                      .ankleNear = {59, 75}, .ankleFar = {50, 75}, .kneeNear = 1, .kneeFar = 1, .elbowFar = 1,
                      .grip = G::None, .sword = 92, .face = F::Pain, .footNear = -20, .footFar = 10,
                      .looseGrip = {27, 77.5}}},
      {"tombe3", 64, {.hip = {28, 71}, .torso = 218, .handNear = {36, 58}, .handFar = {13, 74}, .ankleNear = {50, 76},
                      .ankleFar = {46, 75}, .elbowFar = 1, .grip = G::Near, .sword = 125}},
      // Turning round: facing us, back turned, facing the other way.
      {"retourne1", 40, {.hip = {20, 47}, .torso = 180, .handNear = {27, 40}, .handFar = {13, 46}, .ankleNear = {25, 76},
                         .ankleFar = {15, 76}, .elbowFar = 1, .grip = G::Near, .sword = 172, .view = Vw::Front}},
      {"retourne2", 40, {.hip = {20, 47}, .torso = 180, .handNear = {27, 46}, .handFar = {12, 40}, .ankleNear = {25, 76},
                         .ankleFar = {15, 76}, .elbowNear = 1, .grip = G::Far, .sword = 188, .view = Vw::Back}},
      {"retourne3", 40, {.hip = {19, 47}, .torso = 176, .handNear = {27, 40}, .ankleNear = {26, 76}, .ankleFar = {11, 76},
                         .sword = 165, .mirror = true}},
      // Victory: proud on the planted blade, blade raised, blade held
      // overhead in both fists.
      {"vainqueur1", 40, {.hip = {17, 47}, .torso = 182, .headTilt = -8, .handNear = {27, 51}, .ankleNear = {26, 76},
                          .ankleFar = {9, 76}, .sword = 2}},
      {"vainqueur2", 48, {.hip = {18, 47}, .torso = 180, .headTilt = -10, .handNear = {23, 19}, .handFar = {12, 44},
                          .ankleNear = {27, 76}, .ankleFar = {9, 76}, .elbowNear = 1, .elbowFar = 1, .grip = G::Near,
                          .sword = 110, .face = F::Shout}},
      {"vainqueur3", 40, {.hip = {18, 47}, .torso = 180, .headTilt = -6, .handNear = {28, 12}, .handFar = {10, 12},
                          .ankleNear = {27, 76}, .ankleFar = {9, 76}, .elbowNear = 1, .elbowFar = -1, .grip = G::Near,
                          .sword = 270, .view = Vw::Front, .face = F::Shout}},
      // Beheaded: standing with the neck spurting, on the knees, pitching
      // forward, lying.
      {"decap1", 40, {.hip = {18, 47}, .torso = 178, .handNear = {24, 60}, .handFar = {14, 58}, .ankleNear = {26, 76},
                      .ankleFar = {11, 76}, .grip = G::Near, .sword = 30, .headless = true, .spurt = true}},
      {"decap2", 40, {.hip = {17, 62}, .torso = 172, .handNear = {25, 74}, .handFar = {12, 72}, .ankleNear = {12, 76},
                      .ankleFar = {4, 76}, .kneeNear = 1, .grip = G::Near, .sword = 85, .headless = true,
                      .spurt = true, .footNear = 90, .footFar = 90}},
      {"decap3", 48, {.hip = {18, 64}, .torso = 128, .handNear = {38, 74}, .handFar = {32, 73}, .ankleNear = {10, 76},
                      .ankleFar = {4, 76}, .grip = G::None, .sword = 92, .headless = true, .footNear = 90,
                      .footFar = 90, .looseGrip = {20, 77.5}}},
      {"decap4", 64, {.hip = {29, 72}, .torso = 91, .handNear = {58, 75}, .handFar = {53, 74}, .ankleNear = {1, 75},
                      .ankleFar = {3, 73}, .elbowNear = 1, .elbowFar = 1, .grip = G::None, .sword = 88,
                      .headless = true, .looseGrip = {14, 77.5}, .pool = true}},
      // Death by blows: on the knees, crumpled, kicked over, lying still.
      {"mort2", 48, {.hip = {14, 66}, .torso = 104, .headTilt = 25, .handNear = {38, 75}, .handFar = {34, 75},
                     .ankleNear = {1, 75}, .ankleFar = {4, 75}, .elbowNear = 1, .elbowFar = 1, .grip = G::None,
                     .sword = 90, .face = F::Dead, .footNear = 90, .footFar = 90, .looseGrip = {16, 77.5}}},
      {"mort3", 48, {.hip = {24, 60}, .torso = 248, .headTilt = 10, .handNear = {8, 52}, .handFar = {14, 46},
                     .ankleNear = {36, 46}, .ankleFar = {40, 54}, .kneeNear = -1, .kneeFar = -1, .grip = G::None,
                     .sword = 90, .face = F::Dead, .looseGrip = {30, 76}}},
      {"mort4", 64, {.hip = {31, 72}, .torso = 271, .headTilt = -10, .handNear = {26, 75}, .handFar = {3, 75},
                     .ankleNear = {60, 75}, .ankleFar = {58, 72}, .kneeNear = 1, .kneeFar = 1, .elbowFar = 1,
                     .grip = G::None, .sword = 86, .face = F::Dead, .footNear = -30, .footFar = -20,
                     .looseGrip = {36, 77.5}, .pool = true}},
      // Rolls: curled forward, the ball turning over, upside down, coming up.
      {"roulade1", 40, Ball(215, 120)},
      {"roulade2", 40, Ball(150, 60)},
      {"roulade3", 40, Ball(85, 95)},
      {"roulade5", 40, Ball(-30, 200)},
  };
}

}  // namespace

const std::vector<NamedPose>& FighterPoses() {
  static const std::vector<NamedPose> poses = MakePoses();
  return poses;
}

const NamedPose& FindPose(const std::string& name) {
  for (const NamedPose& p : FighterPoses())
    if (p.name == name) return p;
  throw std::out_of_range("no pose named " + name);
}

}  // namespace assets::gorthavexZelborne
