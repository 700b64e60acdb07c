/*
 * Draws a fighter from a Pose as capsules, discs and polygons on a canvas scale times larger than
 * the picture. DrawFighter builds a Body frame from the hip and torso angle, solves each arm and
 * leg as a two-bone limb with Solve, then paints back to front so nearer parts cover farther ones;
 * curled poses go to DrawCurled instead. Painter draws most parts as an ink pass one pixel wider,
 * then the colour. Mirroring happens only once the whole figure is drawn. DrawSeveredHead reuses
 * DrawHead on its own canvas.
 */
#include "gorthavexZelborne_fighter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "gorthavexZelborne_canvas.h"
#include "kit/draw.h"

namespace assets::gorthavexZelborne {

namespace {

struct V {
  double x = 0, y = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double k) { return {a.x * k, a.y * k}; }
V Lerp(V a, V b, double t) { return a + (b - a) * t; }
double Length(V a) { return std::hypot(a.x, a.y); }
// Angles turn from straight down: Dir(0) is (0, 1), Dir(90) is (1, 0) and Dir(180) is (0, -1), up
// the picture since y grows downward.
V Dir(double degrees) {
  const double r = degrees * std::numbers::pi / 180;
  return {std::sin(r), std::cos(r)};
}
V FromJoint(Joint j) { return {j.x, j.y}; }

// Body measures in picture pixels.
constexpr double kTorso = 19, kUpperArm = 10, kForearm = 9, kThigh = 15, kShin = 15;
// kHeadRise is the head centre's distance past the neck; kBlade runs from the guard to the tip.
constexpr double kHeadRise = 5.4, kHeadRadius = 4.6, kBlade = 24;

// Where the middle joint of a two-bone limb falls, and where its end lands
// (the target, or as far towards it as the limb reaches).
struct Limb {
  V root, middle, end;
};
// Places the middle joint by the law of cosines. For a leg with a = b = 15 and the target about
// 21.2 away, cosA is near 0.707, so the knee sits about 10.6 along the root-to-target line and
// 10.6 to its side.
Limb Solve(V root, V target, double a, double b, double bend) {
  V d = target - root;
  double len = Length(d);
  // A target on the root itself has no direction, so the limb points straight down.
  V u = len > 1e-6 ? d * (1 / len) : V{0, 1};
  // The clamp keeps acos defined and the limb never fully straight or folded; an unreachable
  // target leaves the end short of it, on the same line.
  len = std::clamp(len, std::fabs(a - b) + 0.05, a + b - 0.02);
  const double cosA = std::clamp((a * a + len * len - b * b) / (2 * a * len), -1.0, 1.0);
  const double angle = std::acos(cosA);
  // bend > 0 puts the joint on one side of the line, any other value, zero included, on the other.
  const V side = bend > 0 ? V{u.y, -u.x} : V{-u.y, u.x};
  return {root, root + u * (a * std::cos(angle)) + side * (a * std::sin(angle)), root + u * len};
}

// The colours of each fighter, by fight palette entry.
struct Colours {
  int skin, skinShade, cloth, clothShade, clothLight, boot, bootShade, bracer, hilt, belt;
};
// Both of B's cloth shades are kRoyal, so his far skirt flap stays the same blue as the near one.
constexpr Colours kColoursA{kSkin, kLeather, kRed, kCrimson, kRed, kLeather, kUmber, kLeather, kGold, kLeather};
constexpr Colours kColoursB{kSkin, kLeather, kRoyal, kRoyal, kSky, kStone, kUmber, kSteel, kStone, kGold};

// Draws shapes in picture pixels onto the enlarged canvas. Each part is
// drawn twice: a one-pixel-wider ink pass, then its colour, so parts keep a
// dark edge against those behind them.
class Painter {
 public:
  Painter(Picture& pic, double scale, bool smooth) : pic_(pic), s_(scale), smooth_(smooth) {}

  Rgba Colour(int index) const { return Fight(index); }
  Point P(V v) const { return {v.x * s_, v.y * s_}; }

