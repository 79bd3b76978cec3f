#pragma once
// Geometry helpers shared by the colliders: validated convex pieces, ear
// clipping of concave outlines and the merging of solid grid cells into
// outlines. Internal to the physics bridge.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine::geometry {

/// Shortest edge (world units) a built shape may have; Box2D welds closer points.
constexpr float kMinEdge = 0.005f;

/// Lengths of the images of the unit x and y axes under `m`.
Vec2 AxisScales(const Affine2& m);

/// Signed area of a closed outline (positive counter-clockwise).
float SignedArea(const std::vector<Vec2>& pts);
bool IsConvex(const std::vector<Vec2>& pts);

/// Adds a convex polygon when it is usable (3..8 distinct corners, some area); false otherwise.
bool AddConvex(std::vector<ColliderShape>& out, std::vector<Vec2> pts, float radius);
/// Adds a circle when its radius is usable.
bool AddCircle(std::vector<ColliderShape>& out, Vec2 center, float radius);
/// Splits a simple outline (either winding) into triangles by ear clipping;
/// indices into `pts`, three per triangle.
std::vector<int> Triangulate(const std::vector<Vec2>& pts);
/// Convex pieces for any simple outline: the outline itself when convex
/// and small enough, else its triangles.
void AddOutline(std::vector<ColliderShape>& out, const std::vector<Vec2>& pts);

/// A grid of cells, `width` x `height`, solid where `solid[y * width + x]`.
/// Returns the outlines of the solid region as corner points in cell units
/// ((0,0) the lower-left corner of cell (0,0)), solid on the left of each
/// outline: outer boundaries counter-clockwise, holes clockwise. Straight
/// runs become one edge. Cells touching only at a corner get separate outlines.
std::vector<std::vector<Vec2>> TraceOutlines(const std::vector<uint8_t>& solid, int width, int height);

/// Whether `p` lies inside the closed outline (even-odd rule).
bool InsideOutline(const std::vector<Vec2>& pts, Vec2 p);

}  // namespace engine::geometry
