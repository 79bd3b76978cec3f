#pragma once
// AdsManager: the rewarded video that opens a stage early, on the platform's
// advertising service.
#include <string>

#include "engine/platform/Ads.h"
#include "game/core/MonoSingleton.h"

namespace game {

class AdsManager : public MonoSingleton<AdsManager> {
 public:
  const char* TypeName() const override { return "AdsManager"; }

  /// The placement of the rewarded video.
  const std::string rewarded_video_id = "rewardedVideo";

  /// Starts the advertising service with the game's id; true.
  bool AdsManagerInit();
  /// Shows the rewarded video when it is ready; false (nothing shown) when not.
  bool RewardAdShow();
  /// The service's verdict on a shown video: finished grants the reward.
  void HandleShowResult(engine::AdsResult result);

  /// The advertising service's id of this game, a setting of the build.
  const std::string& ad_game_id() const { return adGameId_; }

 private:
  std::string adGameId_;
};

}  // namespace game
