// A scripted child of tests/scripts/ played through the game's own binary, headless, on a
// preference file of its own: what it leaves in the log and in the preferences.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace evc_test {

struct ScriptedRun {
  bool ok = false;
  std::vector<std::string> log;
  nlohmann::json prefs;
  std::string output;
};

/// Plays tests/scripts/`script` from build index `scene` for at most `frames` frames.
inline ScriptedRun PlayScript(const std::string& script, int scene, int frames, uint64_t seed = 1,
                              const nlohmann::json& prefsBefore = nlohmann::json::object()) {
  TempDir dir;
  const std::string prefs = dir.Write("prefs.json", prefsBefore.dump());
  const std::string log = dir / "log.txt", out = dir / "out.txt";
  const std::string command =
      std::string(EVC_GAME_BINARY) + " --headless --frames " + std::to_string(frames) +
      " --scene " + std::to_string(scene) + " --seed " + std::to_string(seed) + " --assets " +
      SourcePath("assets") + " --prefs " + prefs + " --log " + log + " --input " +
      SourcePath("tests/scripts/" + script) + " > " + out + " 2>&1";
  ScriptedRun run;
  run.ok = std::system(command.c_str()) == 0;
  run.output = ReadFile(out);
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) run.log.push_back(line);
  run.prefs = nlohmann::json::parse(ReadFile(prefs), nullptr, false);
  return run;
}

/// The log's error lines (a scripted event whose target is not on screen is one).
inline std::vector<std::string> Errors(const ScriptedRun& run) {
  std::vector<std::string> errors;
  for (const std::string& line : run.log)
    if (line.rfind("error", 0) == 0) errors.push_back(line);
  return errors;
}

}  // namespace evc_test
