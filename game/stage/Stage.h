#pragma once
// Stage: the component on the root of a stage map. When the map is built it
// collects every stage object below it (inactive ones too) and measures the
// playing area between the pins "start_pin" (lower left) and "end_pin"
// (upper right). StageInit starts an attempt; at the end of that frame the
// tilemaps are put on their layers and the minimap copies of "Base" and
// "DeathObject" are made. StageRemove ends the attempt with the whole map.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class PolygonCollider2D;
class Tilemap;
}  // namespace engine

namespace game {

class StageObject;
class StageStartPosition;

/// What an attempt starts from.
struct StageStartInfo {
  engine::Vec3 position;                                ///< the player's start, world units
  int direction = 1;                                    ///< -1 facing left, +1 facing right
  engine::PolygonCollider2D* cameraLimitCol = nullptr;  ///< camera bounds, or null
};

class Stage : public engine::Component {
 public:
  const char* TypeName() const override { return "Stage"; }

  /// Collects the stage objects and measures the playing area.
  void Awake() override;

  /// Inits every stage object, schedules ILayerSetting for the end of this
  /// frame and returns the start position, facing and camera bounds.
  StageStartInfo StageInit();
  /// Removes every stage object, then the map itself (end of this frame).
  void StageRemove();
  /// Lower-left corner of the playing area, world units.
  engine::Vec2 GetRectPoint() const { return rectPoint; }
  /// Size of the playing area, world units.
  engine::Vec2 GetRectSize() const { return rectSize; }
  engine::Vec2 GetCenterPoint() const { return centerPoint; }
  const std::vector<engine::Ref<StageObject>>& GetStageObjects() const { return stageObjects; }
  /// Every stage object still alive, in list order, as StageObject::DumpState gives it.
  nlohmann::ordered_json DumpObjects() const;

  /// Waits for the end of the frame, then sets layers and builds the minimap copies.
  engine::Routine ILayerSetting();
  /// The layer step of ILayerSetting, at once (the routine's body).
  void LayerSetting();

  // ---- fields, in the game's order ----------------------------------------
  engine::Ref<engine::PolygonCollider2D> cameraLimitCol;
  engine::Ref<StageStartPosition> startPositionGuid;
  std::vector<engine::Ref<StageObject>> stageObjects;
  engine::Vec2 rectPoint;
  engine::Vec2 endPoint;
  engine::Vec2 rectSize;
  engine::Vec2 centerPoint;

 private:
  engine::GameObject* FindInTree(const char* name) const;
  /// The earth goes on past the stage's frame: on a screen taller or wider
  /// than the stage, the cells the camera shows outside the playing area get
  /// the map's own inner ground tile (no collider, no minimap), so a short
  /// stage never sits in a black band.
  void FillBeyondTheFrame(engine::Tilemap& base, engine::Vec2 viewSize);
  void MakeMiniMapCopy(engine::Tilemap& source, engine::GameObject* grid, const char* copyName, int sortingOrder,
                       engine::Color tint);
};

}  // namespace game
