// What the game benchmarks start from: an engine on the game's assets with the game's
// behaviours registered, running one scene of the build table.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "game/register.h"

namespace evc_bench {

/// An engine whose active scene is build index `scene`, loaded at once, with the given
/// preference values set first (nullptr when the scene cannot be loaded).
inline std::unique_ptr<eng::Engine> MakeGameEngine(
    int scene, std::initializer_list<std::pair<const char*, int>> prefs = {}) {
  static std::once_flag registered;
  std::call_once(registered, [] { RegisterGameTypes(eng::Registry::Global()); });
  eng::EngineConfig config;
  config.assetsRoot = std::string(EVC_SOURCE_DIR) + "/assets";
  auto engine = std::make_unique<eng::Engine>(config);
  for (const auto& [key, value] : prefs) engine->prefs.SetInt(key, value);
  engine->scenes.LoadBuildTable("scenes/build.json");
  if (!engine->scenes.LoadSceneNow(scene)) return nullptr;
  return engine;
}

}  // namespace evc_bench
