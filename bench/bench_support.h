// What the engine benchmarks start from: an engine on the game's assets whose active scene
// is empty and already live, so that objects made by code wake as they are made.
#pragma once
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"

namespace evc_bench {

inline std::unique_ptr<eng::Engine> MakeEngine() {
  eng::EngineConfig config;
  config.assetsRoot = std::string(EVC_SOURCE_DIR) + "/assets";
  auto engine = std::make_unique<eng::Engine>(config);
  engine->scenes.SetActive(std::make_unique<eng::Scene>(*engine, "bench"));
  engine->activeScene()->RunAwake();
  return engine;
}

}  // namespace evc_bench
