#include "game/core/AdsManager.h"

#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"

namespace game {

bool AdsManager::AdsManagerInit() {
  adGameId_ = engine::ReadAdsGameId();
  engine::Platform::Ads().Initialize(adGameId_);
  return true;
}

bool AdsManager::RewardAdShow() {
  engine::AdsService& ads = engine::Platform::Ads();
  if (!ads.IsReady(rewarded_video_id)) return false;
  // The verdict comes on a later frame; the manager may be gone by then
  // only when the whole run ends.
  engine::Ref<AdsManager> self(this);
  ads.Show(rewarded_video_id, [self](engine::AdsResult result) {
    if (AdsManager* m = self.Get()) m->HandleShowResult(result);
  });
  return true;
}

void AdsManager::HandleShowResult(engine::AdsResult result) {
  if (result == engine::AdsResult::Finished) GameManager::Instance().SetRewardResult(true);
}

}  // namespace game
