// Reliability runs: every scene of the build table under random input, with the real game
// code, headless through the same runner as build/evcilik --monkey. The table is read when
// the test runs, so a scene added to the build is played here without touching this file.
//
// A monkey leaves a room within a few hundred frames (the back button is one of the few
// buttons there), so whenever the game has moved on to another scene the run takes the child
// back into the scene under test, the way a child opens the same game again. Every frame of
// the run thus plays the scene under test, its way in and its way out.
//
// What counts as a fault: the run does not end with exit code 0, a sanitizer report (ASan
// and UBSan abort the test program), an "error: " line in the debug log, or a preference file
// that is not a JSON object of 32-bit integers afterwards. A monkey causes no error line
// legitimately: it only touches, drags, presses arrow keys and pauses, all of which the game
// must take in its stride; it presses only buttons that can be pressed (a greyed-out game
// button is not one), so it never asks for a scene that is not in the build. Every error line
// therefore comes from the scene's content or the code and fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runner.h"
#include "engine/scene.h"
#include "tests/engine/runner_fixture.h"
#include "tests/harness.h"

namespace {

using evc_test::ReadFile;
using evc_test::TempDir;

// Under ASan a frame costs most of a millisecond here, half of it in the scene loads of the
// way back in. Each test spreads this many frames over the scenes of the table, within the
// bounds below, so that the suite stays quick as the build grows; with two seeds every scene
// gets a few thousand frames.
constexpr long kFramesPerTable = 12000;
constexpr long kMinFramesPerScene = 1000, kMaxFramesPerScene = 2000;

/// The build indices of assets/scenes/build.json, read as the game reads it.
std::vector<int> BuildIndices() {
  std::string text = ReadFile(evc_test::SourcePath("assets/scenes/build.json"));
  nlohmann::json table = nlohmann::json::parse(text, nullptr, false, true);
  std::vector<int> indices;
  if (!table.is_object() || !table.contains("scenes") || !table["scenes"].is_object()) {
    ADD_FAILURE() << "assets/scenes/build.json cannot be read as a build table";
    return indices;
  }
  for (auto& [key, file] : table["scenes"].items()) indices.push_back(std::stoi(key));
  std::sort(indices.begin(), indices.end());
  return indices;
}

using Values = std::map<std::string, int32_t>;

/// What is wrong with a preference file, or nothing: it must be a JSON object of 32-bit
/// integers holding exactly `expected`, the values the game ended with. No file at all is
/// right only when the game never stored anything.
std::string PreferenceFileProblem(const std::string& path, const Values& expected) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    return expected.empty() ? "" : "there is no preference file";
  nlohmann::json doc = nlohmann::json::parse(ReadFile(path), nullptr, false);
  if (doc.is_discarded()) return "the preference file is not valid JSON";
  if (!doc.is_object()) return "the preference file does not hold an object";
  Values read;
  for (auto& [key, value] : doc.items()) {
    bool fits = value.is_number_integer() &&
                (value.is_number_unsigned()
                     ? value.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                     : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                           value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
    if (!fits) return "\"" + key + "\" holds " + value.dump() + ", not a 32-bit integer";
    read[key] = static_cast<int32_t>(value.get<int64_t>());
  }
  if (read != expected)
    return "the preference file holds " + doc.dump() + ", not what the game kept";
  return "";
}

struct RunReport {
  int exitCode = -1;
  long framesInScene = 0;
  int entries = 0;
  std::vector<std::string> errors;
  Values prefs;  ///< the store as the game left it
};

/// Plays scene `index` for `frames` frames of monkey input from `seed`, going back into it
/// whenever the game has left it.
RunReport PlayScene(int index, long frames, uint64_t seed, const std::string& prefsPath) {
  evc_test::RegisterGameOnce();
  eng::RunOptions o;
  o.headless = true;
  o.assets = evc_test::SourcePath("assets");
  o.scene = index;
  o.frames = frames;
  o.seed = seed;
  o.monkey = seed;
  o.prefs = prefsPath;
  eng::Runner runner(o, nullptr);
  eng::Engine& e = runner.engine();
  e.log.KeepLines(true);

  RunReport report;
  std::string error;
  if (!runner.Start(error)) {
    report.errors.push_back("the run cannot start: " + error);
    return report;
  }
  const eng::Scene* entered = nullptr;
  while (runner.Step()) {
    const eng::Scene* now = e.activeScene();
    if (now && now->buildIndex() == index) {
      ++report.framesInScene;
      if (now != entered) ++report.entries;
      entered = now;
    } else if (e.scenes.pending() < 0) {
      e.scenes.LoadScene(index);
    }
  }
  report.exitCode = runner.RunToEnd();
  for (const std::string& line : e.log.Lines())
    if (line.starts_with("error: ")) report.errors.push_back(line);
  report.prefs = e.prefs.All();
  return report;
}

/// Plays every scene of the table with one seed, each from the preference file `start`
/// describes (no file when empty).
void PlayEveryScene(uint64_t seed, const Values& start) {
  std::vector<int> indices = BuildIndices();
  ASSERT_FALSE(indices.empty());
  long frames = std::clamp(kFramesPerTable / static_cast<long>(indices.size()), kMinFramesPerScene,
                           kMaxFramesPerScene);
  for (int index : indices) {
    SCOPED_TRACE("scene " + std::to_string(index) + ", monkey seed " + std::to_string(seed) + ", " +
                 std::to_string(frames) + " frames");
    TempDir dir;
    std::string prefs = dir / "prefs.json";
    if (!start.empty()) dir.Write("prefs.json", nlohmann::json(start).dump());

    RunReport run = PlayScene(index, frames, seed, prefs);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, std::vector<std::string>{});
    EXPECT_GT(run.entries, 0);
    EXPECT_GE(run.framesInScene * 2, frames) << "the run spent most of its frames elsewhere";
    EXPECT_EQ(PreferenceFileProblem(prefs, run.prefs), "");
    // Every write went through in full: no half-written temporary file, no file put aside
    // as unreadable.
    std::vector<std::string> leftovers;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename() != "prefs.json")
        leftovers.push_back(entry.path().filename().string());
    EXPECT_EQ(leftovers, std::vector<std::string>{});
  }
}

// A first launch: no preference file, every hint still to show.
TEST(MonkeyScenesTest, EveryScenePlaysCleanlyOnAFirstLaunch) { PlayEveryScene(20241222, {}); }

// A child who has played before: a panel and a girl remembered, sound and music off, the
// cleaning halfway through.
TEST(MonkeyScenesTest, EveryScenePlaysCleanlyForAReturningChild) {
  PlayEveryScene(
      7, {{"lastgame", 2}, {"karakter", 1}, {"Sound", 0}, {"Music", 0}, {"cleaning_progress", 13}});
}

}  // namespace
