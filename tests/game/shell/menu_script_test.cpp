// The game binary run headless from the launch: splash, menu, and a scripted child who
// presses play, a girl and a category.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;

using evc_test::ReadFile;

TEST(MenuScriptTest, LaunchReachesTheMenuAndTheScriptOpensACategory) {
  // A folder of this run's own: test runs side by side never share one.
  const evc_test::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path log = dir / "log.txt", prefs = dir / "prefs.json";
  const std::string command = std::string(EVC_GAME_BINARY) + " --headless --frames 400 --assets " +
                              evc_test::SourcePath("assets") + " --log " + log.string() +
                              " --prefs " + prefs.string() + " --input " +
                              evc_test::SourcePath("tests/scripts/menu_to_category.txt") + " > " +
                              (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "out.txt");

  std::istringstream lines(ReadFile(log));
  bool menuStarted = false, mainPanelLeft = false;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("error", 0), 0u) << line;
    menuStarted |= line == "1";
    mainPanelLeft |= line == "AnaMenu";
  }
  EXPECT_TRUE(menuStarted);
  EXPECT_TRUE(mainPanelLeft);
  const auto stored = nlohmann::json::parse(ReadFile(prefs));
  EXPECT_EQ(stored.value("karakter", -9), 0);
}

}  // namespace
