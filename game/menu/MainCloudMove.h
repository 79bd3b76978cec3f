#pragma once
// MainCloudMove: a cloud drifting across the main scene, starting over at
// startPositionX once it has passed endPositionX.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MainCloudMove : public engine::Component {
 public:
  const char* TypeName() const override { return "MainCloudMove"; }

  float moveSpeed = 0;       ///< canvas units per second; the sign is the direction
  float startPositionX = 0;  ///< anchored x (canvas units) a cloud starts over at
  float endPositionX = 0;    ///< anchored x (canvas units) past which it starts over
  engine::Ref<engine::ui::RectTransform> myRt;

  void Awake() override;
  void Update() override;
};

}  // namespace game
