/*
 * Checks that log lines reach the registered sinks, are kept in memory only after KeepLines(true),
 * and stay whole when two threads write at once. It also checks that floats are written as short
 * text that parses back to the same value.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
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

  // The sink was there before KeepLines but gone before the last line, so the two lists share only
  // the error.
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
  // The lambda holds id by reference, so it sees the value assigned here after AddSink returns.
  id = log.AddSink([&](std::string_view) {
    ++calls;
    log.RemoveSink(id);
  });
  log.Info("a");
  log.Info("b");
  EXPECT_EQ(calls, 1);
}

// The push client's handlers write from their own thread while the game logs on the
// main one: every line must arrive whole, none lost.
TEST(LogTest, LinesFromTwoThreadsArriveWhole) {
  eng::Log log;
  log.KeepLines(true);
  // Has no lock of its own: the test relies on the log calling sinks one at a time.
  std::vector<std::string> sunk;
  log.AddSink([&](std::string_view line) { sunk.emplace_back(line); });
  auto writer = [&log](char who) {
    for (int i = 0; i < 500; ++i) log.Info(std::string(40, who) + std::to_string(i));
  };
  std::thread other(writer, 'b');
  writer('a');
  other.join();

  ASSERT_EQ(log.Lines().size(), 1000u);
  ASSERT_EQ(sunk.size(), 1000u);
  std::set<std::string> distinct(sunk.begin(), sunk.end());
  EXPECT_EQ(distinct.size(), 1000u);
  for (const auto& line : sunk) {
    // A whole line is 40 copies of one letter and then its number, so the first differing
    // character sits at index 40.
    EXPECT_EQ(line.find_first_not_of(line[0]), 40u) << line;
  }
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
