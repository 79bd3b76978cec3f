/*
 * Watches for the hero and passes the sighting to the owning enemy as one Attack call for each
 * time the sight is made ready. OnTriggerEnter2D clears isAttackReady, and nothing more happens
 * until SetAttackReady(true) arms the sight again. Static and Ray sights are switched through
 * their renderer and collider. A Range sight is laid out by SetRangeEyesightSize with an empty
 * area, then grown by SetRangeEyesightGaugeSize, so it needs those two calls in that order.
 */
#include "game/enemy/EnemyEyesightCol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/enemy/Enemy.h"
#include "game/stage/CommonPhysics.h"

namespace game {

namespace {

// A missing renderer, a list that is too short or an empty entry leaves the present picture as it
// is.
void ShowSprite(engine::SpriteRenderer* r, const std::vector<std::shared_ptr<engine::Sprite>>& sprites, size_t index) {
  if (r && index < sprites.size() && sprites[index]) r->sprite = sprites[index];
}

}  // namespace

void EnemyEyesightCol::Awake() {
  if (!parentScript) parentScript = gameObject().GetComponentInParent<Enemy>();
  TakeOwnParts();
}

void EnemyEyesightCol::Start() { TakeOwnParts(); }

void EnemyEyesightCol::TakeOwnParts() {
  // A Range sight's picture and area are not looked up here, so its col has to be set from outside
  // or its area never grows.
  if (type == EnemyEyesightType::Range) return;
  if (!sr) sr = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!col) col = gameObject().GetComponent<engine::BoxCollider2D>();
}

void EnemyEyesightCol::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!CommonPhysics::GetHitPlayer(other)) return;
  if (GameManager::Instance().GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  Enemy* enemy = parentScript.Get();
  if (!enemy || enemy->GetEnemyDie() || !isAttackReady) return;
  // Cleared before Attack runs, so a second collider of the hero entering the area cannot start
  // another attack.
  isAttackReady = false;
  if (type == EnemyEyesightType::Range) {
    const engine::Vec3 p = other.transform().position();
    // The enemy gets the target before Attack is called, raised from the hero's position by the
    // centre offset.
    enemy->SetPlayerPosition({p.x, p.y + Const::PLAYER_CENTER_OFFSET_Y});
  }
  enemy->Attack();
}

bool EnemyEyesightCol::IsAreaEnabled() const {
  auto* c = col.Get();
  return c && c->enabled() && c->gameObject().activeInHierarchy();
}

void EnemyEyesightCol::SetEnable(bool isEnable, engine::GameObject* parentTr) {
  switch (type) {
    case EnemyEyesightType::Static:
      // The collider's state stands for the whole sight: when it already matches, the pictures are
      // not touched either. A Ray that is already on therefore keeps its attack view.
      if (auto* c = col.Get(); c && c->enabled() == isEnable) return;
      if (auto* r = sr.Get()) r->SetEnabled(isEnable);
      if (auto* c = col.Get()) c->SetEnabled(isEnable);
      break;
    case EnemyEyesightType::Ray:
      if (auto* c = col.Get(); c && c->enabled() == isEnable) return;
      if (isEnable) ShowSprite(sr.Get(), raySps, 0);
      if (auto* r = sr.Get()) r->SetEnabled(isEnable);
      if (auto* c = col.Get()) c->SetEnabled(isEnable);
      if (auto* r = rangeSr.Get()) r->SetEnabled(isEnable);
      break;
    case EnemyEyesightType::Range:
      // Switching a Range on does nothing here; SetRangeEyesightSize brings it back.
      if (!isEnable) transform().SetParent(parentTr ? &parentTr->transform() : nullptr, true);
      break;
  }
}

void EnemyEyesightCol::SetAttackReady(bool isReady) {
  isAttackReady = isReady;
  SetEnable(isReady);
}

void EnemyEyesightCol::SetEyesightAttackView() {
  switch (type) {
    case EnemyEyesightType::Range:
      ShowSprite(rangeGaugeSr.Get(), rangeSps, 2);
      for (auto& pin : sidePins) ShowSprite(pin.Get(), pinSps, 2);
      break;
    case EnemyEyesightType::Ray:
      ShowSprite(sr.Get(), raySps, 1);
      break;
    case EnemyEyesightType::Static:
      break;
  }
}

void EnemyEyesightCol::SetEyesightSize(float SizeX, float rangeX) {
  engine::SpriteRenderer* picture = sr.Get();
  if (!picture) return;
  engine::BoxCollider2D* area = col.Get();
  const float h = area ? area->size.y : picture->size.y;
  picture->size = {SizeX, h};
  if (area) {
    area->size = {SizeX, h};
    // A box is centred on its offset, so half the length keeps its near edge at the sight object:
    // length 6 gives offset 3 and covers 0 to 6.
    area->offset = {SizeX / 2, 0};
  }
  if (auto* reach = rangeSr.Get()) reach->size = {rangeX, h};
}

void EnemyEyesightCol::SetRangeEyesightSize(engine::Vec2 center, engine::Vec2 size, engine::GameObject* parentTr) {
  transform().SetPosition({center.x, center.y, transform().position().z});
  if (auto* r = rangeSr.Get()) {
    r->transform().SetLocalPosition({0, 0, 0});
    r->size = size;
    ShowSprite(r, rangeSps, 0);
  }
  // World positions of the two ends: centre 10 and width 4 put the pins at 8 and 12.
  const float pinX[2] = {center.x - size.x / 2, center.x + size.x / 2};
  for (size_t i = 0; i < sidePins.size() && i < 2; ++i) {
    engine::SpriteRenderer* pin = sidePins[i].Get();
    if (!pin) continue;
    pin->transform().SetPosition({pinX[i], center.y, pin->transform().position().z});
    ShowSprite(pin, pinSps, 0);
    pin->size = {pin->size.x, size.y};
  }
  if (auto* gauge = rangeGaugeSr.Get()) {
    ShowSprite(gauge, rangeSps, 1);
    gauge->size = {0, 0};
  }
  if (auto* area = col.Get()) {
    area->size = {0, 0};
    area->offset = {0, 0};
  }
  transform().SetParent(parentTr ? &parentTr->transform() : nullptr, true);
}

void EnemyEyesightCol::SetRangeEyesightGaugeSize(engine::Vec2 size) {
  if (auto* gauge = rangeGaugeSr.Get()) gauge->size = size;
  if (auto* area = col.Get()) {
    area->size = size;
    // Half the height keeps the bottom edge on the base line: height 2 gives offset 1 and covers 0
    // to 2.
    area->offset = {0, size.y / 2};
    // A hero standing still in the range must be found: the range's body stays awake while it fills.
    if (auto* body = area->attachedRigidbody()) body->WakeUp();
  }
}

}  // namespace game
