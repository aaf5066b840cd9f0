// A scripted child of tests/scripts/ played two ways: through the game binary, headless,
// as CI and a developer run it; and in a test's own engine, frame by frame, so that the
// test can watch what the child reaches (a score, a counter) while it plays.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/script.h"
#include "tests/harness.h"

namespace evc_test {

/// Runs `script` (a path under the repo) through the game binary from build index `scene`
/// with `seed` and a fresh preference file; fails the test on a failed run or an error
/// line in the log. Returns the preferences stored at the end.
inline nlohmann::json RunScriptThroughBinary(const std::string& script, int scene, int seed = 1) {
  namespace fs = std::filesystem;
  // A folder of this run's own: test runs side by side never share one.
  const evc_test::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path log = dir / "log.txt", prefs = dir / "prefs.json", out = dir / "out.txt";
  const std::string command =
      std::string(EVC_GAME_BINARY) + " --headless --scene " + std::to_string(scene) + " --seed " +
      std::to_string(seed) + " --assets " + SourcePath("assets") + " --prefs " + prefs.string() +
      " --log " + log.string() + " --input " + SourcePath(script) + " > " + out.string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("error", 0), 0u) << line;
  const std::string stored = ReadFile(prefs);
  return stored.empty() ? nlohmann::json::object() : nlohmann::json::parse(stored);
}

/// Plays `script` in `h`'s engine from its current scene, calling `watch` after every frame
/// while that scene lasts; returns the frames played in it (0 when the script is refused).
inline long PlayScriptInEngine(Harness& h, const std::string& script,
                               const std::function<void()>& watch, long frameLimit = 60 * 120) {
  std::string error;
  auto events = eng::ParseScript(ReadFile(SourcePath(script)), error);
  EXPECT_TRUE(events) << error;
  if (!events) return 0;
  eng::ScriptPlayer player(std::move(*events));
  const eng::Scene* playing = &h.scene();
  long frame = 0;
  for (; frame < frameLimit && h.engine().activeScene() == playing; ++frame) {
    h.engine().input.BeginFrame();
    player.Apply(h.engine(), frame);
    h.engine().Frame(1.0f / 60);
    if (h.engine().activeScene() == playing) watch();
  }
  return frame;
}

}  // namespace evc_test
