#pragma once
// GrowingPiece: what the growing column and the extending needle bar share:
// a length that runs from 0 to its target at 3 units per second, rests 2 s,
// runs back to 0, rests 2 s, and again without end, starting at a fraction
// of the target in either direction. Each kind says how a length is shown.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stage/StageObject.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GrowingPiece : public StageObject {
 public:
  void Awake() override;
  /// Takes the start pose (startPercent of the target, the start direction) and starts IGrowUpdate.
  void Start() override;
  /// Stops the growth, then removes the object.
  void Remove() override;
  /// Mirrors the moving part only (directionTr), not the whole object.
  void ChangeObjectDirectionType(ObjectDirectionType dirType, bool isEyesight) override;
  void DumpFields(nlohmann::ordered_json& j) const override;

  /// Runs, rests 2 s, runs back, rests 2 s, without end.
  engine::Routine IGrowUpdate();

  /// The current length (height or width), world units.
  float GetLength() const { return length_; }

  // ---- fields shared by both kinds, in the game's order -------------------------------
  engine::Ref<engine::GameObject> directionTr;  ///< the moving end
  engine::Ref<engine::BoxCollider2D> growCol;
  engine::Ref<engine::SpriteRenderer> growSR;                ///< drawn at the current length + 1
  std::vector<engine::Ref<engine::SpriteRenderer>> growSRs;  ///< mirrored together
  engine::Ref<engine::SpriteRenderer> minimapSR;
  engine::Ref<engine::ParticleSystem> particle;  ///< plays while the piece moves
  engine::Vec2 defaultPosition;                  ///< world position of directionTr at the start
  float startPercent = 0;                        ///< 0..1 of the target at the start
  float stepMoveTime = 0;                        ///< seconds of a full run (target / 3)
  float moveTimer = 0;                           ///< 0..stepMoveTime
  engine::RoutineHandle routine;
  float spStepDepth = 0;  ///< fraction of the target that makes half a unit
  int step = 0;
  int flipValue = 0;

 protected:
  /// The target length (targetHeight or targetWidth), world units.
  virtual float TargetLength() const = 0;
  virtual void SetTargetLength(float length) = 0;
  /// Whether the layout's start direction is the growing one (Up, Push).
  virtual bool IsGrowing() const = 0;
  virtual void SetGrowing(bool growing) = 0;
  /// Shows the piece at `length` world units.
  virtual void ApplyLength(float length) = 0;
  /// Whether the sprites swap their mirror state with the length.
  virtual bool MirrorsWithLength() const { return true; }
  /// Sets every sprite of growSRs mirrored or not, by flipValue.
  void ApplyMirror();

 private:
  void Show(float t);
  void SetParticle(bool on);
  float length_ = 0;
};

}  // namespace game
