// The stage solver takes a clear for an answer only when it holds every
// stone of the stage: the map's three, each marked taken, and the game's
// count of three. A map that lost a stone once let a clear with two pass.
#include <gtest/gtest.h>

#include <string>

#include "tools/solver/Solver.h"

namespace {

struct ClearCase {
  const char* name;
  int taken;      // the game's count of stones taken
  unsigned mask;  // which of the map's stones are marked taken
  int inMap;      // stones the map holds
  bool answer;
};

class StageSolverClears : public ::testing::TestWithParam<ClearCase> {};

TEST_P(StageSolverClears, AnAnswerHoldsEveryStoneOfTheStage) {
  const ClearCase& c = GetParam();
  EXPECT_EQ(solver::TakesEveryStone(c.taken, c.mask, c.inMap), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Table, StageSolverClears,
                         ::testing::Values(ClearCase{"AllThreeOfThree", 3, 0b111, 3, true},
                                           ClearCase{"TwoOfThree", 2, 0b011, 3, false},
                                           ClearCase{"NoneOfThree", 0, 0, 3, false},
                                           ClearCase{"AllOfAMapThatLostAStone", 2, 0b11, 2, false},
                                           ClearCase{"CountedThreeButOneStoneUntaken", 3, 0b101, 3, false},
                                           ClearCase{"ThreeMarkedButCountedTwo", 2, 0b111, 3, false},
                                           ClearCase{"ThreeOfAMapWithFour", 3, 0b0111, 4, false}),
                         [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

}  // namespace
