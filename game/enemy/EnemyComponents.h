#pragma once
// Registers the enemies' components and enumerations by name, so stage maps
// and templates can build enemies and set their fields.
namespace game {

/// Enemy and every enemy kind, their sight and attack areas, animation links
/// and arrows, with the enumerations EnemyGravityType, EnemyMoveType,
/// EnemyStatusType and EnemyEyesightType by value name.
void RegisterEnemyComponents();

}  // namespace game
