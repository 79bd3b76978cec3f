// Vibration: pattern per id, and nothing at all with vibration off.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "game/services/Vibration.h"

using engine::HapticPattern;

class VibrationTest : public gametest::GameTest {};

TEST_F(VibrationTest, EachIdPlaysItsPatternOnce) {
  LoadRecords();
  // Ids 7 and -1 have no pattern, so seven calls leave five patterns and five events.
  for (int id : {0, 1, 2, 3, 4, 7, -1}) game::Vibration::SetVibration(id);
  EXPECT_EQ(platform.haptics->played,
            (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::Selection, HapticPattern::Success,
                                        HapticPattern::Warning, HapticPattern::RigidImpact}));
  auto ev = Events("vibration");
  ASSERT_EQ(ev.size(), 5u);
  // Events are kept in call order, so index 1 belongs to the second call, id 1.
  EXPECT_EQ(ev[1]["id"], 1);
}

TEST_F(VibrationTest, NothingIsFeltWithVibrationOffOrBeforeTheSettingsAreRead) {
  // Called before LoadRecords on purpose. The checks stand at the end, so a pattern from this call
  // fails the test just as one from the five later calls would.
  game::Vibration::SetVibration(0);
  LoadRecords();
  gm().SetChangeSetupData(game::SetupData(true, false));
  for (int id = 0; id < 5; ++id) game::Vibration::SetVibration(id);
  EXPECT_TRUE(platform.haptics->played.empty());
  EXPECT_TRUE(Events("vibration").empty());
}