  // With outline off only the colour is drawn, for detail lying inside a part that already has its
  // rim.
  void Capsule(V a, V b, double width, int colour, bool outline = true) {
    if (outline) Line(pic_, a.x * s_, a.y * s_, b.x * s_, b.y * s_, Colour(kInk), (width + 2) * s_);
    Line(pic_, a.x * s_, a.y * s_, b.x * s_, b.y * s_, Colour(colour), width * s_);
  }
  // Outline, BallOutline and ShapeOutline lay down ink alone, so a group of parts can be rimmed
  // first and filled after, joining without ink seams between them.
  void Outline(V a, V b, double width) {
    Line(pic_, a.x * s_, a.y * s_, b.x * s_, b.y * s_, Colour(kInk), (width + 2) * s_);
  }
  void Ball(V c, double r, int colour, bool outline = true) {
    if (outline) Disc(pic_, c.x * s_, c.y * s_, (r + 1) * s_, Colour(kInk));
    Disc(pic_, c.x * s_, c.y * s_, r * s_, Colour(colour));
  }
  void BallOutline(V c, double r) { Disc(pic_, c.x * s_, c.y * s_, (r + 1) * s_, Colour(kInk)); }
  void Shape(const std::vector<V>& points, int colour, bool outline = true) {
    std::vector<Point> p;
    for (V v : points) p.push_back(P(v));
    if (outline) Stroke(pic_, p, Colour(kInk), 2 * s_, true);
    Polygon(pic_, p, Colour(colour));
  }
  void ShapeOutline(const std::vector<V>& points) {
    std::vector<Point> p;
    for (V v : points) p.push_back(P(v));
    Stroke(pic_, p, Colour(kInk), 2 * s_, true);
    // The ink also fills the inside so no gap shows between the stroked rim and the later colour
    // fill.
    Polygon(pic_, p, Colour(kInk));
  }
  // A dot that survives shrinking: at least one whole picture pixel.
  void Dot(V c, int colour) {
    // A smooth canvas is antialiased, so a slightly smaller disc is used there.
    const double r = smooth_ ? 0.55 : 0.62;
    Disc(pic_, c.x * s_, c.y * s_, r * s_, Colour(colour));
  }

