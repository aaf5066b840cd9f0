// The frame-time report: wall and CPU summaries, the first frame left out of the worst,
// every slow frame listed with its scene and what it spent its time on; and a whole run of
// the game in a window on the offscreen driver, touring every menu panel, writing it.
#include "engine/frame_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;

void Busy(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

TEST(FrameStatsTest, SummarisesFramesAndListsTheSlowOnes) {
  eng::FrameStats stats;
  // The first frame opens the window and loads: slow, but not the worst.
  stats.Begin();
  Busy(std::chrono::milliseconds(60));
  stats.End(0, {0.05, 0.004, 0.001});
  stats.Begin();
  Busy(std::chrono::milliseconds(25));
  stats.End(3, {0, 0.02, 0.002});
  for (int i = 0; i < 2; ++i) {
    stats.Begin();
    stats.End(3, {});
  }
  auto report = nlohmann::json::parse(stats.Json());
  EXPECT_EQ(report["frames"], 4);
  for (const char* key : {"median_ms", "p99_ms", "worst_ms"}) {
    EXPECT_TRUE(report[key].is_number()) << key;
    EXPECT_TRUE(report["cpu"][key].is_number()) << "cpu " << key;
  }
  double worst = report["worst_ms"];
  EXPECT_GE(worst, 25);
  EXPECT_LT(worst, 60);
  EXPECT_GE(report["p99_ms"].get<double>(), 60);
  EXPECT_LT(report["median_ms"].get<double>(), 25);
  // Sleeping costs no CPU.
  EXPECT_LT(report["cpu"]["worst_ms"].get<double>(), 25);

  ASSERT_EQ(report["slow"].size(), 2u);
  const auto& load = report["slow"][0];
  EXPECT_EQ(load["frame"], 0);
  EXPECT_EQ(load["scene"], 0);
  EXPECT_DOUBLE_EQ(load["load_ms"].get<double>(), 50);
  const auto& raster = report["slow"][1];
  EXPECT_EQ(raster["frame"], 1);
  EXPECT_EQ(raster["scene"], 3);
  EXPECT_DOUBLE_EQ(raster["raster_ms"].get<double>(), 20);
  EXPECT_DOUBLE_EQ(raster["draw_ms"].get<double>(), 2);
  EXPECT_GE(raster["ms"].get<double>(), 25);
}

TEST(FrameStatsTest, AReportThatCannotBeWrittenSaysWhere) {
  eng::FrameStats stats;
  std::string error;
  EXPECT_FALSE(stats.Write("/nonexistent-folder/stats.json", error));
  EXPECT_NE(error.find("/nonexistent-folder/stats.json"), std::string::npos) << error;
}

TEST(FrameStatsRunTest, TheGameInAWindowReportsEveryFrameOfTheMenuTour) {
  evc_test::TempDir dir;
  const fs::path stats = dir.path() / "stats.json", log = dir.path() / "log.txt";
  // A small window keeps the run short; the tour's presses are found by name at any size.
  const std::string command =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(EVC_GAME_BINARY) +
      " --window --size 480x270 --mute --frames 720 --assets " + evc_test::SourcePath("assets") +
      " --prefs " + (dir.path() / "prefs.json").string() + " --log " + log.string() + " --input " +
      evc_test::SourcePath("tests/scripts/tour_menu_panels.txt") + " --frame-stats " +
      stats.string() + " > " + (dir.path() / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << evc_test::ReadFile(dir.path() / "out.txt");
  // Every press of the tour found its button.
  EXPECT_EQ(evc_test::ReadFile(log).find("error"), std::string::npos) << evc_test::ReadFile(log);
  auto report = nlohmann::json::parse(evc_test::ReadFile(stats));
  EXPECT_EQ(report["frames"], 720);
  EXPECT_TRUE(report["cpu"]["median_ms"].is_number());
  ASSERT_TRUE(report["slow"].is_array());
  for (const auto& slow : report["slow"]) {
    EXPECT_TRUE(slow["frame"].is_number());
    EXPECT_TRUE(slow["scene"].is_number());
  }
}

}  // namespace
