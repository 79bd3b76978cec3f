#pragma once
// Registers the switches, wall gates, ground traps, fires and deadly
// particle emitters with the component registry.

namespace game {

void RegisterEventComponents();

}  // namespace game