 private:
  Picture& pic_;
  double s_;
  bool smooth_;
};

// A head's own frame: f forward (the face's side), v down the face.
struct HeadFrame {
  V centre, up, fwd;
  // Positive f goes towards the face, positive v away from up, down the face; with up = (0, -1)
  // and fwd = (1, 0), At(2, 3) is centre + (2, 3).
  V At(double f, double v) const { return centre + fwd * f - up * v; }
};

// Gives steps + 1 points; angle a maps to f = r cos a, v = r sin a, so negative angles lie above
// the centre. A's side cap, from -35 to -215, runs from forward-above over the crown to behind.
std::vector<V> ArcPoints(const HeadFrame& h, double radius, double from, double to, int steps) {
  std::vector<V> points;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
    points.push_back(h.At(radius * std::cos(a), radius * std::sin(a)));
  }
  return points;
}

// Draws in layers: A's hair tail behind, then one ink rim round skull, jaw, nose and the hair or
// helmet cap, then their fills, then headband or helmet trim, and last the eyes and mouth unless
// seen from behind.
void DrawHead(Painter& p, const HeadFrame& h, Fighter who, View view, Face face) {
  const bool side = view == View::Side;
  // Behind the head: A's hair tail.
  if (who == Fighter::A) {
    const std::vector<V> tail = side ? std::vector<V>{h.At(-3.4, -0.8), h.At(-6.2, 2.6), h.At(-7.0, 6.6)}
                                     : std::vector<V>{h.At(0, -1), h.At(0.4, 4.5), h.At(0, 7.0)};
    // The tail is hidden behind the head in a front view.
    if (view != View::Front) {
      for (size_t i = 0; i + 1 < tail.size(); ++i) p.Outline(tail[i], tail[i + 1], 2.3);
      for (size_t i = 0; i + 1 < tail.size(); ++i) p.Capsule(tail[i], tail[i + 1], 2.3, kUmber, false);
    }
  }
  // Skull, jaw and nose outlined together, then filled.
  const V jaw = side ? h.At(1.5, 2.9) : h.At(0, 3.0);
  const V nose = h.At(4.5, 0.7);
  // Outlining these together before any fill lets the skull, jaw and nose join as one shape with a
  // single rim.
  p.BallOutline(h.centre, kHeadRadius);
  p.BallOutline(jaw, 2.9);
  if (side) p.BallOutline(nose, 1.0);
  std::vector<V> cap;
  if (who == Fighter::A) {
    cap = side ? ArcPoints(h, kHeadRadius + 0.5, -35, -215, 10) : ArcPoints(h, kHeadRadius + 0.5, -10, -170, 10);
    if (side) {
      cap.push_back(h.At(-1.6, 1.6));
      cap.push_back(h.At(0.8, -1.8));
      cap.push_back(h.At(3.4, -2.6));
    } else if (view == View::Front) {
      cap.push_back(h.At(-3.2, -1.6));
      cap.push_back(h.At(0, -2.8));
      cap.push_back(h.At(3.2, -1.6));
    }
    // From behind the whole head is hair, overriding the cap built above.
    if (view == View::Back) cap = ArcPoints(h, kHeadRadius + 0.5, 0, 360, 16);
  } else {
    cap = side ? ArcPoints(h, kHeadRadius + 0.6, -5, -190, 10) : ArcPoints(h, kHeadRadius + 0.6, 5, -185, 10);
    if (side) {
      cap.push_back(h.At(-5.2, 3.2));
      cap.push_back(h.At(-2.6, 3.0));
      cap.push_back(h.At(-1.2, -0.6));
      cap.push_back(h.At(4.8, -0.7));
    } else if (view == View::Front) {
      cap.push_back(h.At(-4.6, 2.6));
      cap.push_back(h.At(-2.8, -0.8));
      cap.push_back(h.At(2.8, -0.8));
      cap.push_back(h.At(4.6, 2.6));
    } else {
      // Any view other than side or front, for B, is a whole-head helmet.
      cap = ArcPoints(h, kHeadRadius + 0.6, 0, 360, 16);
    }
  }
  p.ShapeOutline(cap);
  p.Ball(h.centre, kHeadRadius, kSkin, false);
  p.Ball(jaw, 2.9, kSkin, false);
  if (side) p.Ball(nose, 1.0, kSkin, false);
  // Cheek in shadow below and behind.
  if (side) p.Capsule(h.At(-2.2, 2.2), h.At(0.2, 3.8), 1.2, kLeather, false);
  // The cap is filled after the skin so hair or helmet covers the skull's top.
  p.Shape(cap, who == Fighter::A ? kUmber : kSteel, false);
  if (who == Fighter::B) {
    // Helmet: shaded rim, nose guard and a plume.
    if (side) {
      p.Capsule(h.At(4.6, -0.9), h.At(-4.6, -0.2), 0.9, kStone, false);
      p.Capsule(h.At(4.5, -1.0), h.At(4.8, 1.8), 1.1, kSteel);
    } else if (view == View::Front) {
      p.Capsule(h.At(-4.4, -0.9), h.At(4.4, -0.9), 0.9, kStone, false);
      p.Capsule(h.At(0, -1.0), h.At(0, 1.6), 1.1, kSteel);
    }
    const std::vector<V> plume = side ? std::vector<V>{h.At(0.5, -5.4), h.At(-3.5, -6.6), h.At(-7.6, -4.2)}
                                      : std::vector<V>{h.At(0, -5.6), h.At(0, -7.6)};
    for (size_t i = 0; i + 1 < plume.size(); ++i) p.Outline(plume[i], plume[i + 1], 2.4);
    for (size_t i = 0; i + 1 < plume.size(); ++i) p.Capsule(plume[i], plume[i + 1], 2.4, kRoyal, false);
    if (side) p.Capsule(h.At(0.2, -5.6), h.At(-3.4, -6.8), 0.8, kSky, false);
  } else {
    // Headband and its knot.
    if (side) {
      p.Capsule(h.At(3.9, -1.9), h.At(-4.7, -1.2), 1.3, kRed, false);
      p.Capsule(h.At(-4.8, -1.2), h.At(-7.3, 0.6), 1.1, kRed);
    } else if (view == View::Front) {
      p.Capsule(h.At(-4.5, -1.8), h.At(4.5, -1.8), 1.3, kRed, false);
    } else {
      p.Capsule(h.At(-4.8, -1.6), h.At(4.8, -1.6), 1.3, kRed, false);
      p.Capsule(h.At(0, -1.4), h.At(1.5, 3.0), 1.1, kRed, false);
    }
  }
  // Face.
  if (view == View::Back) return;
  // A profile shows one eye forward of the centre; other views show two, placed evenly either
  // side.
  const std::vector<V> eyes = side ? std::vector<V>{h.At(2.3, -0.2)} : std::vector<V>{h.At(-1.7, -0.2), h.At(1.7, -0.2)};
  for (V e : eyes) {
    // Dead or pained eyes are short dashes along fwd instead of dots.
    if (face == Face::Dead || face == Face::Pain) {
      p.Capsule(e - h.fwd * 0.6, e + h.fwd * 0.6, 0.5, kInk, false);
    } else {
      p.Dot(e, kInk);
    }
  }
  // A shout or pain adds a mouth dot below the nose.
  if (face == Face::Shout || face == Face::Pain) p.Dot(side ? h.At(3.4, 2.7) : h.At(0, 2.9), kInk);
}

// grip is the hand's position; the blade runs from it along direction in Dir's convention, with n
// across the blade.
void DrawSword(Painter& p, V grip, double direction, int hilt) {
  const V d = Dir(direction);
  const V n{-d.y, d.x};
  const V guard = grip + d * 2.4;
  const V tip = guard + d * kBlade;
  // The blade is 2.5 wide at the guard, narrows to 2.0 where the point begins 2.2 before the tip,
  // and ends at the tip.
  const std::vector<V> blade{guard + n * 1.25, tip - d * 2.2 + n * 1.0, tip, tip - d * 2.2 - n * 1.0, guard - n * 1.25};
  p.Shape(blade, kSteel);
  // The edge on one side in shadow, a glint near the guard.
  p.Capsule(guard - n * 0.7, tip - d * 2.0 - n * 0.5, 0.7, kStone, false);
  p.Capsule(guard + d * 1.5 + n * 0.45, guard + d * 5.5 + n * 0.45, 0.5, kWhite, false);
  // The handle runs 2.6 behind the hand to the guard, with the crossguard 6.8 across and the
  // pommel 3.4 behind the hand.
  p.Capsule(grip - d * 2.6, guard, 1.9, kLeather);
  p.Capsule(guard - n * 3.4, guard + n * 3.4, 1.5, hilt);
  p.Ball(grip - d * 3.4, 1.3, hilt);
}

struct Body {
  // t is the unit direction from hip to neck and fwd its perpendicular towards the face; the Near
  // and Far points are the joints on each side of the body.
  V hip, neck, shoulderNear, shoulderFar, hipNear, hipFar, t, fwd;
};

// footTurn swings the foot back from square to the shin; the far side takes the shaded skin and
// boot colours.
void DrawLeg(Painter& p, const Limb& leg, const Colours& c, bool far, double footTurn) {
  const int skin = far ? c.skinShade : c.skin;
  const int boot = far ? c.bootShade : c.boot;
  const V shin = leg.end - leg.middle;
  const double len = Length(shin);
  const V u = len > 1e-6 ? shin * (1 / len) : V{0, 1};
  // The foot points forward across the shin, turned by footTurn.
  const double shinAngle = std::atan2(u.x, u.y) * 180 / std::numbers::pi;
  // With the shin straight down, shinAngle is 0 and footTurn 0 gives Dir(90), a foot pointing
  // along +x.
  const V f = Dir(shinAngle + 90 - footTurn);
  // The heel sits 1.0 behind the ankle and the toe 3.9 ahead, both about a pixel further along the
  // shin.
  const V heel = leg.end + u * 0.9 - f * 1.0, toe = leg.end + u * 1.0 + f * 3.9;
  // The boot covers the shin from 42% of the way between knee and ankle down.
  const V bootTop = Lerp(leg.middle, leg.end, 0.42);
  // All four rims before any fill, so thigh, shin, boot and foot meet without ink lines between
  // them.
  p.Outline(leg.root, leg.middle, 5.8);
  p.Outline(leg.middle, leg.end, 4.4);
  p.Outline(bootTop, leg.end, 4.9);
  p.Outline(heel, toe, 3.0);
  p.Capsule(leg.root, leg.middle, 5.8, skin, false);
  p.Capsule(leg.middle, leg.end, 4.4, skin, false);
  p.Capsule(bootTop, leg.end, 4.9, boot, false);
  p.Capsule(heel, toe, 3.0, boot, false);
  const V n{-u.y, u.x};
  // A darker band across the shin marks the boot's top.
  p.Capsule(bootTop - n * 2.3, bootTop + n * 2.3, 0.9, c.bootShade, false);
}

void DrawArm(Painter& p, const Limb& arm, const Colours& c, bool far, Fighter who) {
  const int skin = far ? c.skinShade : c.skin;
  p.Ball(arm.root, 2.8, skin);
  // As in DrawLeg, both bones are rimmed before either is filled.
  p.Outline(arm.root, arm.middle, 4.4);
  p.Outline(arm.middle, arm.end, 3.8);
  p.Capsule(arm.root, arm.middle, 4.4, skin, false);
  p.Capsule(arm.middle, arm.end, 3.8, skin, false);
  // B's sleeve covers the upper 45% of the upper arm.
  if (who == Fighter::B) p.Capsule(arm.root, Lerp(arm.root, arm.middle, 0.45), 4.6, far ? kRoyal : c.cloth);
  const V cuff = Lerp(arm.middle, arm.end, 0.45);
  // The far bracer takes a darker colour: umber for leather, stone for anything else.
  const int bracer = !far ? c.bracer : (c.bracer == kLeather ? kUmber : kStone);
  p.Capsule(cuff, Lerp(arm.middle, arm.end, 0.9), 4.0, bracer);
}

void DrawFist(Painter& p, V hand, const Colours& c, bool far) { p.Ball(hand, 2.0, far ? c.skinShade : c.skin); }

// The torso as a side-view outline: back and front edges from hip to neck.
std::vector<V> TorsoShape(const Body& b, View view) {
  struct Row {
    double at, back, front;
  };
  // Each row gives a fraction of the way from hip to neck and the half-widths behind and in front;
  // 1.05 reaches slightly past the neck.
  const std::vector<Row> side{{0, 3.5, 3.1}, {0.3, 3.2, 3.3}, {0.68, 4.3, 5.2}, {0.9, 4.2, 3.8}, {1.05, 2.0, 2.0}};
  const std::vector<Row> front{{0, 4.6, 4.6}, {0.3, 4.4, 4.4}, {0.68, 6.3, 6.3}, {0.9, 7.0, 7.0}, {1.05, 2.2, 2.2}};
  // Any view but Side takes the wider, symmetric front rows.
  const auto& rows = view == View::Side ? side : front;
  std::vector<V> points;
  // The points climb the back edge from hip to neck, then return down the front edge, closing one
  // polygon.
  for (const Row& r : rows) points.push_back(Lerp(b.hip, b.neck, r.at) - b.fwd * r.back);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) points.push_back(Lerp(b.hip, b.neck, it->at) + b.fwd * it->front);
  return points;
}

