/*
 * Holds a path as point objects and shows it as a stretched sprite, a line or nothing. Awake and
 * Start both create the missing point children and choose the look; Start then fits that look to
 * the path. GetPointPositions is the common source of world positions for Start and DumpFields,
 * and works before the children exist too.
 */
#include "game/stage/MovingGuide.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

const char* ToString(MovingGuideType t) {
  switch (t) {
    case MovingGuideType::None:
      return "None";
    case MovingGuideType::SpriteLine:
      return "SpriteLine";
    case MovingGuideType::LineRenderer:
      return "LineRenderer";
  }
  // Reached only by a value outside the enumeration.
  return "None";
}

void MovingGuide::Awake() {
  objType = ObjectType::Guide;
  StageObject::Awake();
  MakePointChildren();
  FindLooks();
}

// References already set are kept, so this can run again in Start, after guideType has changed.
// Only direct lookups by these two names are switched on or off; a renderer referenced from
// elsewhere is not.
void MovingGuide::FindLooks() {
  engine::Transform* sprite = transform().Find("spriteLine");
  engine::Transform* line = transform().Find("lineRenderer");
  if (guideType == MovingGuideType::SpriteLine && !spriteLine && sprite)
    spriteLine = sprite->gameObject().GetComponent<engine::SpriteRenderer>();
  if (guideType == MovingGuideType::LineRenderer && !lineRenderer && line)
    lineRenderer = line->gameObject().GetComponent<engine::LineRenderer>();
  // Only the chosen look is drawn.
  if (sprite) sprite->gameObject().SetActive(guideType == MovingGuideType::SpriteLine);
  if (line) line->gameObject().SetActive(guideType == MovingGuideType::LineRenderer);
}

void MovingGuide::MakePointChildren() {
  // Existing movePoints win over points, and this also keeps the second call, from Start, from
  // making the children twice.
  if (points.empty() || !movePoints.empty()) return;
  for (size_t i = 0; i < points.size(); ++i) {
    engine::GameObject& p = engine::GameObject::Create("point_" + std::to_string(i), &transform());
    p.transform().SetLocalPosition({points[i].x, points[i].y, 0});
    movePoints.emplace_back(&p);
  }
}

std::vector<Vec3> MovingGuide::GetPointPositions() const {
  std::vector<Vec3> out;
  if (movePoints.empty()) {  // points given after creation, before the first frame
    for (const Vec2& p : points) out.push_back(Vec3(transform().TransformPoint(p), transform().position().z));
    return out;
  }
  out.reserve(movePoints.size());
  // Points whose object is gone are skipped, so the result can be shorter than movePoints and
  // later indices move down.
  for (const auto& p : movePoints)
    if (const engine::GameObject* go = p.Get()) out.push_back(go->transform().position());
  return out;
}

void MovingGuide::Start() {
  MakePointChildren();
  FindLooks();
  const std::vector<Vec3> pts = GetPointPositions();
  if (pts.size() < 2)
    LOG_WARN("MovingGuide '%s': a path needs at least two points, it has %zu; nothing can follow it",
             gameObject().Path().c_str(), pts.size());
  if (guideType == MovingGuideType::SpriteLine && pts.size() >= 2)
    if (engine::SpriteRenderer* line = spriteLine.Get()) {
      // The sprite's pivot is its left end: it covers the first leg only.
      const Vec2 leg = pts[1].xy() - pts[0].xy();
      engine::Transform& t = line->transform();
      t.SetPosition({pts[0].x, pts[0].y, t.position().z});
      // A leg of (3, 4) gives a length of 5 and an angle of about 53.13 degrees. Only the sprite's
      // width is changed; its thickness and z stay.
      t.SetRotation(std::atan2(leg.y, leg.x) * engine::kRad2Deg);
      line->size = {leg.Length(), line->size.y};
    }
  if (guideType == MovingGuideType::LineRenderer)
    if (engine::LineRenderer* line = lineRenderer.Get(); line && line->positions.empty()) {
      // A line drawn in the layout stays; a map's polyline gives the line.
      std::vector<Vec2> world;
      for (const Vec3& p : pts) world.push_back(p.xy());
      // The points are world positions, so the line must not apply the guide's own transform to
      // them again.
      line->useWorldSpace = true;
      line->SetPositions(std::move(world));
    }
}

void MovingGuide::DumpFields(nlohmann::ordered_json& j) const {
  j["guideType"] = ToString(guideType);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Positions are read afresh on each call, so the dump shows where the points are now, not where
  // they were at the start.
  for (const Vec3& p : GetPointPositions()) list.push_back({p.x, p.y});
  j["points"] = list;
}

}  // namespace game
