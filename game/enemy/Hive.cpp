/*
 * Keeps the return paths and decides whether a dead bee may come back, and by which path. Awake
 * gives each bee its hive, a dying bee calls SetRespawnRequest, and the hive answers through the
 * bee's SetRespawn. isDie stops such requests for good once the hive is broken.
 */
#include "game/enemy/Hive.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/EnemyTags.h"
#include "game/enemy/KillerBee.h"
#include "game/stage/MovingGuide.h"

namespace game {

void Hive::Awake() {
  Enemy::Awake();
  for (auto& bee : beeArray)
    if (KillerBee* b = bee.Get()) b->SetHive(this);
}

void Hive::Start() {
  moveType = EnemyMoveType::Stand;
  isDie = false;
  if (auto* col = baseCol.Get()) col->SetEnabled(true);
  movePointList.clear();
  // Missing guides are skipped, so a path number counts the guides found: with the first of three
  // missing, path 0 comes from the second.
  for (auto& guide : movingGuideArray)
    if (MovingGuide* g = guide.Get()) movePointList.push_back(g->GetPointPositions());
}

void Hive::TriggerEvent(TriggerEventType /*type*/) {
  if (!isDie) SetHitEvent();
}

void Hive::SetHitEvent() {
  // Set before the bees are told, so from here on respawn requests are refused.
  isDie = true;
  if (auto* marker = minimapSr.Get()) marker->SetEnabled(false);
  gameObject().SetTag(TAG_ENEMY_DIE);
  if (int layer = engine::Layers::NameToLayer(LAYER_ENEMY_DEAD); layer >= 0) gameObject().SetLayer(layer);
  SetTrigger("TriggerBreak");
  for (auto& bee : beeArray)
    if (KillerBee* b = bee.Get()) b->SetHiveBroken();
}

int Hive::NearestPath(const std::vector<std::vector<engine::Vec3>>& paths, engine::Vec3 startPoint) {
  int best = -1;
  float bestDistance = 0;
  for (size_t p = 0; p < paths.size(); ++p)
    for (const engine::Vec3& point : paths[p]) {
      const engine::Vec3 d = point - startPoint;
      // Squared distance is enough for comparing: from (0,0), a point at (3,4) gives 25 and one at
      // (0,4) gives 16, so the second one's path wins.
      const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
      if (best < 0 || distance < bestDistance) {
        best = int(p);
        bestDistance = distance;
      }
    }
  return best;
}

void Hive::SetRespawnRequest(KillerBee& bee, engine::Vec3 startPoint, int pathID) {
  if (isDie) return;
  // Any number outside the list counts as "choose for me": with two paths, both -1 and 2 lead to
  // the search.
  if (pathID < 0 || pathID >= int(movePointList.size())) pathID = NearestPath(movePointList, startPoint);
  const engine::Vec3 at = respawnTr ? respawnTr->transform().position() : transform().position();
  // Without return paths the bee flies straight from the hive to its start.
  static const std::vector<engine::Vec3> kStraight;
  bee.SetRespawn(at, pathID, pathID >= 0 ? movePointList[size_t(pathID)] : kStraight);
}

void Hive::DumpFields(nlohmann::ordered_json& out) const {
  out["isDie"] = isDie;
  out["returnPaths"] = movePointList.size();
}

}  // namespace game
