/*
 * Works out how little of a window must be drawn again by pairing the new frame's commands with
 * the shown ones, index by index. Update either gives up and asks for a full frame or collects
 * pixel rectangles around what changed, then merges them. Meanwhile it builds the list that
 * becomes shown_, in which unchanged or held pieces keep their old corners. The next call compares
 * against that list, so it must match what is really on the canvas: a caller that does not draw a
 * requested change has to call Invalidate.
 */
#include "engine/render/RetainedCanvas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Rounds to the nearest of 256 levels: 0.5 gives 128, and so does 0.501, so those two count as the
// same shade.
int Channel(float v) { return int(Clamp01(v) * 255.f + 0.5f); }

bool SameShade(const Color& a, const Color& b) {
  return Channel(a.r) == Channel(b.r) && Channel(a.g) == Channel(b.g) && Channel(a.b) == Channel(b.b) &&
         Channel(a.a) == Channel(b.a);
}

// Compares rounded positions, not distance: at scale 1, 10.6 and 11.4 are both pixel 11, while
// 10.4 and 10.6 differ.
bool SamePixel(Vec2 a, Vec2 b, Vec2 scale) {
  return std::lround(a.x * scale.x) == std::lround(b.x * scale.x) &&
         std::lround(a.y * scale.y) == std::lround(b.y * scale.y);
}

struct PixelAt {
  long x, y;
};
PixelAt PixelOf(Vec2 p, Vec2 scale) { return {std::lround(p.x * scale.x), std::lround(p.y * scale.y)}; }

bool SameVertex(const RenderVertex& a, const RenderVertex& b, Vec2 scale) {
  return a.uv.x == b.uv.x && a.uv.y == b.uv.y && SameShade(a.color, b.color) && SamePixel(a.position, b.position, scale);
}

// The pixels a canvas rectangle touches, one pixel wider all round (filtering
// at an edge reaches the next pixel), cut to the canvas.
PixelRect ToPixels(Rect r, Vec2 scale, Vec2 pixels) {
  // At scale 1.5, x 10 and width 20 cover pixels 15 to 45; the extra pixel on each side makes it
  // 14 to 46, a width of 32.
  const int x0 = std::max(0, int(std::floor(r.x * scale.x)) - 1);
  const int y0 = std::max(0, int(std::floor(r.y * scale.y)) - 1);
  const int x1 = std::min(int(pixels.x), int(std::ceil((r.x + r.w) * scale.x)) + 1);
  const int y1 = std::min(int(pixels.y), int(std::ceil((r.y + r.h) * scale.y)) + 1);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The gap is inclusive: with a gap of 8, a rectangle ending at 10 is near one starting at 18 but
// not one starting at 19.
bool Near(const PixelRect& a, const PixelRect& b, int gap) {
  return a.x <= b.x + b.w + gap && b.x <= a.x + a.w + gap && a.y <= b.y + b.h + gap && b.y <= a.y + a.h + gap;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Canvas bounds of some vertices of a list.
template <class Each>
Rect BoundsOf(const std::vector<RenderVertex>& vertices, Each&& each) {
  // With no vertices the result has a negative size, which Update's mark ignores; a single point
  // gives size zero and is still marked.
  float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool any = false;
  each([&](int i) {
    const Vec2 p = vertices[size_t(i)].position;
    if (!any) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
      any = true;
      return;
    }
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  });
  return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{0, 0, -1, -1};
}

// Returns the root that stands for a piece, the vertex that is its own parent, and shortens the
// path as it walks so later lookups are quicker.
int Find(std::vector<int>& parent, int i) {
  while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
  return i;
}

bool SameShape(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.textureId == b.textureId && a.onCanvas == b.onCanvas;
}

}  // namespace

