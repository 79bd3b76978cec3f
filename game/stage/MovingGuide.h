#pragma once
// MovingGuide: the path that moving platforms, traps and enemies follow, an
// ordered list of points laid out in the stage. It can draw its route: a
// sprite line over its first leg, or a line through every point. In a map a
// guide is a Tiled polyline (its points, in order) or any object whose
// `movePoints[0]`, `movePoints[1]`, ... name point objects; the objects that
// follow it name it by an object property (`movingGuide`).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/stage/StageObject.h"

namespace engine {
class GameObject;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// How a guide draws its route.
enum class MovingGuideType { None = 0, SpriteLine = 1, LineRenderer = 2 };
const char* ToString(MovingGuideType t);

class MovingGuide : public StageObject {
 public:
  const char* TypeName() const override { return "MovingGuide"; }

  /// Goes on the layer "Guide"; turns a polyline into point children; finds
  /// the child "spriteLine" or "lineRenderer" its type draws with.
  void Awake() override;
  /// Lays the sprite line over the first leg, or the line through every point.
  void Start() override;

  /// World positions of the points, in order (world units).
  std::vector<engine::Vec3> GetPointPositions() const;
  void DumpFields(nlohmann::ordered_json& j) const override;

  // ---- fields, in the game's order ----------------------------------------------------
  MovingGuideType guideType = MovingGuideType::None;
  std::vector<engine::Ref<engine::GameObject>> movePoints;  ///< the path's points, in order
  engine::Ref<engine::SpriteRenderer> spriteLine;
  engine::Ref<engine::LineRenderer> lineRenderer;
  /// A polyline's points from the map, relative to the guide (world units);
  /// they become point children named "point_0", "point_1", ... on creation.
  std::vector<engine::Vec2> points;

 private:
  void MakePointChildren();
  void FindLooks();
};

}  // namespace game