// Kilt or tunic skirt: a waist band and a flap over each thigh.
void DrawSkirt(Painter& p, const Body& b, const Limb& legNear, const Limb& legFar, const Colours& c, Fighter who,
               View view) {
  // A's flaps reach half the thigh, B's 62% of it.
  const double reach = who == Fighter::A ? 0.5 : 0.62;
  const double waistUp = 3.4;
  auto flap = [&](const Limb& leg) {
    const V u = (leg.middle - leg.root) * (1 / Length(leg.middle - leg.root));
    const V n{-u.y, u.x};
    const V low = Lerp(leg.root, leg.middle, reach);
    // Each flap starts 1.5 above the hip joint, widens from 6.8 to 7.2 across, and its second and
    // third points are the lower corners the hem joins.
    return std::vector<V>{leg.root - u * 1.5 + n * 3.4, low + n * 3.6, low - n * 3.6, leg.root - u * 1.5 - n * 3.4};
  };
  const double half = view == View::Side ? 3.7 : 4.9;
  // The waist band runs from 3.4 above the hip to 1.5 below it.
  const std::vector<V> band{b.hip + b.t * waistUp - b.fwd * half, b.hip + b.t * waistUp + b.fwd * half,
                            b.hip - b.t * 1.5 + b.fwd * half, b.hip - b.t * 1.5 - b.fwd * half};
  const auto farFlap = flap(legFar), nearFlap = flap(legNear);
  // Rims of band and both flaps go down before any fill, so they merge into one garment with one
  // outline.
  p.ShapeOutline(band);
  p.ShapeOutline(farFlap);
  p.ShapeOutline(nearFlap);
  p.Shape(band, c.cloth, false);
  p.Shape(farFlap, c.clothShade == c.cloth ? c.cloth : c.clothShade, false);
  p.Shape(nearFlap, c.cloth, false);
  // Hem stripes and the belt.
  auto hem = [&](const std::vector<V>& f, int colour) { p.Capsule(Lerp(f[1], f[2], 0.1), Lerp(f[1], f[2], 0.9), 0.8, colour, false); };
  // Only the near flap gets a hem stripe.
  if (who == Fighter::B) {
    hem(nearFlap, kSky);
  } else {
    hem(nearFlap, kCrimson);
  }
  p.Capsule(b.hip + b.t * 2.8 - b.fwd * half, b.hip + b.t * 2.8 + b.fwd * half, 1.5, c.belt, false);
  // The buckle sits at the front edge in a side view and at the middle otherwise.
  p.Ball(b.hip + b.t * 2.8 + b.fwd * (view == View::Side ? half - 0.4 : 0), 0.9, kGold, false);
}

