#pragma once
// LocalizedImage: shows one of three pictures by the device's language.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "game/services/Localized.h"

namespace game {

class LocalizedImage : public Localized {
 public:
  const char* TypeName() const override { return "LocalizedImage"; }

  /// The image filled; the image on the same object when not set.
  engine::Ref<engine::ui::Image> image;
  std::shared_ptr<engine::Sprite> koSp, enSp, jaSp;

 protected:
  void OnLocalizedStart() override { StartRoutine(IDataLoadUpdate()); }

 private:
  engine::Routine IDataLoadUpdate();
};

}  // namespace game
