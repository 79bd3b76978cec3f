/*
 * Checks, splits and traces the outlines that colliders turn into shapes. AddConvex and AddCircle
 * either append one shape or return false and leave the list as it was. AddOutline tries the whole
 * outline first, then passes the triangles from Triangulate through AddConvex. TraceOutlines turns
 * a cell grid into closed loops, and InsideOutline tests a point against one loop.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {

// Lengths carry no sign, so a mirrored axis with scale -2 gives 2.
Vec2 AxisScales(const Affine2& m) { return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)}; }

float SignedArea(const std::vector<Vec2>& pts) {
  // Summed in double because the products nearly cancel for small outlines far from the origin.
  double area = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2& p = pts[i];
    const Vec2& q = pts[(i + 1) % n];
    area += double(p.x) * q.y - double(q.x) * p.y;
  }
  return float(area * 0.5);
}

// Every corner must turn the same way. Nearly straight corners are skipped, and an outline with no
// real turn is not convex.
bool IsConvex(const std::vector<Vec2>& pts) {
  size_t n = pts.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
    float cross = Vec2::Cross(b - a, c - b);
    if (std::fabs(cross) < 1e-9f) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return sign != 0;
}

bool AddConvex(std::vector<ColliderShape>& out, std::vector<Vec2> pts, float radius) {
  // Drop corners that Box2D would weld together.
  std::vector<Vec2> kept;
  // Each point is compared with all kept ones, not just its neighbour, and the first of a close
  // group stays.
  for (const Vec2& p : pts) {
    bool near = false;
    for (const Vec2& q : kept)
      if ((p - q).SqrLength() < kMinEdge * kMinEdge) near = true;
    if (!near) kept.push_back(p);
  }
  if (kept.size() < 3 || kept.size() > 8) return false;
  if (std::fabs(SignedArea(kept)) < kMinEdge * kMinEdge) return false;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.points = std::move(kept);
  s.radius = std::max(radius, 0.f);
  out.push_back(std::move(s));
  return true;
}

bool AddCircle(std::vector<ColliderShape>& out, Vec2 center, float radius) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius >= kMinEdge * 0.5f)) return false;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = center;
  s.radius = radius;
  out.push_back(std::move(s));
  return true;
}

std::vector<int> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> tris;
  int n = int(pts.size());
  if (n < 3) return tris;
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[size_t(i)] = i;
  // Only the indices are reversed, so the result still refers to the caller's order while the
  // triangles come out counter-clockwise.
  if (SignedArea(pts) < 0) std::reverse(idx.begin(), idx.end());  // work counter-clockwise

  auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
  };
  int guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    size_t m = idx.size();
    for (size_t i = 0; i < m; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = pts[size_t(ia)], b = pts[size_t(ib)], c = pts[size_t(ic)];
      if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        int k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        // A point on the triangle's border counts as inside and blocks the cut.
        if (inside(pts[size_t(k)], a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      // Cutting the tip changes its neighbours' corners, so the scan starts over. An outline of n
      // points ends as n - 2 triangles when every cut succeeds.
      idx.erase(idx.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple outline; keep what was clipped
  }
  if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  return tris;
}

void AddOutline(std::vector<ColliderShape>& out, const std::vector<Vec2>& pts) {
  if (pts.size() <= 8 && IsConvex(pts)) {
    // Welding close corners can make this fail, in which case the triangles below are tried.
    if (AddConvex(out, pts, 0)) return;
  }
  std::vector<int> tris = Triangulate(pts);
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    AddConvex(out, {pts[size_t(tris[i])], pts[size_t(tris[i + 1])], pts[size_t(tris[i + 2])]}, 0);
}

std::vector<std::vector<Vec2>> TraceOutlines(const std::vector<uint8_t>& solid, int width, int height) {
  // Directed boundary edges between lattice points, solid on the left:
  // 0 = +x, 1 = +y, 2 = -x, 3 = -y. out[v] holds a bit per direction.
  const int vw = width + 1, vh = height + 1;
  // Cells beyond the grid count as empty, so solid cells at the border get edges there too.
  auto cell = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && solid[size_t(y) * size_t(width) + size_t(x)];
  };
  std::vector<uint8_t> out(size_t(vw) * size_t(vh), 0);
  auto vid = [&](int x, int y) { return size_t(y) * size_t(vw) + size_t(x); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!cell(x, y)) continue;
      if (!cell(x, y - 1)) out[vid(x, y)] |= 1u << 0;          // bottom, going +x
      if (!cell(x + 1, y)) out[vid(x + 1, y)] |= 1u << 1;      // right, going +y
      if (!cell(x, y + 1)) out[vid(x + 1, y + 1)] |= 1u << 2;  // top, going -x
      if (!cell(x - 1, y)) out[vid(x, y + 1)] |= 1u << 3;      // left, going -y
    }
  static const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  const std::vector<uint8_t> edges = out;  // every edge; `out` keeps the ones not walked yet
  std::vector<std::vector<Vec2>> loops;
  for (int sy = 0; sy < vh; ++sy)
    for (int sx = 0; sx < vw; ++sx) {
      // A point where two cells touch diagonally has two leaving edges and may start two walks.
      while (out[vid(sx, sy)]) {
        int dir = 0;
        while (!(out[vid(sx, sy)] & (1u << dir))) ++dir;
        out[vid(sx, sy)] &= uint8_t(~(1u << dir));
        std::vector<Vec2> corners;
        int x = sx, y = sy;
        for (;;) {
          x += dx[dir];
          y += dy[dir];
          // Hug the solid side: left turn first, then straight, then right.
          // This pairs each arriving edge with one leaving edge, so the walk
          // closes on its own first edge.
          int next = -1;
          for (int turn : {1, 0, 3}) {
            // Adding 1 turns left and 3 turns right. With cells (0,0) and (1,1) solid, a walk
            // going up into point (1,1) turns left and stays on cell (0,0).
            int c = (dir + turn) & 3;
            // The choice looks at all edges, walked or not. Looking only at unwalked ones could
            // carry a finished loop on into another outline's edge.
            if (edges[vid(x, y)] & (1u << c)) {
              next = c;
              break;
            }
          }
          if (next < 0) break;
          // Runs before the closing test, so the starting point is added when it is a corner; a
          // single cell gives four corners.
          if (next != dir) corners.push_back({float(x), float(y)});
          if (!(out[vid(x, y)] & (1u << next))) break;  // the first edge again
          out[vid(x, y)] &= uint8_t(~(1u << next));
          dir = next;
        }
        if (corners.size() >= 3) loops.push_back(std::move(corners));
      }
    }
  return loops;
}

bool InsideOutline(const std::vector<Vec2>& pts, Vec2 p) {
  bool in = false;
  for (size_t i = 0, n = pts.size(), j = n - 1; i < n; j = i++) {
    const Vec2& a = pts[i];
    const Vec2& b = pts[j];
    // Counting a level end on one side only makes a shared corner count once. It also rules out
    // horizontal edges, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace engine::geometry
