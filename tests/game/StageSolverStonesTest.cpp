// The stage solver takes a clear for an answer only when it holds every
// stone of the stage: the map's three, each marked taken, and the game's
// count of three. A map that lost a stone once let a clear with two pass.
// And it tells standing places apart by the switches down as well as by the
// stones: a stage whose switch lies far from its gate was never solved while
// the place by the shut gate, seen on the way out, counted as seen on the way
// back with the gate open. A platform ridden is one place along its way but
// another higher up: a column boarded at its foot was searched from that
// boarding alone and never reached the flowing ledge beside its peak.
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

struct PlaceCase {
  const char* name;
  engine::Vec2 a, b;         // where the hero stands
  unsigned stonesA, stonesB;
  unsigned switchesA, switchesB;
  uint32_t carrierA, carrierB;
  bool samePlace;
};

class StageSolverPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(StageSolverPlaces, APlaceIsWhereTheHeroStandsWithWhatItHasDone) {
  const PlaceCase& c = GetParam();
  const float cellX = 1.5f, cellY = 0.25f;
  EXPECT_EQ(solver::KeyOf(c.a, c.stonesA, c.switchesA, c.carrierA, cellX, cellY) ==
                solver::KeyOf(c.b, c.stonesB, c.switchesB, c.carrierB, cellX, cellY),
            c.samePlace);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StageSolverPlaces,
    ::testing::Values(PlaceCase{"SameSpotSameState", {4.0f, 2.0f}, {4.1f, 2.0f}, 1, 1, 0, 0, 0, 0, true},
                      PlaceCase{"OtherCell", {4.0f, 2.0f}, {8.0f, 2.0f}, 1, 1, 0, 0, 0, 0, false},
                      PlaceCase{"OtherLedgeHeight", {4.0f, 2.0f}, {4.0f, 6.0f}, 0, 0, 0, 0, 0, 0, false},
                      PlaceCase{"AnotherStoneTaken", {4.0f, 2.0f}, {4.0f, 2.0f}, 1, 3, 0, 0, 0, 0, false},
                      PlaceCase{"BackByTheGateWithTheSwitchDown", {4.0f, 2.0f}, {4.0f, 2.0f}, 1, 1, 0, 1, 0, 0,
                                false},
                      PlaceCase{"AnotherSwitchDown", {4.0f, 2.0f}, {4.0f, 2.0f}, 0, 0, 1, 2, 0, 0, false},
                      PlaceCase{"SamePlatformElsewhere", {4.0f, 2.0f}, {9.0f, 2.4f}, 0, 0, 0, 0, 77, 77, true},
                      PlaceCase{"SamePlatformCarriedUp", {4.0f, 2.0f}, {4.0f, 6.0f}, 0, 0, 0, 0, 77, 77, false},
                      PlaceCase{"SamePlatformLevelWithAnOddLedge", {4.0f, 4.99f}, {4.0f, 5.01f}, 0, 0, 0, 0, 77, 77,
                                true},
                      PlaceCase{"SamePlatformSwitchDown", {4.0f, 2.0f}, {4.0f, 2.0f}, 0, 0, 0, 1, 77, 77, false},
                      PlaceCase{"OtherPlatform", {4.0f, 2.0f}, {4.0f, 2.0f}, 0, 0, 0, 0, 77, 79, false}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

struct ListCase {
  const char* name;
  unsigned mask;
  const char* text;
};

class StageSolverLists : public ::testing::TestWithParam<ListCase> {};

// What the solver prints of the stones and switches a place holds.
TEST_P(StageSolverLists, StonesAreNamedByTheirNumber) {
  EXPECT_EQ(solver::ListOf(GetParam().mask), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, StageSolverLists,
                         ::testing::Values(ListCase{"None", 0, "none"}, ListCase{"First", 0b001, "1"},
                                           ListCase{"FirstAndThird", 0b101, "1 and 3"},
                                           ListCase{"All", 0b111, "1, 2 and 3"}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
