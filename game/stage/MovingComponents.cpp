#include "game/stage/MovingComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/MovingGuide.h"

namespace game {

void RegisterMovingComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::RegisterEnum<MovingGuideType>({{"None", MovingGuideType::None},
                                                    {"SpriteLine", MovingGuideType::SpriteLine},
                                                    {"LineRenderer", MovingGuideType::LineRenderer}});

  ComponentRegistry::Register<MovingGuide>("MovingGuide")
      .Inherit<StageObject>()
      .Field("guideType", &MovingGuide::guideType)
      .Field("movePoints", &MovingGuide::movePoints)
      .Field("spriteLine", &MovingGuide::spriteLine)
      .Field("lineRenderer", &MovingGuide::lineRenderer)
      .Field("points", &MovingGuide::points);
}

}  // namespace game
