/*
 * Gathers the hint keys by reading the scene files as raw JSON, without loading the scenes, and
 * deletes them from the preferences. ForgetHints asks HintKeys for the set, which walks each scene
 * with CollectSteps; a key shared by several steps or scenes appears once.
 */
#include "game/tutorial/hint_keys.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/shell/keys.h"

namespace evc {

namespace {

// A TutorialManager anywhere in the file: under "objects", in "templates", in children.
void CollectSteps(const nlohmann::json& node, std::set<std::string>& keys) {
  if (node.is_array()) {
    for (const auto& item : node) CollectSteps(item, keys);
    return;
  }
  if (!node.is_object()) return;
  auto type = node.find("type");
  auto steps = node.find("tutorials");
  if (type != node.end() && *type == "TutorialManager" && steps != node.end() &&
      steps->is_array()) {
    for (const auto& step : *steps) {
      auto path = step.is_object() ? step.find("LocalPath") : step.end();
      if (step.is_object() && path != step.end() && path->is_string() &&
          !path->get<std::string>().empty())
        keys.insert(path->get<std::string>());
    }
  }
  // The walk goes on below a matched manager too, so its children are searched as well.
  for (const auto& [name, value] : node.items())
    if (value.is_structured()) CollectSteps(value, keys);
}

}  // namespace

std::set<std::string> HintKeys(eng::Engine& engine) {
  std::set<std::string> keys = {keys::kDanceTut};
  for (const auto& [index, file] : engine.scenes.table()) {
    auto text = engine.resources.ReadText(file);
    if (!text) continue;
    // With exceptions off, bad JSON comes back as a discarded value, so one broken scene does not
    // stop the others.
    nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
    if (scene.is_discarded()) {
      engine.log.Error(file + ": not JSON; its hints are not forgotten");
      continue;
    }
    CollectSteps(scene, keys);
  }
  return keys;
}

int ForgetHints(eng::Engine& engine) {
  int stored = 0;
  for (const std::string& key : HintKeys(engine)) {
    // Skipped keys are not counted: three stored out of ten return 3.
    if (!engine.prefs.HasKey(key)) continue;
    engine.prefs.DeleteKey(key);
    ++stored;
  }
  return stored;
}

}  // namespace evc
