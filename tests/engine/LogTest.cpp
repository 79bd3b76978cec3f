// Log lines carry their level; --verbose and --quiet choose which reach stderr.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::LogLevel;
using engine::LogVerbosity;

// Checks which log levels are shown under each verbosity setting, and that the last error message
// can be read back. Each ShowCase row pairs one setting with the expected answer for the four
// levels, and the parameterised test applies the setting before asking LogShows about each.
struct ShowCase {
  const char* name;
  LogVerbosity verbosity;
  bool debug, info, warning, error;
};

class LogVerbosityTable : public ::testing::TestWithParam<ShowCase> {
 protected:
  // The verbosity is shared by the whole process, so it goes back to Normal for the tests that run
  // later.
  void TearDown() override { engine::SetLogVerbosity(LogVerbosity::Normal); }
};

TEST_P(LogVerbosityTable, ShowsTheLevelsOfItsSetting) {
  const ShowCase& c = GetParam();
  engine::SetLogVerbosity(c.verbosity);
  EXPECT_EQ(engine::LogShows(LogLevel::Debug), c.debug);
  EXPECT_EQ(engine::LogShows(LogLevel::Info), c.info);
  EXPECT_EQ(engine::LogShows(LogLevel::Warning), c.warning);
  EXPECT_EQ(engine::LogShows(LogLevel::Error), c.error);
}

INSTANTIATE_TEST_SUITE_P(Settings, LogVerbosityTable,
                         ::testing::Values(ShowCase{"Verbose", LogVerbosity::Verbose, true, true, true, true},
                                           ShowCase{"Normal", LogVerbosity::Normal, false, true, true, true},
                                           ShowCase{"Quiet", LogVerbosity::Quiet, false, false, false, true}),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(LogTest, TheLastErrorIsKeptForTheFatalMessageBox) {
  // The error must be kept while quiet is on, and the warning logged after it must leave it in
  // place.
  engine::SetLogQuiet(true);
  LOG_ERROR("stage map '%s' cannot be read", "D_0_S_7.tmj");
  LOG_WARN("a warning does not replace it");
  engine::SetLogQuiet(false);
  EXPECT_EQ(engine::LastLoggedError(), "stage map 'D_0_S_7.tmj' cannot be read");
  EXPECT_STREQ(engine::LogLevelName(LogLevel::Debug), "debug");
  EXPECT_STREQ(engine::LogLevelName(LogLevel::Error), "error");
}

}  // namespace
