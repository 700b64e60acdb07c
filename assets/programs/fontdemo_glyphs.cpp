/*
 * Maps byte codes to pen drawings of glyphs, using pen coordinates in which y grows downward, so
 * the ascender at 6 sits above the baseline at 22. Two lookup tables are built once on first use:
 * the main strokes of each glyph, and a smaller set of hairlines for some capitals. Each stroke is
 * a polyline of points. Most strokes come from helpers that combine the shared metrics with the
 * lozenge offsets dx and dy. For example, Stem(2, kCap, kBase) yields (0.7, 6.5), (2, 8), (2, 22),
 * (3.3, 23.5). GlyphWriting joins both tables into one Writing, and the strip builder shifts it
 * right and rejects codes that have no strokes.
 */
#include "fontdemo_glyphs.h"

#include <map>
#include <numbers>

namespace assets::fontdemo {

namespace {

// Vertical metrics, as pen positions (the ink reaches about two pixels
// beyond them): ascender, capital and figure tops, the x-height, the
// baseline and the descender.
constexpr double kAsc = 6;
// Capitals rise 14 units above the baseline.
constexpr double kCap = 8;
// Figures start lower than capitals, 12 units above the baseline.
constexpr double kFig = 10;
// Small letters have a body 7.5 units tall, from here down to the baseline.
constexpr double kX = 14.5;
// Most feet end at kBase + dy = 23.5, a lozenge below this line.
constexpr double kBase = 22;
// Descenders drop 6.5 units below the baseline; p, q, g, j and y end at or just above this line.
constexpr double kDesc = 28.5;
// A lozenge: the short stroke across the nib that makes heads and feet.
constexpr double dx = 1.3, dy = 1.5;
// Stem positions of the small letters (m and w set theirs closer).
constexpr double kL1 = 2, kL2 = 9, kMid = (kL1 + kL2) / 2;
// The small-letter stems are 7 units apart (kMid = 5.5 centres o), while m and w space their three
// stems 6.5 apart at 2, 8.5 and 15 to stay narrower.
constexpr double kM2 = 8.5, kM3 = 15;

using S = PenStroke;

// A stem with a lozenge head and foot, the unit of the hand.
S Stem(double x, double top, double bottom) { return {{x - dx, top - dy}, {x, top}, {x, bottom}, {x + dx, bottom + dy}}; }
// A stem with a head that runs straight into the descender.
S Descender(double x, double top) { return {{x - dx, top - dy}, {x, top}, {x, kDesc}}; }
// A lozenge dot whose top-left is near (x, y).
S Dot(double x, double y) { return {{x, y}, {x + dx, y + dy}}; }
// The broken bow of a round capital (C, E, G): from the top right round the
// left side at x to the bottom right.
S Round(double x, double right) {
  // Traced with x = 2 and right = 13: the bow starts at (12.5, 9.5), rises to (11.5, 6.5), crosses
  // the top to (5, 6.5), and runs down the left side from (2, 9) to (2, 21). It then turns along
  // the bottom through (5, 23.5) and (11.5, 23.5), ending at (13, 22). C, E and G all call it with
  // these values.
  return {{right - 0.5, kCap + 1.5}, {right - 1.5, kCap - dy}, {x + 3, kCap - dy}, {x, kCap + 1},
          {x, kBase - 1},           {x + 3, kBase + dy},      {right - 1.5, kBase + dy}, {right, kBase}};
}
// A closed ring round (x, y).
S Ring(double x, double y, double r) {
  // The arc spans a full turn from angle 0 to 2π around (x, y), with the same radius in both
  // directions.
  S ring = Arc(x, y, r, r, 0, 2 * std::numbers::pi, 16);
  // Repeating the first point closes the ring, so its last segment returns to where it began.
  ring.push_back(ring.front());
  return ring;
}
// The thin line beside a capital's left stem at x.
S Double(double x) { return {{x - 1, kCap - 1}, {x - 4, kCap + 2}, {x - 4, kBase - 1.5}, {x - 1, kBase + 1}}; }
// The thorn that breaks the left side of a round capital at mid height.
S Spike(double x) { return {{x - 1.8, 14}, {x, 15.5}}; }

// Holds each glyph's main strokes, keyed by byte code. Besides printable ASCII it has two entries
// keyed by values above 127. A code missing from this table gives a Writing with no strokes, which
// the strip builder reports as an error.
const std::map<unsigned char, std::vector<S>>& Alphabet() {
  // Built once on the first call, as a function-local static. In the initializer list, a repeated
  // key would keep only its first entry, because std::map does not overwrite on insert.
  static const std::map<unsigned char, std::vector<S>> alphabet = {
      // Capitals.
      {'A', {{{0.8, kBase + dy}, {2.2, kBase}, {4.2, kCap + 3.5}, {7.5, kCap - dy - 0.5}},
             {{7.5, kCap - dy - 0.5}, {12, kCap}, {12, kBase}, {12 + dx, kBase + dy}},
             {{3.8, 16.5}, {12, 16.5}}}},
      {'B', {Stem(2, kCap, kBase),
             {{2, kCap - dy}, {9.5, kCap - dy}, {11, kCap}, {11, 13}, {9.5, 14.5}, {2, 14.8}},
             {{2, 14.8}, {10.5, 14.8}, {12.3, 16.3}, {12.3, kBase}, {11, kBase + dy}, {2, kBase + dy}}}},
      {'C', {Round(2, 13), Spike(2)}},
      {'D', {Stem(2, kCap, kBase),
             {{2, kCap - dy}, {9, kCap - dy}, {12.5, kCap + 2}, {12.5, kBase - 2}, {9, kBase + dy}, {2, kBase + dy}}}},
      {'E', {Round(2, 13), Spike(2), {{2, 15}, {9.5, 15}}, {{9.5, 13.3}, {9.5, 15.5}}}},
      {'F', {{{3.5, kCap - dy}, {3.5, kBase}, {3.5 + dx, kBase + dy}},
             {{1, kCap - dy + 0.5}, {2.5, kCap - dy}, {12, kCap - dy}, {12.5, kCap + 0.5}},
             {{3.5, 15}, {10, 15}}}},
      {'G', {Round(2, 13), Spike(2), {{13, 15.5}, {13, kBase + dy}}, {{8.5, 15.5}, {13, 15.5}}}},
      {'H', {Stem(2, kCap, kBase), Stem(11, kCap, kBase), {{2, 15}, {11, 15}}}},
      {'I', {Stem(4.5, kCap, kBase), {{1, kCap - dy}, {8, kCap - dy}}, {{1, kBase + dy}, {8, kBase + dy}}}},
      {'J', {{{8 - dx, kCap - dy}, {8, kCap}, {8, kBase}, {8 - dx, kBase + dy}, {2.5, kBase + dy}, {1, kBase}},
             {{3, kCap - dy}, {8, kCap - dy}}}},
      {'K', {Stem(2, kCap, kBase), {{2, 16.5}, {11, kCap - dy}}, {{5, 14.5}, {11, kBase}, {11 + dx, kBase + dy}}}},
      {'L', {{{3.5 - dx, kCap - dy}, {3.5, kCap}, {3.5, kBase + dy}}, {{3.5, kBase + dy}, {11, kBase + dy}, {12, kBase}}}},
      {'M', {Stem(2, kCap, kBase),
             {{2, kCap + 1.5}, {8.5 - dx, kCap - dy}, {8.5, kCap}, {8.5, kBase}, {8.5 + dx, kBase + dy}},
             {{8.5, kCap + 1.5}, {15 - dx, kCap - dy}, {15, kCap}, {15, kBase}, {15 + dx, kBase + dy}}}},
      {'N', {Stem(2, kCap, kBase), {{2, kCap - dy}, {11, kBase + dy}}, {{11, kCap - dy}, {11, kBase + dy}}}},
      {'O', {{{7, kCap - dy}, {2, kCap + 1.5}, {2, kBase - 1.5}, {7, kBase + dy}},
             {{7, kCap - dy}, {12, kCap + 1.5}, {12, kBase - 1.5}, {7, kBase + dy}}, Spike(2)}},
      {'P', {Stem(2, kCap, kBase),
             {{2, kCap - dy}, {9.5, kCap - dy}, {11.5, kCap}, {11.5, 14}, {9.5, 15.8}, {2, 15.8}}}},
      {'Q', {{{7, kCap - dy}, {2, kCap + 1.5}, {2, kBase - 1.5}, {7, kBase + dy}},
             {{7, kCap - dy}, {12, kCap + 1.5}, {12, kBase - 1.5}, {7, kBase + dy}}, Spike(2),
             {{8, kBase + 1}, {10, kBase + dy + 1}, {13, kBase + dy + 1.5}}}},
      {'R', {Stem(2, kCap, kBase),
             {{2, kCap - dy}, {9.5, kCap - dy}, {11.5, kCap}, {11.5, 14}, {9.5, 15.8}, {2, 15.8}},
             {{6, 15.8}, {11, kBase}, {11 + dx, kBase + dy}}}},
      {'S', {{{11, kCap + 1}, {10, kCap - dy}, {4.5, kCap - dy}, {2, kCap + 0.5}, {2, 13}, {11.5, 16.5}, {11.5, kBase},
              {9.5, kBase + dy}, {3, kBase + dy}, {1.5, kBase - 0.5}}}},
      {'T', {{{1, kCap - dy}, {13, kCap - dy}, {13.5, kCap}}, {{7, kCap - dy}, {7, kBase}, {7 + dx, kBase + dy}}}},
      {'U', {{{2 - dx, kCap - dy}, {2, kCap}, {2, kBase - 1}, {4.5, kBase + dy}, {9, kBase + dy}, {11, kBase - 1}},
             Stem(11, kCap, kBase)}},
      {'V', {{{1, kCap - dy}, {2.3, kCap}, {6.5, kBase + dy}}, {{6.5, kBase + dy}, {11.5, kCap}, {12, kCap - dy}}}},
      {'W', {{{0.5, kCap - dy}, {1.8, kCap}, {5.5, kBase + dy}, {9, kCap - dy}, {12.5, kBase + dy}, {16.5, kCap - dy}}}},
      {'X', {{{1, kCap - dy}, {2.3, kCap}, {11, kBase}, {11 + dx, kBase + dy}}, {{11.5, kCap - dy}, {1.5, kBase + dy}}}},
      {'Y', {{{1, kCap - dy}, {2.3, kCap}, {6.5, 15}}, {{12, kCap - dy}, {6.5, 15}},
             {{6.5, 15}, {6.5, kBase}, {6.5 + dx, kBase + dy}}}},
      {'Z', {{{1.5, kCap + 1}, {2.5, kCap - dy}, {12, kCap - dy}, {2, kBase + dy}, {11.5, kBase + dy}, {12.5, kBase}},
             {{4, 15}, {10, 15}}}},

      // Small letters: stems at kL1, kL2 and kL3.
      {'a', {Stem(kL2, kX, kBase),
             {{kL1 + 0.3, kX + 0.8}, {kL1 + 1.8, kX - dy}, {kL2 - dx, kX - dy}},
             {{kL2, 16}, {kL1 + 1.3, 16.8}, {kL1, 18.2}, {kL1, kBase}, {kL1 + dx, kBase + dy}, {kL2, kBase}}}},
      {'b', {{{kL1 - dx, kAsc - dy}, {kL1, kAsc}, {kL1, kBase + dy}},
             {{kL1, kX - 0.3}, {kL2 - dx, kX - dy}, {kL2, kX}, {kL2, kBase}, {kL2 - dx, kBase + dy}, {kL1, kBase + dy}}}},
      {'c', {{{kL2 - 0.5, kX + 1}, {kL2 - 1.2, kX - dy}, {kL1 + dx, kX - dy}, {kL1, kX}, {kL1, kBase}, {kL1 + dx, kBase + dy},
              {kL2 - 0.5, kBase + 0.3}}}},
      {'d', {{{kL2 - dx, kX - dy}, {kL1 + dx, kX - dy}, {kL1, kX}, {kL1, kBase}, {kL1 + dx, kBase + dy}, {kL2, kBase + dy}},
             Stem(kL2, kAsc, kBase)}},
      {'e', {{{kL2 - 1, 16.5}, {kL2 - 1, kX}, {kL2 - 1 - dx, kX - dy}, {kL1 + dx, kX - dy}, {kL1, kX}, {kL1, kBase},
              {kL1 + dx, kBase + dy}, {kL2 - 0.5, kBase + 0.3}},
             {{kL1, 17.6}, {kL2 - 1, 16.9}}}},
      {'f', {{{kL1, kAsc + 2}, {kL1, kBase}, {kL1 + dx, kBase + dy}},
             {{kL1, kAsc + 2}, {kL1 + dx, kAsc}, {kL1 + 4.5, kAsc}, {kL1 + 5, kAsc + 1.5}},
             {{kL1 - 2, kX - 0.3}, {kL1 + 3.5, kX - 0.3}}}},
      {'g', {{{kL2 - dx, kX - dy}, {kL1 + dx, kX - dy}, {kL1, kX}, {kL1, kBase - 1}, {kL1 + dx, kBase + 0.5}, {kL2, kBase - 0.5}},
             {{kL2 - dx, kX - dy}, {kL2, kX}, {kL2, kDesc - 1.5}, {kL2 - dx, kDesc}, {kL1 + 0.5, kDesc}, {kL1 - 0.5, kDesc - 1.5}}}},
      {'h', {{{kL1 - dx, kAsc - dy}, {kL1, kAsc}, {kL1, kBase}, {kL1 + dx, kBase + dy}},
             {{kL1, kX - 0.3}, {kL2 - dx, kX - dy}, {kL2, kX}, {kL2, kBase + 1.5}, {kL2 - 1.5, kDesc - 0.5}}}},
      {'i', {Stem(kL1, kX, kBase), Dot(kL1 - 0.6, 6.3)}},
      {'j', {{{kL1 - dx, kX - dy}, {kL1, kX}, {kL1, kDesc - 1.5}, {kL1 - dx, kDesc}, {kL1 - 3.5, kDesc - 0.5}}, Dot(kL1 - 0.6, 6.3)}},
      {'k', {{{kL1 - dx, kAsc - dy}, {kL1, kAsc}, {kL1, kBase}, {kL1 + dx, kBase + dy}},
             {{kL1, 17.5}, {kL1 + 3.5, kX - dy}, {kL1 + 5, kX}, {kL1 + 5, 16}, {kL1 + 3.5, 17.5}, {kL1, 17.8}},
             {{kL1 + 2.5, 17.8}, {kL1 + 5.5, kBase}, {kL1 + 5.5 + dx, kBase + dy}}}},
      {'l', {{{kL1 - dx, kAsc - dy}, {kL1, kAsc}, {kL1, kBase}, {kL1 + dx, kBase + dy}}}},
      {'m', {Stem(kL1, kX, kBase),
             {{kL1, kX - 0.3}, {kM2 - dx, kX - dy}, {kM2, kX}, {kM2, kBase}, {kM2 + dx, kBase + dy}},
             {{kM2, kX - 0.3}, {kM3 - dx, kX - dy}, {kM3, kX}, {kM3, kBase}, {kM3 + dx, kBase + dy}}}},
      {'n', {Stem(kL1, kX, kBase), {{kL1, kX - 0.3}, {kL2 - dx, kX - dy}, {kL2, kX}, {kL2, kBase}, {kL2 + dx, kBase + dy}}}},
      {'o', {{{kMid, kX - dy}, {kL1, kX}, {kL1, kBase}, {kMid, kBase + dy}},
             {{kMid, kX - dy}, {kL2, kX}, {kL2, kBase}, {kMid, kBase + dy}}}},
      {'p', {Descender(kL1, kX),
             {{kL1, kX - 0.3}, {kL2 - dx, kX - dy}, {kL2, kX}, {kL2, kBase}, {kL2 - dx, kBase + dy}, {kL1, kBase + dy - 0.5}}}},
      {'q', {{{kL2 - dx, kX - dy}, {kL1 + dx, kX - dy}, {kL1, kX}, {kL1, kBase}, {kL1 + dx, kBase + dy}, {kL2, kBase}},
             {{kL2, kX - dy}, {kL2, kDesc}}}},
      {'r', {Stem(kL1, kX, kBase), {{kL1, kX + 1.5}, {kL1 + 3.5, kX - dy}, {kL1 + 4.8, kX - dy + 0.3}, {kL1 + 5, kX + 0.8}}}},
      {'s', {{{kL2 - 1.5, kX + 0.5}, {kL2 - 2.5, kX - dy}, {kL1 + 1.2, kX - dy}, {kL1, kX}, {kL1, 16.5}, {kL2 - 1, 19},
              {kL2 - 1, kBase}, {kL2 - 2.2, kBase + dy}, {kL1 + 0.7, kBase + dy}, {kL1 - 0.5, kBase - 0.5}}}},
      {'t', {{{kL1, kX - 4.5}, {kL1, kBase}, {kL1 + dx, kBase + dy}, {kL1 + 4.5, kBase}}, {{kL1 - 2, kX - 0.2}, {kL1 + 4, kX - 0.2}}}},
      {'u', {Stem(kL1, kX, kBase), {{kL1 + dx, kBase + dy}, {kL2, kBase + 0.3}}, Stem(kL2, kX, kBase)}},
      {'v', {{{kL1 - dx, kX - dy}, {kL1, kX}, {kL1, kBase}, {kL1 + dx, kBase + dy}, {kL2 - 0.2, kBase + 0.3}, {kL2 - 0.2, kX - dy}}}},
      {'w', {{{kL1 - dx, kX - dy}, {kL1, kX}, {kL1, kBase}, {kL1 + dx, kBase + dy}, {kM2, kBase + 0.3}},
             {{kM2 - dx, kX - dy}, {kM2, kX}, {kM2, kBase}, {kM2 + dx, kBase + dy}, {kM3, kBase + 0.3}, {kM3, kX - dy}}}},
      {'x', {{{kL1 - 1, kX - dy}, {kL1, kX}, {kL2 - 1, kBase}, {kL2 - 1 + dx, kBase + dy}}, {{kL2 - 0.5, kX - dy}, {kL1 - 0.5, kBase + dy}}}},
      {'y', {{{kL1 - dx, kX - dy}, {kL1, kX}, {kL1, kBase}, {kL1 + dx, kBase + dy}, {kL2, kBase + 0.3}},
             {{kL2 - dx, kX - dy}, {kL2, kX}, {kL2, kDesc - 1.5}, {kL2 - dx, kDesc}, {kL1 + 0.5, kDesc}, {kL1 - 0.5, kDesc - 1}}}},
      {'z', {{{kL1 - 0.5, kX - dy}, {kL2 - 0.5, kX - dy}, {kL1 - 0.2, kBase + dy}, {kL2, kBase + dy}}}},

      // Figures.
      {'0', {{{5, kFig - dy}, {2, kFig + 1}, {2, kBase - 1}, {5, kBase + dy}},
             {{5, kFig - dy}, {8, kFig + 1}, {8, kBase - 1}, {5, kBase + dy}}}},
      {'1', {{{2, kFig + 2}, {5, kFig - dy}, {5, kBase + dy}}, {{3, kBase + dy}, {7, kBase + dy}}}},
      {'2', {{{1.5, kFig + 1.5}, {3, kFig - dy}, {7, kFig - dy}, {8.5, kFig + 1}, {8.5, 14}, {1.5, kBase + dy},
              {9, kBase + dy}}}},
      {'3', {{{1.5, kFig}, {3, kFig - dy}, {7.5, kFig - dy}, {8.5, kFig + 1}, {8.5, 14}, {7, 15.3}, {4, 15.3}},
             {{7, 15.3}, {8.8, 16.8}, {8.8, kBase}, {7.3, kBase + dy}, {3, kBase + dy}, {1.3, kBase}}}},
      {'4', {{{7, kBase + dy}, {7, kFig - dy}, {1, 18.5}, {9.5, 18.5}}}},
      {'5', {{{8.5, kFig - dy}, {2.5, kFig - dy}, {2, 15}, {7, 14.5}, {8.5, 16}, {8.5, kBase}, {7, kBase + dy},
              {3, kBase + dy}, {1.3, kBase}}}},
      {'6', {{{8, kFig}, {6.5, kFig - dy}, {3.5, kFig - dy}, {2, kFig + 1}, {2, kBase - 1}, {3.5, kBase + dy},
              {7, kBase + dy}, {8.5, kBase - 1}, {8.5, 16.5}, {7, 15}, {2, 15.5}}}},
      {'7', {{{1, kFig + 1}, {2, kFig - dy}, {9, kFig - dy}, {4, kBase + dy}}}},
      {'8', {{{5, kFig - dy}, {2.2, kFig}, {2.2, 13.5}, {5, 15.3}, {7.8, 13.5}, {7.8, kFig}, {5, kFig - dy}},
             {{5, 15.3}, {1.8, 17}, {1.8, kBase}, {5, kBase + dy}, {8.2, kBase}, {8.2, 17}, {5, 15.3}}}},
      {'9', {{{2, kBase}, {3.5, kBase + dy}, {6.5, kBase + dy}, {8, kBase - 1}, {8, kFig + 1}, {6.5, kFig - dy},
              {3, kFig - dy}, {1.5, kFig + 1}, {1.5, 14}, {3, 15.5}, {8, 15}}}},

      // Signs.
      {',', {Dot(1.2, kBase - 0.5), {{2.5, kBase + 1}, {1, kBase + 4}}}},
      {';', {Dot(1.2, kX + 1), Dot(1.2, kBase - 0.5), {{2.5, kBase + 1}, {1, kBase + 4}}}},
      {':', {Dot(1.2, kX + 1), Dot(1.2, kBase - 0.5)}},
      {'!', {{{2, kCap - dy}, {2, 17.5}}, Dot(1.2, kBase - 0.5)}},
      {'<', {{{8, kX - 1}, {1.5, 17.5}, {8, kBase + 1}}}},
      {'?', {{{1.5, kCap + 1.5}, {3, kCap - dy}, {7.5, kCap - dy}, {9, kCap + 0.5}, {9, 11}, {5, 14}, {5, 17.5}},
             Dot(4.4, kBase - 0.5)}},
      {'.', {Dot(1.2, kBase - 0.5)}},
      {'/', {{{7.5, kCap - dy}, {1, kBase + dy}}}},
      {'>', {{{1.5, kX - 1}, {8, 17.5}, {1.5, kBase + 1}}}},
      {'*', {{{4.5, kCap}, {4.5, 14}}, {{1, 8.5}, {8, 12.5}}, {{8, 8.5}, {1, 12.5}}}},
      {'%', {{{9, kCap - 1}, {1.5, kBase + dy}}, {{1.5, 7.5}, {3.5, 10}}, {{7, 18.5}, {9, 21}}}},
      {'$', {{{8, kCap + 3}, {7, kCap + 1.5}, {3, kCap + 1.5}, {2, kCap + 3}, {2, 13.5}, {8, 17}, {8, kBase - 1.5},
              {7, kBase}, {3, kBase}, {1.5, kBase - 1.5}},
             {{5, kCap - 1}, {5, kBase + dy + 1}}}},
      {0xA3, {{{8.5, kCap + 1.5}, {7.5, kCap - dy}, {5, kCap - dy}, {3.5, kCap + 1}, {3.5, kBase - 1}, {1.5, kBase + dy},
               {9, kBase + dy}},
              {{1, 15}, {7, 15}}}},
      {'&', {{{8.5, kBase + dy}, {2, 13}, {2, kCap + 1}, {3.5, kCap - dy}, {6, kCap - dy}, {7, kCap + 1}, {7, 11},
              {2, 16.5}, {2, kBase}, {3.5, kBase + dy}, {6.5, kBase + dy}, {9, 17}}}},
      {'\'', {{{1.5, kCap - dy}, {2, kCap}, {1, kCap + 3.5}}}},
      {'(', {{{4.5, kCap - dy}, {1.8, kCap + 2}, {1.8, kBase}, {4.5, kBase + dy + 1}}}},
      {'-', {{{1, 16.5}, {6, 16.5}}}},
      {'_', {{{0, kBase + dy + 2}, {9, kBase + dy + 2}}}},
      {')', {{{1.5, kCap - dy}, {4.2, kCap + 2}, {4.2, kBase}, {1.5, kBase + dy + 1}}}},
      {'=', {{{1, 15}, {8, 15}}, {{1, 19.5}, {8, 19.5}}}},
      {'{', {{{5.5, kCap - dy}, {3.5, kCap}, {3.5, 13.5}, {1.5, 15.5}, {3.5, 17.5}, {3.5, kBase + dy - 0.5},
              {5.5, kBase + dy + 0.5}}}},
      {'[', {{{5, kCap - dy}, {2, kCap - dy}, {2, kBase + dy}, {5, kBase + dy}}}},
      {']', {{{1, kCap - dy}, {4, kCap - dy}, {4, kBase + dy}, {1, kBase + dy}}}},
      {'}', {{{1.5, kCap - dy}, {3.5, kCap}, {3.5, 13.5}, {5.5, 15.5}, {3.5, 17.5}, {3.5, kBase + dy - 0.5},
              {1.5, kBase + dy + 0.5}}}},
      {0xB0, {Ring(3.5, 8.5, 2.9)}},
      {'+', {{{0.5, 16}, {9.5, 16}}, {{5, 11.5}, {5, 20.5}}}},
  };
  // The reference stays valid for the rest of the program, since it points at a static.
  return alphabet;
}

// The hairlines that double the left stems of the capitals and the
// flourishes of a few letters.
const std::map<unsigned char, std::vector<S>>& Hairlines() {
  // Double(x) runs from (x - 1, 7) out to x - 4, down to y = 20.5, and back in to (x - 1, 23), up
  // to 4 units left of the stem. For H, with its stem at 2, that reaches x = -2, which is why the
  // strip builder shifts every point right by its cell origin of 6 before inking. Each code listed
  // here also has main strokes.
  static const std::map<unsigned char, std::vector<S>> hairlines = {
      // Not on the bowed capitals, whose doubled stem would read as round.
      {'F', {Double(3.5)}}, {'H', {Double(2)}}, {'I', {Double(4.5)}}, {'K', {Double(2)}},
      {'L', {Double(3.5)}}, {'M', {Double(2)}}, {'N', {Double(2)}}, {'U', {Double(2)}},
  };
  // Like the main table, this is built once and stays valid for the program's lifetime.
  return hairlines;
}

}  // namespace

// Looks the code up in both tables separately. A code found in neither returns an empty Writing,
// and a capital without hairlines just gets an empty hairline list.
Writing GlyphWriting(unsigned char code) {
  Writing writing;
  // Assigning the stroke vector copies it, so the caller can shift the points without altering the
  // shared table.
  if (const auto it = Alphabet().find(code); it != Alphabet().end()) writing.strokes = it->second;
  // Hairlines stay in their own list instead of being merged into the strokes; the strip builder
  // shifts both lists by the same offset.
  if (const auto it = Hairlines().find(code); it != Hairlines().end()) writing.hairlines = it->second;
  return writing;
}

}  // namespace assets::fontdemo