RetainedCanvas::Change RetainedCanvas::Update(const DrawList& next, Vec2 scale, Vec2 pixels, bool holdDrift) {
  Change change;
  // Pieces held where they were drawn (their vertices in `next`), and the
  // rectangles they would draw again, should the frame be drawn after all.
  std::vector<int> heldVertices;
  std::vector<Rect> heldRects;
  // Old corners can only be compared at the same scale and canvas size, and commands are paired by
  // index, so one command more or less means a full frame.
  const bool comparable = valid_ && scale.x == scale_.x && scale.y == scale_.y && pixels.x == pixels_.x &&
                          pixels.y == pixels_.y && next.commands.size() == shown_.commands.size();
  DrawList drawn = next;  // what the canvas shows afterwards
  std::vector<PixelRect> dirty;
  auto mark = [&](Rect r) {
    if (r.w < 0 || r.h < 0) return;
    PixelRect p = ToPixels(r, scale, pixels);
    // A rectangle wholly off the canvas is dropped here, so movement out there asks for no
    // drawing.
    if (p.w > 0 && p.h > 0) dirty.push_back(p);
  };
  bool full = !comparable;
  for (size_t c = 0; !full && c < next.commands.size(); ++c) {
    const DrawCommand& was = shown_.commands[c];
    const DrawCommand& now = next.commands[c];
    if (!SameShape(was, now)) {
      full = true;
      break;
    }
    switch (now.kind) {
      case DrawCommand::Kind::Clear:
        full = !SameShade(was.color, now.color);
        break;
      case DrawCommand::Kind::Target:
        break;  // same texture: compared by its id above
      case DrawCommand::Kind::Clip:
        // A clip affects the draws after it, including ones that did not change themselves, so no
        // small rectangle describes the difference.
        full = was.hasRect != now.hasRect || (now.hasRect && !(was.rect == now.rect));
        break;
      case DrawCommand::Kind::Fill:
        if (was.rect == now.rect && SameShade(was.color, now.color)) break;
        // Coordinates in a camera's target are not canvas coordinates, so the change cannot be
        // turned into a canvas rectangle.
        if (!now.onCanvas) {
          full = true;
          break;
        }
        // The old place is marked as well, to bring back what was behind it.
        mark(was.rect);
        mark(now.rect);
        break;
      case DrawCommand::Kind::Triangles: {
        // The counts are tested first so that std::equal stays within the shown indices. Indices
        // are relative to the command's first vertex, so a command that merely shifted in the
        // vertex list still matches.
        const bool sameIndices =
            was.vertexCount == now.vertexCount && was.indexCount == now.indexCount &&
            std::equal(next.indices.begin() + now.firstIndex, next.indices.begin() + now.firstIndex + now.indexCount,
                       shown_.indices.begin() + was.firstIndex);
        auto allOf = [](const DrawCommand& d) {
          return [&d](auto&& f) {
            for (int i = 0; i < d.vertexCount; ++i) f(d.firstVertex + i);
          };
        };
        // Without the same triangles, corners cannot be paired, so the whole command's old and new
        // bounds are marked.
        if (!sameIndices) {
          if (!now.onCanvas) {
            full = true;
            break;
          }
          mark(BoundsOf(shown_.vertices, allOf(was)));
          mark(BoundsOf(next.vertices, allOf(now)));
          break;
        }
        // Pieces: triangles joined by shared corners (a quad is one piece).
        pieceOf_.resize(size_t(now.vertexCount));
        // Each vertex starts as its own piece. A quad with triangles 0,1,2 and 0,2,3 ends with
        // root 0 for all four corners, and the next quad, 4 to 7, stays separate.
        std::iota(pieceOf_.begin(), pieceOf_.end(), 0);
        for (int t = 0; t + 2 < now.indexCount; t += 3) {
          const int* tri = &next.indices[size_t(now.firstIndex + t)];
          bool inRange = true;
          for (int k = 0; k < 3; ++k) inRange &= tri[k] >= 0 && tri[k] < now.vertexCount;
          // An index outside the command would read past pieceOf_, so such a triangle joins
          // nothing.
          if (!inRange) continue;
          const int a = Find(pieceOf_, tri[0]);
          pieceOf_[size_t(Find(pieceOf_, tri[1]))] = a;
          pieceOf_[size_t(Find(pieceOf_, tri[2]))] = a;
        }
        std::vector<char> moved(size_t(now.vertexCount), 0);
        for (int i = 0; i < now.vertexCount; ++i)
          if (!SameVertex(shown_.vertices[size_t(was.firstVertex + i)], next.vertices[size_t(now.firstVertex + i)],
                          scale))
            moved[size_t(Find(pieceOf_, i))] = 1;
        // A drifting piece: every corner one step (at most a pixel each way)
        // from where it was drawn, the same step for all, colour and texels alike.
        std::vector<char> drifted(size_t(now.vertexCount), 0);
        if (holdDrift && now.onCanvas) {
          std::vector<PixelAt> step(size_t(now.vertexCount), PixelAt{0, 0});
          std::vector<char> seen(size_t(now.vertexCount), 0);
          // Each moved piece starts as a candidate; the next loop strikes it out at the first
          // corner that breaks the rule.
          for (int i = 0; i < now.vertexCount; ++i) {
            const size_t root = size_t(Find(pieceOf_, i));
            if (moved[root]) drifted[root] = 1;
          }
          for (int i = 0; i < now.vertexCount; ++i) {
            const size_t root = size_t(Find(pieceOf_, i));
            if (!drifted[root]) continue;
            const RenderVertex& old = shown_.vertices[size_t(was.firstVertex + i)];
            const RenderVertex& fresh = next.vertices[size_t(now.firstVertex + i)];
            const PixelAt a = PixelOf(old.position, scale), b = PixelOf(fresh.position, scale);
            const PixelAt d{b.x - a.x, b.y - a.y};
            // Corners stepping (1,0) and (1,0) still drift together; (1,0) and (0,0) mean the
            // piece changed shape, so it is drawn.
            const bool sameStep = !seen[root] || (step[root].x == d.x && step[root].y == d.y);
            if (old.uv.x != fresh.uv.x || old.uv.y != fresh.uv.y || !SameShade(old.color, fresh.color) || !sameStep ||
                std::labs(d.x) > 1 || std::labs(d.y) > 1)
              drifted[root] = 0;
            step[root] = d;
            seen[root] = 1;
          }
        }
        // One pass: a moved piece marks where it was and where it is now;
        // a piece that did not move keeps the corners it was drawn with.
        struct Box {
          float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
          bool any = false;
          void Add(Vec2 p) {
            if (!any) {
              x0 = x1 = p.x, y0 = y1 = p.y, any = true;
              return;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
          }
          Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
        };
        std::vector<Box> before(size_t(now.vertexCount)), after(size_t(now.vertexCount));
        bool anyMoved = false;
        for (int i = 0; i < now.vertexCount; ++i) {
          const size_t root = size_t(Find(pieceOf_, i));
          const RenderVertex& old = shown_.vertices[size_t(was.firstVertex + i)];
          if (moved[root]) {
            anyMoved = true;
            before[root].Add(old.position);
            after[root].Add(next.vertices[size_t(now.firstVertex + i)].position);
          }
          // Keeping the old corners measures drift from the drawn place. A piece drawn at pixel 10
          // may be held at 11, but at 12 it is two pixels off and gets drawn; measured from the
          // previous frame, each step would be one pixel and it could be held forever.
          if (!moved[root] || drifted[root]) drawn.vertices[size_t(now.firstVertex + i)] = old;
          if (drifted[root]) heldVertices.push_back(now.firstVertex + i);
        }
        if (anyMoved && !now.onCanvas) {
          full = true;
          break;
        }
        for (size_t r = 0; r < before.size(); ++r)
          if (before[r].any) {
            // Set aside, because whether these are drawn depends on commands not yet compared.
            if (drifted[r]) {
              heldRects.push_back(before[r].rect());
              heldRects.push_back(after[r].rect());
              continue;
            }
            mark(before[r].rect());
            mark(after[r].rect());
          }
        break;
      }
    }
  }

  if (!heldVertices.empty()) {
    if (!full && dirty.empty()) {
      change.held = true;  // only drift: nothing drawn this frame
    } else {
      // Drawn anyway: the drifting pieces take their steps with it.
      for (int v : heldVertices) drawn.vertices[size_t(v)] = next.vertices[size_t(v)];
      for (const Rect& r : heldRects) mark(r);
    }
  }
  if (!full) {
    // Merge rectangles that touch or lie close; too many, or too much, is a full frame.
    for (bool merged = true; merged;) {
      merged = false;
      // Starts over after each union, since the larger rectangle may now reach one already passed.
      // Each union removes a rectangle, so the loop ends.
      for (size_t i = 0; i < dirty.size() && !merged; ++i)
        for (size_t j = i + 1; j < dirty.size(); ++j)
          if (Near(dirty[i], dirty[j], kMergeGap)) {
            dirty[i] = Union(dirty[i], dirty[j]);
            dirty.erase(dirty.begin() + long(j));
            merged = true;
            break;
          }
    }
    // No two rectangles overlap after merging, so the sum counts no pixel twice. On a 1280x720
    // canvas the limit is 460800 pixels.
    long area = 0;
    for (const PixelRect& r : dirty) area += long(r.w) * long(r.h);
    full = int(dirty.size()) > kMaxRects || double(area) > 0.5 * double(pixels.x) * double(pixels.y);
  }
  if (full) {
    // Everything is drawn, so held and unmoved pieces take their exact new places too.
    shown_ = next;
    change.full = true;
  } else {
    shown_ = std::move(drawn);
    change.dirty = std::move(dirty);
  }
  valid_ = true;
  scale_ = scale;
  pixels_ = pixels;
  return change;
}

}  // namespace engine
