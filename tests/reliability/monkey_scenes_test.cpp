// Reliability runs: every scene of the build table under random input, with the real game
// code, headless through the same runner as build/evcilik --monkey. The table is read when
// the test runs, so a scene added to the build is played here without touching this file.
//
// The monkey leans towards what a child touches (things dragged onto things and scrubbed,
// buttons) and is kept in the scene under test, as with --monkey-stay: whenever the game has
// moved on to another scene (the back button, a finished game), the scene is loaded again,
// the way a child opens the same game again. Every run reports the frames it spent in each
// scene, and the scene under test must hold most of them: a scene that throws the child out
// at once, or hangs in a load, shows up here.
//
// What counts as a fault: the run does not end with exit code 0, a sanitizer report (ASan
// and UBSan abort the test program), an "error: " line in the debug log, a preference file
// that is not a JSON object of 32-bit integers afterwards, or too small a share of the
// frames in the scene under test. A monkey causes no error line legitimately: it only
// touches, drags, presses arrow keys and pauses, all of which the game must take in its
// stride; it presses only buttons that can be pressed (a greyed-out game button is not one),
// so it never asks for a scene that is not in the build. Every error line therefore comes
// from the scene's content or the code and fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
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
// The share of a run's frames the scene under test must hold. Leaving a scene costs the
// kept monkey a frame or two before it is back, so a sane scene keeps nearly all of them;
// one whose way out the child finds at every turn, or that loads for ever, does not.
constexpr double kLeastShareInScene = 0.75;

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
  std::map<int, long> framesByScene;  ///< build index (-1: none) → frames spent there
  int entries = 0;                    ///< times the scene under test was entered
  std::vector<std::string> errors;
  Values prefs;  ///< the store as the game left it
};

/// "scene 11: 1000 frames, 97.1% in it (elsewhere: 1: 29); entered 8 times"
std::string Described(int index, const RunReport& run) {
  long total = 0;
  for (auto& [scene, frames] : run.framesByScene) total += frames;
  const long in = run.framesByScene.count(index) ? run.framesByScene.at(index) : 0;
  char share[32];
  std::snprintf(share, sizeof share, "%.1f%%", total ? 100.0 * in / total : 0.0);
  std::string elsewhere;
  for (auto& [scene, frames] : run.framesByScene)
    if (scene != index)
      elsewhere +=
          (elsewhere.empty() ? "" : ", ") + std::to_string(scene) + ": " + std::to_string(frames);
  return "scene " + std::to_string(index) + ": " + std::to_string(total) + " frames, " + share +
         " in it" + (elsewhere.empty() ? "" : " (elsewhere: " + elsewhere + ")") + "; entered " +
         std::to_string(run.entries) + " times";
}

/// Plays scene `index` for `frames` frames of monkey input from `seed`, the monkey kept in
/// the scene.
RunReport PlayScene(int index, long frames, uint64_t seed, const std::string& prefsPath) {
  evc_test::RegisterGameOnce();
  eng::RunOptions o;
  o.headless = true;
  o.assets = evc_test::SourcePath("assets");
  o.scene = index;
  o.frames = frames;
  o.seed = seed;
  o.monkey = seed;
  o.monkeyStays = true;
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
    ++report.framesByScene[now ? now->buildIndex() : -1];
    if (now && now->buildIndex() == index && now != entered) ++report.entries;
    if (now && now->buildIndex() == index) entered = now;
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
    const std::string described = Described(index, run);
    std::cout << "[ monkey   ] seed " << seed << ", " << described << std::endl;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, std::vector<std::string>{});
    EXPECT_GT(run.entries, 0);
    EXPECT_GE(static_cast<double>(run.framesByScene[index]), kLeastShareInScene * frames)
        << described;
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