void DrawTorso(Painter& p, const Body& b, const Colours& c, Fighter who, View view) {
  const auto shape = TorsoShape(b, view);
  // A's torso is bare skin, B's is his cloth.
  const int base = who == Fighter::A ? c.skin : c.cloth;
  p.Shape(shape, base);
  if (view == View::Side) {
    // The back in shadow, and the chest's lower edge.
    std::vector<V> back;
    // A shadow strip between 1.6 and 3.2 behind the axis, widening to 3.9 above the middle.
    for (double at : {0.0, 0.3, 0.68, 0.9}) back.push_back(Lerp(b.hip, b.neck, at) - b.fwd * (at > 0.5 ? 3.9 : 3.2));
    for (double at : {0.9, 0.68, 0.3, 0.0}) back.push_back(Lerp(b.hip, b.neck, at) - b.fwd * 1.6);
    p.Shape(back, who == Fighter::A ? c.skinShade : kRoyal, false);
    if (who == Fighter::A) {
      p.Capsule(Lerp(b.hip, b.neck, 0.55) + b.fwd * 1.0, Lerp(b.hip, b.neck, 0.56) + b.fwd * 4.0, 0.7, kLeather, false);
    } else {
      p.Capsule(Lerp(b.hip, b.neck, 0.25) + b.fwd * 2.2, Lerp(b.hip, b.neck, 0.85) + b.fwd * 2.4, 1.2, kSky, false);
      p.Capsule(Lerp(b.hip, b.neck, 0.93) - b.fwd * 2.4, Lerp(b.hip, b.neck, 0.93) + b.fwd * 2.6, 1.0, kGold, false);
    }
  } else if (view == View::Front) {
    if (who == Fighter::A) {
      p.Capsule(Lerp(b.hip, b.neck, 0.56) - b.fwd * 3.6, Lerp(b.hip, b.neck, 0.56) - b.fwd * 0.6, 0.7, kLeather, false);
      p.Capsule(Lerp(b.hip, b.neck, 0.56) + b.fwd * 0.6, Lerp(b.hip, b.neck, 0.56) + b.fwd * 3.6, 0.7, kLeather, false);
      p.Capsule(Lerp(b.hip, b.neck, 0.15), Lerp(b.hip, b.neck, 0.45), 0.6, kLeather, false);
    } else {
      p.Capsule(Lerp(b.hip, b.neck, 0.2), Lerp(b.hip, b.neck, 0.9), 1.6, kSky, false);
    }
  } else {
    p.Capsule(Lerp(b.hip, b.neck, 0.1), Lerp(b.hip, b.neck, 0.85), 0.7, who == Fighter::A ? kLeather : kInk, false);
  }
}

