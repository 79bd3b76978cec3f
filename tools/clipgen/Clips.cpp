/*
 * Draws four animated scenes from filled shapes, each as a function of the loop phase t alone. No
 * state is kept between frames, so frames can be drawn in any order. Every scene starts with a
 * gradient that covers the previous frame, then paints from back to front, so the order of the
 * calls decides what hides what. Motion comes from Wave and Fract, and callers reach the scenes
 * through the table that Clips returns. Positions are literal pixels of a 720 x 480 canvas.
 */
#include "Clips.h"

#include <cmath>

namespace clipgen {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float W = 2.0f * kClipWidth, H = 2.0f * kClipHeight;  // drawing happens at twice the clip size

// `phase` counts turns, not radians: 0.25 starts the wave at its peak. With a whole number of
// `cycles` the value at t = 1 meets the one at t = 0, so a fractional count would make the loop
// jump.
float Wave(float t, float cycles, float phase = 0) { return std::sin(kTau * (t * cycles + phase)); }
// Using floor keeps the result in 0..1 for negative input too: -0.25 gives 0.75. The leftward
// motions below, which subtract t, rely on this.
float Fract(float v) { return v - std::floor(v); }
// Eases from 0 at `a` to 1 at `b` with flat ends, and holds those values outside; `a` and `b` must
// differ. A quarter of the way along gives about 0.16, halfway gives 0.5.
float Smooth(float a, float b, float v) {
  const float x = std::fmin(1.0f, std::fmax(0.0f, (v - a) / (b - a)));
  return x * x * (3 - 2 * x);
}

// ---- Leapstone: the hooded hero leaping between two dungeon ledges ------------

void Hero(Canvas& c, float x, float y, float squash, float facing) {
  const Color cloak = Hex(0xe0663a), shade = Hex(0xa8432a), scarf = Hex(0xf4c35a), face = Hex(0x2a2233);
  // `y` is the ground line under the hero. Full squash lowers the body to 75% of its height and
  // widens it to 120%, while the feet stay on y.
  const float s = 1.0f - squash * 0.25f, w = 1.0f + squash * 0.2f;
  c.Ellipse(x, y + 4, 30 * w, 8, Hex(0x000000), 0.3f);  // shadow
  // Slightly larger than the cloak painted next, so a dark rim remains around it.
  c.Polygon({{x - 26 * w, y}, {x + 26 * w, y}, {x + 14 * w, y - 58 * s}, {x - 14 * w, y - 58 * s}}, shade);
  c.Polygon({{x - 22 * w, y - 2}, {x + 22 * w, y - 2}, {x + 12 * w, y - 56 * s}, {x - 12 * w, y - 56 * s}}, cloak);
  c.Ellipse(x, y - 66 * s, 26 * w, 26 * s, cloak);              // hood
  c.Ellipse(x + 4 * facing, y - 63 * s, 17 * w, 15 * s, face);  // the dark inside of the hood
  c.Ellipse(x + 1 * facing, y - 64 * s, 3, 4, Hex(0xffe9b0));   // eyes
  c.Ellipse(x + 11 * facing, y - 64 * s, 3, 4, Hex(0xffe9b0));
  c.Rect(x - 18 * w, y - 44 * s, 36 * w, 7, scarf);  // scarf
  // The loose scarf end. Multiplying by `facing` (1 or -1) mirrors it, so it trails behind the
  // hero.
  c.Polygon({{x - 16 * facing, y - 42 * s},
             {x - 34 * facing, y - 30 * s},
             {x - 28 * facing, y - 26 * s},
             {x - 10 * facing, y - 38 * s}},
            scarf);
}

void Ledge(Canvas& c, float x, float y, float w) {
  c.Rect(x, y, w, H - y, Hex(0x3a3350));
  // Vertical joints, staggered by 20 pixels, half their spacing of 40: the row at y + 24 starts at
  // x, the next one at x + 20.
  for (float yy = y + 24; yy < H; yy += 24)
    for (float xx = x + (static_cast<int>((yy - y) / 24) % 2 ? 0 : 20); xx < x + w; xx += 40)
      c.Rect(xx, yy, 2, 22, Hex(0x2a2440));
  for (float yy = y + 22; yy < H; yy += 24) c.Rect(x, yy, w, 2, Hex(0x2a2440));
  c.Rect(x, y, w, 8, Hex(0x6a6190));
  c.Rect(x, y + 8, w, 4, Hex(0x4b4468));
}

void Leapstone(Canvas& c, float t) {
  c.VerticalGradient(Hex(0x17132a), Hex(0x2d2545));
  // Bricks of 76 x 44 on a pitch of 80 x 48 leave gaps of 4 pixels, and every other row is shifted
  // by half a pitch.
  for (float y = 12; y < H; y += 48)
    for (float x = (static_cast<int>(y / 48) % 2) ? 0.0f : 40.0f; x < W; x += 80)
      c.Rect(x, y, 76, 44, Hex(0x241e3a), 0.6f);
  // Torches.
  for (float tx : {170.0f, 560.0f}) {
    // Ranges from 0.6 to 1. The phase taken from tx puts the two torches a tenth of a turn apart,
    // so they don't flicker in step.
    const float flicker = 0.8f + 0.2f * Wave(t, 6, tx * 0.01f);
    c.Glow(tx, 150, 110 * flicker, Hex(0xffa040), 0.35f);
    c.Rect(tx - 5, 150, 10, 40, Hex(0x5b3a28));
    c.Ellipse(tx, 142, 11 * flicker, 16 * flicker, Hex(0xffb347));
    c.Ellipse(tx, 146, 6, 9, Hex(0xfff1a8));
  }
  // The ledge tops, 380 and 290, are also the landing heights in `a` and `b` below; change them
  // together.
  Ledge(c, 40, 380, 230);
  Ledge(c, 450, 290, 230);
  // The magic stone floating over the arc.
  const float bob = 6 * Wave(t, 2);
  c.Glow(360, 150 + bob, 60, Hex(0x6ff0ff), 0.45f);
  c.Polygon({{360, 126 + bob}, {378, 150 + bob}, {360, 174 + bob}, {342, 150 + bob}}, Hex(0x5fd8f0));
  c.Polygon({{360, 126 + bob}, {378, 150 + bob}, {360, 150 + bob}}, Hex(0xc9fbff));
  // The hero: charge, leap right, charge, leap back.
  const Point a{150, 380}, b{560, 290};
  // x, y and facing start unset, and each branch below must assign all three.
  float x, y, squash = 0, facing;
  const float u = Fract(t);
  // A straight line from `from` to `to`, raised by a parabola that is 0 at both ends and `height`
  // at k = 0.5. Since y grows downwards, the lift is subtracted. Halfway through the leap right
  // this gives x = 355 and y = 335 - 230 = 105.
  auto arc = [](Point from, Point to, float k, float height, float& ox, float& oy) {
    ox = from.x + (to.x - from.x) * k;
    oy = from.y + (to.y - from.y) * k - height * 4 * k * (1 - k);
  };
  if (u < 0.15f) {
    x = a.x;
    y = a.y;
    facing = 1;
    // Reaches 1 just as the leap begins, where squash falls back to 0 and the hero springs to full
    // height.
    squash = Smooth(0, 0.15f, u);
  } else if (u < 0.5f) {
    arc(a, b, (u - 0.15f) / 0.35f, 230, x, y);
    facing = 1;
  } else if (u < 0.65f) {
    x = b.x;
    y = b.y;
    facing = -1;
    squash = Smooth(0.5f, 0.65f, u);
  } else {
    arc(b, a, (u - 0.65f) / 0.35f, 180, x, y);
    facing = -1;
  }
  // The dotted guide while charging.
  if (u < 0.15f || (u >= 0.5f && u < 0.65f)) {
    const bool right = u < 0.15f;
    for (int i = 1; i <= 9; ++i) {
      float gx, gy;
      // Same ends and heights as the leaps below the charge phases, so the dots show the path to
      // come. Steps of a tenth leave out both end points, and the dots sit 50 higher because the
      // arc follows the feet.
      arc(right ? a : b, right ? b : a, static_cast<float>(i) / 10.0f, right ? 230.0f : 180.0f, gx, gy);
      c.Ellipse(gx, gy - 50, 5, 5, Hex(0xffffff), 0.8f * squash);
    }
  }
  Hero(c, x, y, squash, facing);
}

// ---- Tidebell Ferry: a little boat on a rising and falling sea ----------------

void TidebellFerry(Canvas& c, float t) {
  c.VerticalGradient(Hex(0x7cc8f2), Hex(0xfdebc8));
  c.Glow(560, 120, 140, Hex(0xfff4c0), 0.6f);
  c.Ellipse(560, 120, 40, 40, Hex(0xfff7da));
  // The water line, between 282 and 318. Islands, bell post, ferry and sea take their heights from
  // it, so they rise and fall together.
  const float level = 300 + 18 * Wave(t, 1);
  // Islands.
  c.Ellipse(110, level + 10, 150, 70, Hex(0xf1d28a));
  c.Ellipse(110, level - 10, 120, 60, Hex(0x5fae5a));
  c.Ellipse(640, level + 20, 120, 50, Hex(0xf1d28a));
  c.Ellipse(650, level, 90, 44, Hex(0x4e9c52));
  // The tide bell on its post, swinging.
  const float swing = 0.35f * Wave(t, 2);
  c.Rect(106, level - 130, 8, 80, Hex(0x6b4a32));
  c.Rect(90, level - 134, 40, 8, Hex(0x6b4a32));
  const Point pivot{110, level - 126};
  // The swing angle is measured from straight down, so at 0 the bell's rim hangs 26 pixels below
  // the pivot.
  const float bx = pivot.x + 26 * std::sin(swing), by = pivot.y + 26 * std::cos(swing);
  c.Polygon({{pivot.x - 4, pivot.y}, {pivot.x + 4, pivot.y}, {bx + 16, by}, {bx - 16, by}}, Hex(0xe0b040));
  c.Ellipse(bx, by, 16, 5, Hex(0xc8962a));
  c.Glow(bx, by, 50, Hex(0xfff0a0), 0.25f * (0.5f + 0.5f * Wave(t, 4)));
  // The ferry crossing (it wraps off screen).
  const float fx = -100 + Fract(t) * (W + 200);
  const float fy = level - 6 + 6 * Wave(t, 4);
  // A quarter turn ahead of the bob in fy, so the tilt is greatest as the boat passes its middle
  // height.
  const float tilt = 0.06f * Wave(t, 4, 0.25f);
  // Turns a point given relative to the boat by `tilt` and moves it to the boat's place, which
  // keeps all the parts rigidly together.
  auto rot = [&](float dx, float dy) {
    return Point{fx + dx * std::cos(tilt) - dy * std::sin(tilt), fy + dx * std::sin(tilt) + dy * std::cos(tilt)};
  };
  c.Polygon({rot(-60, -10), rot(60, -10), rot(44, 18), rot(-48, 18)}, Hex(0x9c5a34));
  c.Polygon({rot(-60, -10), rot(60, -10), rot(58, -3), rot(-58, -3)}, Hex(0xd88a4a));
  c.Polygon({rot(-28, -10), rot(18, -10), rot(18, -44), rot(-28, -44)}, Hex(0xfaf3e6));
  c.Polygon({rot(-20, -34), rot(-6, -34), rot(-6, -22), rot(-20, -22)}, Hex(0x7cc8f2));
  c.Polygon({rot(-34, -44), rot(24, -44), rot(12, -54), rot(-22, -54)}, Hex(0xd9544a));
  c.Line(rot(30, -10), rot(30, -80), 4, Hex(0x6b4a32));
  c.Polygon({rot(32, -80), rot(60, -72), rot(32, -64)}, Hex(0xf4c35a));
  // The sea in front: two wave bands.
  for (int band = 0; band < 2; ++band) {
    std::vector<Point> sea;
    const float base = level + 14 + 26.0f * static_cast<float>(band);
    // The crest line from left to right; the two bottom corners added afterwards close it into a
    // filled area. The bands shift by two whole turns per loop in opposite directions.
    for (float x = 0; x <= W; x += 8)
      sea.push_back({x, base + 7 * std::sin(x / 45 + kTau * t * (band ? -2.0f : 2.0f))});
    sea.push_back({W, H});
    sea.push_back({0, H});
    c.Polygon(sea, band ? Hex(0x2f7fc0) : Hex(0x4aa3dc), band ? 1.0f : 0.85f);
  }
  for (int i = 0; i < 6; ++i) {
    const float sx = Fract(static_cast<float>(i) / 6 + t) * W;
    c.Rect(sx, level + 60 + 20 * static_cast<float>(i % 3), 28, 3, Hex(0xffffff), 0.5f);
  }
}

// ---- Ember Orchard: glowing fruit trees on a winter night ---------------------

void EmberOrchard(Canvas& c, float t) {
  c.VerticalGradient(Hex(0x0d1230), Hex(0x2b1d3f));
  for (int i = 0; i < 40; ++i) {
    // Fractions of multiples of an irrational-like step scatter the stars without a random source,
    // so they stand in the same places in every frame.
    const float sx = Fract(static_cast<float>(i) * 0.6180339f) * W,
                sy = Fract(static_cast<float>(i) * 0.7548777f + 0.31f) * 240;
    c.Ellipse(sx, sy, 2, 2, Hex(0xffffff), 0.4f + 0.4f * Wave(t, 1 + i % 3, static_cast<float>(i) * 0.13f));
  }
  c.Ellipse(600, 80, 34, 34, Hex(0xf3f0dc));
  // A disc close to the sky's colour covers part of the moon and leaves a crescent.
  c.Ellipse(614, 72, 30, 30, Hex(0x141a3a));
  // Snowy hills.
  c.Ellipse(180, 470, 330, 110, Hex(0xdfe6f5));
  c.Ellipse(600, 490, 320, 120, Hex(0xcfd8ec));
  // Trees with glowing fruit.
  const float trees[3][2] = {{150, 380}, {370, 350}, {590, 390}};
  for (int k = 0; k < 3; ++k) {
    const float tx = trees[k][0], ty = trees[k][1];
    c.Rect(tx - 10, ty - 70, 20, 80, Hex(0x4a2f2a));
    c.Ellipse(tx, ty - 120, 86, 70, Hex(0x1f3b34));
    c.Ellipse(tx - 30, ty - 140, 50, 40, Hex(0x28493f));
    c.Ellipse(tx + 6, ty - 182, 54, 16, Hex(0xe9eefa), 0.9f);  // snow on the crown
    c.Ellipse(tx - 40, ty - 150, 26, 9, Hex(0xe9eefa), 0.8f);
    for (int f = 0; f < 5; ++f) {
      // (f * 3) % 4 yields 0, 3, 2, 1, 0, so the five fruits hang 100, 184, 156, 128 and 100 above
      // ty instead of in a line.
      const float fx = tx - 50 + 25.0f * static_cast<float>(f), fy = ty - 100 - 28.0f * static_cast<float>((f * 3) % 4);
      const float pulse = 0.7f + 0.3f * Wave(t, 2, static_cast<float>(f + k) * 0.21f);
      c.Glow(fx, fy, 36 * pulse, Hex(0xff9a3c), 0.5f);
      c.Ellipse(fx, fy, 9, 9, Hex(0xffc26b));
    }
  }
  // The lantern keeper's light.
  c.Rect(484, 330, 6, 100, Hex(0x3b2a26));
  const float lamp = 0.85f + 0.15f * Wave(t, 3);
  c.Glow(487, 320, 90 * lamp, Hex(0xffd27a), 0.45f);
  c.Rect(474, 306, 26, 28, Hex(0xffe39a));
  // Embers drifting down (each falls a whole number of screens per loop).
  for (int i = 0; i < 24; ++i) {
    const float speed = static_cast<float>(1 + i % 2);
    // Runs from -20 to 500, and the glow's radius is 14, so an ember is outside the canvas when it
    // wraps. `speed` must stay whole for the loop to close.
    const float y = Fract(static_cast<float>(i) * 0.137f + t * speed) * (H + 40) - 20;
    const float x = Fract(static_cast<float>(i) * 0.618f) * W + 18 * Wave(t, 2, static_cast<float>(i) * 0.3f);
    c.Glow(x, y, 14, Hex(0xff8a2a), 0.7f);
    c.Ellipse(x, y, 3, 3, Hex(0xffe0a0));
  }
}

// ---- Kite Courier: a paper kite carrying letters over the rooftops -------------

void KiteCourier(Canvas& c, float t) {
  c.VerticalGradient(Hex(0x5bb8f5), Hex(0xdaf2ff));
  // Clouds drifting by one screen per loop.
  for (int i = 0; i < 4; ++i) {
    // Runs from 840 down to -120 as t grows. A cloud reaches 70 left and 86 right of cx, so it
    // wraps out of view.
    const float cx = Fract(static_cast<float>(i) * 0.25f - t) * (W + 240) - 120,
                cy = 70 + 50.0f * static_cast<float>(i % 2);
    c.Ellipse(cx, cy, 70, 26, Hex(0xffffff), 0.9f);
    c.Ellipse(cx + 40, cy - 14, 46, 26, Hex(0xffffff), 0.9f);
  }
  // Rooftops scrolling two house widths per loop.
  const float houseW = 120;
  const float shift = Fract(t) * houseW * 2;
  const uint32_t walls[3] = {0xf2d6b3, 0xe8b98f, 0xf5e6cc};
  const uint32_t roofs[3] = {0xc0504d, 0x4f6fa8, 0x8a5a3c};
  // The range covers the whole shift: as it nears 240, house 7 stands at 600 to 720, the right
  // edge.
  for (int i = -1; i < 8; ++i) {
    const float x = static_cast<float>(i) * houseW - shift;
    // In C++ -1 % 3 is -1, so 3 is added to keep the array index valid: house -1 gets kind 2.
    const int kind = ((i % 3) + 3) % 3;
    const float top = 340 + 20.0f * static_cast<float>(kind);
    c.Rect(x + 4, top, houseW - 8, H - top, Hex(walls[kind]));
    c.Polygon({{x - 6, top + 2}, {x + houseW / 2, top - 60}, {x + houseW + 6, top + 2}}, Hex(roofs[kind]));
    c.Rect(x + 30, top + 30, 22, 26, Hex(0x6a8fb8));
    c.Rect(x + 72, top + 30, 22, 26, Hex(0x6a8fb8));
    c.Rect(x + houseW - 36, top - 50, 14, 30, Hex(0x7a5a48));
  }
  // The kite, bobbing on the wind, and its courier hanging below.
  const float kx = 380 + 40 * Wave(t, 1), ky = 150 + 22 * Wave(t, 2);
  // A quarter turn ahead of the sideways drift, so the kite's top tips towards the side it is
  // moving to.
  const float lean = 0.15f * Wave(t, 1, 0.25f);
  auto rot = [&](float dx, float dy) {
    return Point{kx + dx * std::cos(lean) - dy * std::sin(lean), ky + dx * std::sin(lean) + dy * std::cos(lean)};
  };
  Point tail = rot(0, 70);
  for (int i = 1; i <= 5; ++i) {
    // Each link starts where the last one ended, and the phase step of 0.2 sends a ripple down the
    // tail.
    const Point next{tail.x - 14, tail.y + 22 + 6 * Wave(t, 2, static_cast<float>(i) * 0.2f)};
    c.Line(tail, next, 3, Hex(0x6b4a32));
    // The corners are listed crosswise, so the outline crosses itself and the even-odd fill gives
    // a bow of two triangles.
    c.Polygon({{next.x - 8, next.y - 5}, {next.x + 8, next.y + 5}, {next.x + 8, next.y - 5}, {next.x - 8, next.y + 5}},
              Hex(0xf4c35a));
    tail = next;
  }
  c.Polygon({rot(0, -70), rot(50, 0), rot(0, 70), rot(-50, 0)}, Hex(0xe0663a));
  c.Polygon({rot(0, -70), rot(50, 0), rot(0, 0)}, Hex(0xf4c35a));
  c.Polygon({rot(0, 0), rot(0, 70), rot(-50, 0)}, Hex(0xf4c35a));
  // Placed from kx and ky without `rot`, so the courier stays upright while the string's upper end
  // follows the leaning kite.
  const Point hand{kx - 10, ky + 130};
  c.Line(rot(0, 40), hand, 2, Hex(0x6b4a32));
  c.Ellipse(hand.x, hand.y + 16, 14, 14, Hex(0x3a6fb0));
  c.Ellipse(hand.x, hand.y + 2, 11, 11, Hex(0xf6d2b0));
  c.Rect(hand.x - 14, hand.y + 26, 28, 18, Hex(0xfaf3e6));
  c.Polygon({{hand.x - 14, hand.y + 26}, {hand.x, hand.y + 36}, {hand.x + 14, hand.y + 26}}, Hex(0xd9544a));
  // Letters fluttering behind.
  for (int i = 0; i < 3; ++i) {
    const float lx = Fract(static_cast<float>(i) / 3 - t) * (W + 60) - 30,
                ly = 240 + 40 * Wave(t, 3, static_cast<float>(i) * 0.3f);
    c.Rect(lx, ly, 26, 16, Hex(0xffffff));
    c.Polygon({{lx, ly}, {lx + 13, ly + 9}, {lx + 26, ly}}, Hex(0xd8d8d8));
  }
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept.
const std::vector<Clip>& Clips() {
  static const std::vector<Clip> clips = {
      {"leapstone.gif", Leapstone},
      {"tidebell_ferry.gif", TidebellFerry},
      {"ember_orchard.gif", EmberOrchard},
      {"kite_courier.gif", KiteCourier},
  };
  return clips;
}

}  // namespace clipgen
