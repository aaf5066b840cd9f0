#include "engine/scene_manager.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene_art.h"
#include "engine/scene_file.h"

namespace eng {

namespace {

// A build index written as a JSON key: plain decimal digits, nothing else.
std::optional<int> IndexFromKey(const std::string& key) {
  int index = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
  if (key.empty() || error != std::errc() || end != key.data() + key.size() || index < 0)
    return std::nullopt;
  return index;
}

/// Makes `next` the active scene; the roots of the old one marked to survive move into it.
void Replace(std::unique_ptr<Scene>& active, std::unique_ptr<Scene> next) {
  std::vector<std::unique_ptr<GameObject>> survivors;
  if (active) survivors = active->TakeSurvivors();
  // The old scene goes while `active` already names the new one, so that anything its
  // objects do as they go finds a scene there.
  active = std::move(next);
  for (auto& s : survivors) active->Adopt(std::move(s));
}

}  // namespace

SceneManager::~SceneManager() {
  // The last scene goes with the engine; a load its objects ask for as they go is dropped.
  ++busy_;
}

void SceneManager::Register(int buildIndex, std::string file) {
  table_[buildIndex] = std::move(file);
}

bool SceneManager::LoadBuildTable(const std::string& assetPath) {
  auto text = engine_.resources.ReadText(assetPath);
  if (!text) {
    engine_.log.Error(assetPath + ": the build table cannot be read");
    return false;
  }
  // Read whole before anything is registered: a faulty table changes nothing.
  std::map<int, std::string> read;
  auto refuse = [&](const std::string& what) {
    engine_.log.Error(assetPath + ": " + what);
    return false;
  };
  nlohmann::json data =
      nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (data.is_discarded()) return refuse("not valid JSON");
  if (!data.is_object() || data.size() != 1 || !data.contains("scenes") ||
      !data["scenes"].is_object())
    return refuse("expected {\"scenes\": {\"0\": \"scenes/splash.json\", ...}}");
  for (auto& [key, value] : data["scenes"].items()) {
    auto index = IndexFromKey(key);
    if (!index) return refuse("scenes: '" + key + "' is not a build index (0, 1, 2, ...)");
    if (!value.is_string() || !Resources::IsSafePath(value.get<std::string>()))
      return refuse("scenes." + key + ": expected a scene file under assets/, got " + value.dump());
    read[*index] = value.get<std::string>();
  }
  for (auto& [index, file] : read) table_[index] = file;
  return true;
}

void SceneManager::Failed(int buildIndex, const std::string& reason) {
  engine_.log.Error(reason);
  failedLoad_ = FailedLoad{buildIndex, active_ ? active_->buildIndex() : -1, reason};
}

void SceneManager::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Failed(buildIndex, "no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pending_ = buildIndex;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (busy()) {
    LoadScene(buildIndex);
    return HasScene(buildIndex);
  }
  BusyScope busy(*this);
  auto entry = table_.find(buildIndex);
  if (entry == table_.end()) {
    Failed(buildIndex, "no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  const std::string& file = entry->second;
  auto text = engine_.resources.ReadText(file);
  if (!text) {
    Failed(buildIndex, "scene " + std::to_string(buildIndex) + " (" + file +
                           ") cannot be read; the current scene stays");
    return false;
  }
  // What the new scene loads is what it shows; its templates show more later.
  engine_.resources.ResetShown();
  SceneLoadResult result = LoadSceneFromText(engine_, *text, file);
  if (!result.scene) {
    Failed(buildIndex, result.error);
    return false;
  }
  if (const nlohmann::json* templates = result.scene->templates())
    PrefetchSceneArt(engine_.resources, *templates);
  result.scene->SetBuildIndex(buildIndex);
  Replace(active_, std::move(result.scene));
  ++loadCount_;
  return true;
}

void SceneManager::Prefetch(int buildIndex) {
  auto entry = table_.find(buildIndex);
  if (entry == table_.end()) {
    engine_.log.Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  auto text = engine_.resources.ReadText(entry->second);
  if (!text) return;
  nlohmann::json data =
      nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  // A malformed file is reported by its load, with the reason.
  if (!data.is_discarded()) PrefetchSceneArt(engine_.resources, data);
}

void SceneManager::SetActive(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (busy()) {
    engine_.log.Error("scene " + scene->name() +
                      " cannot be made active while a scene is at work; ask with LoadScene");
    return;
  }
  BusyScope busy(*this);
  Replace(active_, std::move(scene));
}

bool SceneManager::LoadFixture(const std::string& text, const std::string& name) {
  if (busy()) {
    engine_.log.Error("fixture " + name +
                      " cannot be loaded while a scene is at work; ask with LoadScene");
    return false;
  }
  BusyScope busy(*this);
  engine_.resources.ResetShown();
  SceneLoadResult result = LoadSceneFromText(engine_, text, name);
  if (!result.scene) {
    engine_.log.Error(result.error);
    return false;
  }
  if (const nlohmann::json* templates = result.scene->templates())
    PrefetchSceneArt(engine_.resources, *templates);
  Replace(active_, std::move(result.scene));
  ++loadCount_;
  return true;
}

void SceneManager::ApplyPending() {
  if (pending_ < 0) return;
  int index = pending_;
  pending_ = -1;
  LoadSceneNow(index);
}

}  // namespace eng