// A fighter rolled into a ball: the spine bent round the centre, knees to
// the chest, the head tucked, arms round the shins.
void DrawCurled(Painter& p, const Pose& pose, Fighter who, const Colours& c) {
  // The pose's hip point is the ball's centre; pose.torso sets which way the back faces.
  const V centre = FromJoint(pose.hip);
  const double back = pose.torso;
  auto at = [&](double degrees, double radius) { return centre + Dir(degrees) * radius; };
  std::vector<V> spine;
  // Eleven points on a circle of radius 6.6, from back + 95 to back - 55 degrees; the first is the
  // hip, the last the neck.
  for (double a = back + 95; a >= back - 55; a -= 15) spine.push_back(at(a, 6.6));
  const V hip = spine.front(), neck = spine.back();
  // Knee and ankle are placed on circles round the centre, so the leg is not solved as a limb.
  const V knee = at(back - 150, 6.5), ankle = at(back + 150, 7.5);
  const V shoulder = at(back - 40, 7.5);
  const Limb armFar = Solve(shoulder, at(back - 175, 3.5), kUpperArm, kForearm, 1);
  const Limb armNear = Solve(shoulder, at(back - 165, 5.0), kUpperArm, kForearm, 1);
  const Limb leg{hip, knee, ankle};
  // The far leg is the near leg shifted 0.6 to 0.8 along Dir(back).
  const Limb farLeg{hip - Dir(back) * 0.8, knee - Dir(back) * 0.8, ankle - Dir(back) * 0.6};

  DrawArm(p, armFar, c, true, who);
  DrawLeg(p, farLeg, c, true, 40);
  // A shaded ball under the spine fills the gap between spine, knees and shins.
  p.Ball(centre, 5.5, c.clothShade);
  // The thick spine is rimmed segment by segment before any fill, so it reads as one curved body.
  for (size_t i = 0; i + 1 < spine.size(); ++i) p.Outline(spine[i], spine[i + 1], 9.6);
  for (size_t i = 0; i + 1 < spine.size(); ++i)
    p.Capsule(spine[i], spine[i + 1], 9.6, who == Fighter::A ? c.skin : c.cloth, false);
  // The back's outer edge in shadow, the seat in the kilt's colour.
  std::vector<V> rim;
  // The rim runs at radius 10, along the body's outer edge.
  for (double a = back + 85; a >= back - 45; a -= 15) rim.push_back(at(a, 10.0));
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    p.Capsule(rim[i], rim[i + 1], 1.3, who == Fighter::A ? c.skinShade : kRoyal, false);
  p.Ball(hip, 4.2, c.cloth);
  p.Capsule(at(back + 60, 6.4), at(back + 60, 10.6), 1.4, c.belt, false);
  DrawLeg(p, leg, c, false, 40);
  const V headUp = Dir(back - 120);
  // The head sits at radius 9 round the centre and is always drawn in profile.
  HeadFrame h{at(back - 88, 9.0), headUp, {-headUp.y, headUp.x}};
  p.Capsule(neck, h.centre, 3.0, c.skin);
  DrawHead(p, h, who, View::Side, pose.face);
  DrawArm(p, armNear, c, false, who);
  // The sword goes under the fist so the hand covers the handle.
  DrawSword(p, armNear.end, pose.sword, c.hilt);
  DrawFist(p, armNear.end, c, false);
}

}  // namespace

