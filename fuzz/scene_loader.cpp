// Scene files (assets/scenes/*.json), with every behaviour of the game known: a scene that is
// loaded dumps as JSON, and the dump reads back as the same JSON; one that is refused says
// why and leaves no scene half made.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene_dump.h"
#include "fuzz/fuzz_support.h"
#include "game/register.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes(eng::Registry::Global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::EngineConfig config;
  // The game's own assets: what a scene names is there to be found.
  config.assetsRoot = EVC_SOURCE_DIR "/assets";
  eng::Engine engine(config);
  if (!engine.scenes.LoadFixture(evc_fuzz::AsText(data, size), "fuzz.json")) {
    FUZZ_CHECK(engine.activeScene() == nullptr);
    return 0;
  }
  FUZZ_CHECK(engine.activeScene() != nullptr);
  nlohmann::json dump = eng::DumpGame(engine, 0);
  FUZZ_CHECK(dump.is_object() && dump.contains("objects"));
  // Names from the file may hold any text: the dump stays valid JSON all the same.
  const std::string text = dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  nlohmann::json again = nlohmann::json::parse(text, nullptr, false);
  FUZZ_CHECK(!again.is_discarded());
  FUZZ_CHECK(again.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) ==
             dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return 0;
}
