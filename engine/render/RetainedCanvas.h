#pragma once
// RetainedCanvas: what a window shows, kept between frames as the list of
// draws that made it. A window's frame is recorded first (clears, fills,
// triangles, target and clip changes) and compared with the picture already
// on the canvas: a frame that draws the same as before is not drawn at all,
// one in which a few things moved is drawn again only inside the rectangles
// they left and entered, and anything else is drawn in full.
//
// A piece (a quad, or any triangles sharing vertices) counts as changed when
// one of its corners lands on another window pixel, or its colour (in the
// 8 bits a channel is shown with) or texture coordinates differ. A piece that
// moved by less than a window pixel keeps the place it was drawn at, so the
// list drawn is always the picture on the canvas: a slow cloud is drawn again
// once a pixel, not once a frame.
//
// A piece that only drifted (moved on by one pixel at most, the same colour
// and texels) may be held where it is drawn for a moment: a window draws
// such steps a few times a second at most, all at once, instead of each
// slow cloud on a frame of its own. A step held back is drawn with the next
// frame that draws anything, and a piece that moves on further is drawn at once.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct RenderVertex {
  Vec2 position;  ///< canvas pixels (or a camera target's pixels)
  Vec2 uv;        ///< 0..1 texture coordinates
  Color color;
};

struct DrawCommand {
  enum class Kind : std::uint8_t { Clear, Fill, Triangles, Target, Clip };
  Kind kind = Kind::Clear;
  const Texture* texture = nullptr;  ///< Triangles: the picture (null: flat colour); Target: null is the canvas
  std::uint64_t textureId = 0;       ///< compared instead of the pointer (a freed texture's address is reused)
  bool onCanvas = true;              ///< drawn into the window's canvas, not into a camera's target
  bool hasRect = false;              ///< Clip: false lifts the clip
  Color color;                       ///< Clear, Fill
  Rect rect;                         ///< Fill, Clip (canvas pixels)
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  ///< Triangles
};

struct DrawList {
  std::vector<DrawCommand> commands;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;  ///< relative to the command's first vertex
  void Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return commands.empty(); }
};

/// A rectangle of canvas-texture pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

class RetainedCanvas {
 public:
  /// What a new frame asks of the canvas.
  struct Change {
    bool full = false;             ///< draw everything
    std::vector<PixelRect> dirty;  ///< else: draw again inside these (none: nothing to draw)
    bool held = false;             ///< nothing drawn, but pieces that drifted were held where they are
  };

  /// Rectangles drawn again are merged when they touch or lie this close (pixels).
  static constexpr int kMergeGap = 8;
  /// More rectangles than this, or more than half the canvas, is drawn in full.
  static constexpr int kMaxRects = 8;

  /// Compares `next` with what the canvas shows, for a canvas of `pixels`
  /// (width, height) showing canvas units at `scale` pixels each, and makes
  /// `next` the picture shown. Pieces that did not change keep the corners
  /// they were drawn with, so shown() is what to draw. With `holdDrift`
  /// a frame whose only changes are pieces drifting by a pixel draws
  /// nothing (those pieces keep their place); any other change draws them too.
  Change Update(const DrawList& next, Vec2 scale, Vec2 pixels, bool holdDrift = false);
  /// Forgets the picture: the next frame is drawn in full.
  void Invalidate() { valid_ = false; }
  const DrawList& shown() const { return shown_; }

 private:
  DrawList shown_;
  Vec2 scale_{}, pixels_{};
  bool valid_ = false;
  std::vector<int> pieceOf_;
};

}  // namespace engine