// The canvas is width by height picture pixels times scale; smooth turns on antialiasing for both
// the canvas and Painter's dot size.
Picture DrawFighter(const Pose& pose, Fighter who, int width, int scale, bool smooth, int height) {
  Picture pic(width * scale, height * scale);
  pic.antialias = smooth;
  Painter p(pic, scale, smooth);
  const Colours& c = who == Fighter::A ? kColoursA : kColoursB;
  if (pose.curl) {
    DrawCurled(p, pose, who, c);
    // The curled figure is mirrored the same way as a standing one.
    return pose.mirror ? Mirrored(pic) : pic;
  }

  Body b;
  b.hip = FromJoint(pose.hip);
  b.t = Dir(pose.torso);
  // fwd is t turned a quarter: an upright torso, t = (0, -1), faces +x.
  b.fwd = {-b.t.y, b.t.x};
  b.neck = b.hip + b.t * kTorso;
  // The shoulders sit 2.6 below the neck.
  const V shoulder = b.hip + b.t * (kTorso - 2.6);
  // A profile shows the shoulders and hips nearly on the axis; other views spread them to each
  // side.
  const double shoulderSpread = pose.view == View::Side ? 0.8 : 4.6;
  const double hipSpread = pose.view == View::Side ? 0.7 : 2.6;
  b.shoulderNear = shoulder + b.fwd * shoulderSpread;
  b.shoulderFar = shoulder - b.fwd * shoulderSpread;
  b.hipNear = b.hip + b.fwd * hipSpread;
  b.hipFar = b.hip - b.fwd * (hipSpread + (pose.view == View::Side ? 0.3 : 0));

  const V swordDir = Dir(pose.sword);
  V handFarTarget = FromJoint(pose.handFar);
  // With both hands on the sword, the far hand goes 2.6 behind the near one along the blade,
  // ignoring handFar.
  if (pose.grip == Grip::Both) handFarTarget = FromJoint(pose.handNear) - swordDir * 2.6;
  const Limb armNear = Solve(b.shoulderNear, FromJoint(pose.handNear), kUpperArm, kForearm, pose.elbowNear);
  const Limb armFar = Solve(b.shoulderFar, handFarTarget, kUpperArm, kForearm, pose.elbowFar);
  const Limb legNear = Solve(b.hipNear, FromJoint(pose.ankleNear), kThigh, kShin, pose.kneeNear);
  const Limb legFar = Solve(b.hipFar, FromJoint(pose.ankleFar), kThigh, kShin, pose.kneeFar);

  if (pose.pool) {
    // The pool is centred kTorso + 3 along the torso's horizontal component from the hip, on the
    // fixed row 77.4.
    const double x = pose.hip.x + Dir(pose.torso).x * (kTorso + 3);
    Ellipse(pic, x * scale, 77.4 * scale, 9 * scale, 1.6 * scale, p.Colour(kCrimson));
    Ellipse(pic, (x + 1) * scale, 77.2 * scale, 5 * scale, 0.9 * scale, p.Colour(kRed));
  }
  // A loose sword is drawn first, behind the whole figure, and only when looseGrip.x is above -50.
  if (pose.grip == Grip::None && pose.looseGrip.x > -50) DrawSword(p, FromJoint(pose.looseGrip), pose.sword, c.hilt);
  // Back to front: far arm (and a sword it holds alone), far leg, torso,
  // near leg, skirt, head, near arm with the sword, fist.
  DrawArm(p, armFar, c, true, who);
  // A sword in the far hand goes under the far fist and behind the body.
  if (pose.grip == Grip::Far) DrawSword(p, armFar.end, pose.sword, c.hilt);
  DrawFist(p, armFar.end, c, true);
  DrawLeg(p, legFar, c, true, pose.footFar);
  DrawTorso(p, b, c, who, pose.view);
  DrawLeg(p, legNear, c, false, pose.footNear);
  DrawSkirt(p, b, legNear, legFar, c, who, pose.view);

  const V headUp = Dir(pose.torso + pose.headTilt);
  HeadFrame h{b.neck + headUp * kHeadRise, headUp, {-headUp.y, headUp.x}};
  // A headless body shows a bloody stump at the neck and, with spurt, drops flung up and towards
  // the back.
  if (pose.headless) {
    p.Ball(b.neck - b.t * 0.3, 2.2, kCrimson);
    p.Ball(b.neck + b.t * 0.2, 1.2, kRed, false);
    if (pose.spurt) {
      const V up = b.t;
      const V back = b.fwd * -1;
      for (auto [along, aside, r] : {std::tuple{3.0, 0.6, 1.1}, {5.6, 1.6, 0.9}, {8.0, 3.0, 0.8}, {4.6, -1.2, 0.7},
                                     {10.2, 4.6, 0.7}}) {
        p.Ball(b.neck + up * along + back * aside, r, kRed, false);
      }
      p.Capsule(b.neck + up * 0.5, b.neck + up * 5.0 + back * 1.0, 1.4, kRed, false);
    }
  } else {
    // The neck starts 1 below the neck point so it tucks under the torso's top.
    p.Capsule(b.neck - b.t * 1.0, h.centre, 3.0, c.skin);
    DrawHead(p, h, who, pose.view, pose.face);
  }

  DrawArm(p, armNear, c, false, who);
  // The near hand's sword, and a two-handed one, are drawn over the whole body; the near fist
  // comes last so it covers the handle.
  if (pose.grip == Grip::Near || pose.grip == Grip::Both) DrawSword(p, armNear.end, pose.sword, c.hilt);
  DrawFist(p, armNear.end, c, false);
  // Pose coordinates describe the unmirrored figure; mirroring flips the finished canvas.
  return pose.mirror ? Mirrored(pic) : pic;
}

Picture DrawSeveredHead(Fighter who, double turn, int size, int scale) {
  Picture pic(size * scale, size * scale);
  pic.antialias = false;
  Painter p(pic, scale, false);
  // turn 0 gives an upright head; larger values roll it round.
  const V up = Dir(180 + turn);
  const double mid = size / 2.0;
  // The head sits 0.8 below the canvas centre, against up, leaving room for its crown.
  HeadFrame h{V{mid, mid} - up * 0.8, up, {-up.y, up.x}};
  // The cut neck below the jaw, then the head over it.
  p.Ball(h.At(-0.6, 4.6), 2.0, kCrimson);
  p.Ball(h.At(-0.6, 4.9), 1.0, kRed, false);
  DrawHead(p, h, who, View::Side, Face::Dead);
  return pic;
}

}  // namespace assets::gorthavexZelborne
