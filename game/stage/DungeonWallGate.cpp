/*
 * Moves a wall gate between a shut and an open place and ends the game when the player touches it.
 * Start fixes both places; after that openPercent (0 shut, 1 open) is the one measure of where the
 * gate stands, and Place turns it into a position. Open and close requests each replace the
 * running IGateMoving, which shifts openPercent frame by frame. Contacts arrive separately,
 * through DungeonWallGateCol into Touch.
 */
#include "game/stage/DungeonWallGate.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/stage/CommonPhysics.h"

namespace game {

void DungeonWallGate::Awake() {
  // Set before the base Awake, so that StageObject::Awake already sees the type.
  objType = ObjectType::EventObject;
  StageObject::Awake();
}

void DungeonWallGate::Start() {
  // Signed travel along the chosen axis: with gateSize 3, Down gives -3, so the open place is 3
  // units below the shut one.
  const float a = (gateMoveType == GateMoveType::Up || gateMoveType == GateMoveType::Right) ? gateSize : -gateSize;
  openPercent = 0;
  engine::GameObject* gate = gateTr.Get();
  if (!gate) {
    LOG_WARN("DungeonWallGate '%s': no gateTr; nothing moves", gameObject().Path().c_str());
    // Both points keep their earlier values, and Place skips a null gate, so later requests still
    // sound and advance openPercent without moving anything.
    return;
  }
  const engine::Vec3 p = gate->transform().position();
  startPoint = {p.x, p.y};
  if (gateMoveType == GateMoveType::Up || gateMoveType == GateMoveType::Down) {
    gate->transform().SetRotation(0);
    targetPoint = startPoint + engine::Vec2{0, a};
  } else {
    gate->transform().SetRotation(-90);
    targetPoint = startPoint + engine::Vec2{a, 0};
  }
}

void DungeonWallGate::Remove() {
  StopRoutine(routine);
  StageObject::Remove();
}

void DungeonWallGate::ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) {
  (void)isEyesight;
  objDirType = dirType;
  if (engine::GameObject* d = directionTr.Get())
    d->transform().SetLocalScale({dirType == ObjectDirectionType::Left ? -1.f : 1.f, 1, 1});
}

void DungeonWallGate::PlaySound() {
  const engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_COMMON_GATE_OPEN_AND_CLOSE, p.x, p.y,
                                        Const::SOUND_SOURCE_MIN_DISTANCE, Const::SOUND_SOURCE_MAX_DISTANCE);
}

void DungeonWallGate::EventGateOpen() {
  // The flags hold the latest request and stay set after arrival; the opposite request clears
  // them. A close at openPercent 0.4 during opening therefore passes its guard, swaps the flags
  // and runs back from 0.4.
  if (openPercent >= 1 || isOpenStart) return;
  isOpenStart = true;
  isCloseStart = false;
  PlaySound();
  // The old run must stop first, or two routines would push openPercent in opposite directions.
  StopRoutine(routine);
  routine = StartRoutine(IGateMoving(true));
}

void DungeonWallGate::EventGateClose() {
  if (openPercent <= 0 || isCloseStart) return;
  isOpenStart = false;
  isCloseStart = true;
  PlaySound();
  StopRoutine(routine);
  routine = StartRoutine(IGateMoving(false));
}

void DungeonWallGate::Place() {
  if (engine::GameObject* gate = gateTr.Get()) {
    // Linear between the two places: with a travel of -3, openPercent 0.5 puts the gate 1.5 below
    // startPoint. z is set to 0.
    const engine::Vec2 at = startPoint + (targetPoint - startPoint) * openPercent;
    gate->transform().SetPosition({at.x, at.y, 0});
  }
}

engine::Routine DungeonWallGate::IGateMoving(bool opening) {
  const float s = opening ? 1.f : -1.f;
  Place();
  for (;;) {
    if (opening ? openPercent >= 1 : openPercent <= 0) break;
    co_await engine::NextFrame();
    // The clamp makes the end values exactly 0 or 1, which the loop test and the request guards
    // compare against. At 6 a second, a frame of 1/60 s adds or takes 0.1.
    openPercent = std::clamp(
        openPercent + GameManager::Instance().GetDeltaTime() * s * Const::DUNGEON_GATE_DEFAULT_OPEN_SPEED, 0.f, 1.f);
    Place();
  }
  // Drops the handle of the run that is ending, so routine refers only to a move in progress.
  routine = {};
}

// Motion is not checked, so a resting gate counts too. Contacts outside Play are dropped before
// the sound and GameOver, which matters because stay callbacks keep reporting the same contact.
void DungeonWallGate::Touch(engine::Collider2D& other) {
  if (!isDeathObject) return;
  GameManager& gm = GameManager::Instance();
  if (gm.GetCurrentPlayStatusType() != PlayStatusType::Play) return;
  if (!CommonPhysics::GetHitPlayer(other)) return;
  const engine::Vec3 p = transform().position();
  SoundManager::Instance().SetSoundPlay(Const::SOUND_CLIP_ENEMY_ATTACK, p.x, p.y, Const::SOUND_SOURCE_MIN_DISTANCE,
                                        Const::SOUND_SOURCE_MAX_DISTANCE);
  gm.GameOver();
}

void DungeonWallGateCol::OnCollisionEnter2D(const engine::Collision2D& c) {
  // Collision callbacks carry the other body as a pointer that is checked for null; the trigger
  // ones below pass a reference, so they only need parentScript.
  if (c.collider && parentScript) parentScript->Touch(*c.collider);
}
void DungeonWallGateCol::OnCollisionStay2D(const engine::Collision2D& c) {
  if (c.collider && parentScript) parentScript->Touch(*c.collider);
}
void DungeonWallGateCol::OnTriggerEnter2D(engine::Collider2D& other) {
  if (parentScript) parentScript->Touch(other);
}
void DungeonWallGateCol::OnTriggerStay2D(engine::Collider2D& other) {
  if (parentScript) parentScript->Touch(other);
}

void DungeonWallGate::DumpFields(nlohmann::ordered_json& j) const {
  j["gateMoveType"] = gateMoveType == GateMoveType::Up     ? "Up"
                      : gateMoveType == GateMoveType::Down ? "Down"
                      : gateMoveType == GateMoveType::Left ? "Left"
                                                           : "Right";
  j["openPercent"] = openPercent;
  j["isOpenStart"] = isOpenStart;
  j["isCloseStart"] = isCloseStart;
}

}  // namespace game
