#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogTest, LinesReachSinksAndAreKeptWhenAsked) {
  eng::Log log;
  std::vector<std::string> seen;
  int id = log.AddSink([&](std::string_view line) { seen.emplace_back(line); });
  log.Info("1");
  log.KeepLines(true);
  log.Error("no scene with build index 7");
  log.RemoveSink(id);
  log.Info("after");

  EXPECT_EQ(seen, (std::vector<std::string>{"1", "error: no scene with build index 7"}));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"error: no scene with build index 7", "after"}));
  EXPECT_TRUE(log.Contains("after"));
  EXPECT_FALSE(log.Contains("aft")) << "whole lines only";
  log.ClearLines();
  EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, ASinkMayRemoveItselfWhileALineIsWritten) {
  eng::Log log;
  int calls = 0;
  int id = 0;
  id = log.AddSink([&](std::string_view) {
    ++calls;
    log.RemoveSink(id);
  });
  log.Info("a");
  log.Info("b");
  EXPECT_EQ(calls, 1);
}

TEST(LogTest, FloatsAreWrittenShortestThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"}, {1.0f, "1"},     {0.0012f, "0.0012"},      {-2.5f, "-2.5"},
      {0.0f, "0"},   {100.0f, "100"}, {1.0f / 3, "0.33333334"}, {1e-7f, "1e-07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::FormatFloat(c.value), c.text) << c.text;
    EXPECT_EQ(std::stof(eng::FormatFloat(c.value)), c.value) << c.text;
  }
}

}  // namespace
