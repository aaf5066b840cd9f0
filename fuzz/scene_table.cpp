// The scene table (scenes/build.json): a table that is read lists scene files inside the
// assets folder under build indices of 0 or more, and the same table written out again reads
// the same; a table that is refused changes nothing.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "fuzz/fuzz_support.h"

namespace {

/// A fresh engine over a scratch assets folder holding `table` as scenes/build.json.
bool Load(const std::string& table, std::map<int, std::string>& read) {
  const auto assets = evc_fuzz::Scratch() / "table";
  evc_fuzz::WriteFile(assets / "scenes" / "build.json", table);
  eng::EngineConfig config;
  config.assetsRoot = assets.string();
  eng::Engine engine(config);
  bool ok = engine.scenes.LoadBuildTable("scenes/build.json");
  read = engine.scenes.table();
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<int, std::string> table;
  if (!Load(evc_fuzz::AsText(data, size), table)) {
    FUZZ_CHECK(table.empty());
    return 0;
  }
  nlohmann::json scenes = nlohmann::json::object();
  for (const auto& [index, file] : table) {
    FUZZ_CHECK(index >= 0);
    FUZZ_CHECK(eng::Resources::IsSafePath(file));
    scenes[std::to_string(index)] = file;
  }
  std::map<int, std::string> again;
  FUZZ_CHECK(Load(nlohmann::json({{"scenes", scenes}}).dump(), again));
  FUZZ_CHECK(again == table);
  return 0;
}
