#include "engine/scene_manager.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_stats.h"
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

struct SceneManager::Prepared {
  int buildIndex = -1;
  std::string file;
  bool read = false;               ///< the file was read and parsed (by the first slice)
  std::optional<FileStamp> stamp;  ///< of the file read: the load checks it is still the same
  std::shared_ptr<const nlohmann::json> data;  ///< nullptr when the text was refused
  std::string error;                           ///< then, why
  std::unique_ptr<SceneBuild> build;
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
  // The last scene goes with the engine; a load its objects ask for as they go is dropped.
  ++busy_;
  // A scene built ahead has not woken: it goes quietly, before the active one.
  prepared_.reset();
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
  awaited_ = -1;
}

void SceneManager::LoadPrepared(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Failed(buildIndex, "no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pending_ = -1;
  awaited_ = -1;
  Prefetch(buildIndex);
  awaited_ = buildIndex;
  awaitFrames_ = kPreparedFrames;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (busy()) {
    LoadScene(buildIndex);
    return HasScene(buildIndex);
  }
  BusyScope busy(*this);
  // A load at once wins over one waiting for its build.
  awaited_ = -1;
  auto entry = table_.find(buildIndex);
  if (entry == table_.end()) {
    Failed(buildIndex, "no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  const std::string& file = entry->second;
  // Built ahead from the file as it still is: the load only wakes it.
  std::unique_ptr<Prepared> ready = TakePrepared(buildIndex, file);
  std::optional<std::string> text;
  if (!ready) {
    text = engine_.resources.ReadText(file);
    if (!text) {
      Failed(buildIndex, "scene " + std::to_string(buildIndex) + " (" + file +
                             ") cannot be read; the current scene stays");
      return false;
    }
  }
  // What the new scene loads is what it shows; its templates show more later.
  engine_.resources.ResetShown();
  SceneLoadResult result;
  lastLoadBuiltAhead_ = ready && ready->build && ready->build->done();
  if (ready && ready->build) {
    // What is left is built now; the art the build met is declared again, for this scene.
    ready->build->Finish();
    result = ready->build->Take();
    if (result.scene) {
      PrefetchSceneArt(engine_.resources, *ready->data);
      result.scene->RunAwake();
    }
  } else if (ready) {
    result.error = ready->error;
  } else {
    result = LoadSceneFromText(engine_, *text, file);
    if (result.scene && result.scene->templates())
      PrefetchSceneArt(engine_.resources, *result.scene->templates());
  }
  if (!result.scene) {
    Failed(buildIndex, result.error);
    return false;
  }
  result.scene->SetBuildIndex(buildIndex);
  Replace(active_, std::move(result.scene));
  ++loadCount_;
  firstFrame_ = true;
  return true;
}

void SceneManager::Prefetch(int buildIndex) {
  auto entry = table_.find(buildIndex);
  if (entry == table_.end()) {
    engine_.log.Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  const std::string& file = entry->second;
  if (prepared_ && prepared_->buildIndex == buildIndex && prepared_->file == file) return;
  // The scene a load waits for keeps its place.
  if (awaited_ >= 0 && awaited_ != buildIndex) return;
  // The file is read and parsed by the next slice, at the end of this frame.
  prepared_ = std::make_unique<Prepared>();
  prepared_->buildIndex = buildIndex;
  prepared_->file = file;
}

bool SceneManager::PrepareSlice(double seconds) {
  sliceSeconds_ = seconds;
  // The first frame of a scene draws all of it: it builds nothing ahead.
  if (std::exchange(firstFrame_, false) || !preparing()) return false;
  Prepared& p = *prepared_;
  if (!p.read) {
    // A slice of its own: parsing a large file takes as long as building a good part of it.
    p.read = true;
    p.stamp = StampOf(p.file);
    auto text = engine_.resources.ReadText(p.file);
    if (!text || !p.stamp) {
      // Its load says why.
      prepared_.reset();
      return true;
    }
    // A malformed file is reported by its load, with the reason.
    p.data = ParseSceneText(*text, p.file, p.error);
    if (p.data) p.build = std::make_unique<SceneBuild>(engine_, *p.data, p.file, p.data);
    return true;
  }
  p.build->Step(FrameStats::WallNow() + seconds);
  return true;
}

int SceneManager::preparedIndex() const { return prepared_ ? prepared_->buildIndex : -1; }

bool SceneManager::preparing() const {
  return prepared_ && (!prepared_->read || (prepared_->build && !prepared_->build->done()));
}

std::unique_ptr<SceneManager::Prepared> SceneManager::TakePrepared(int buildIndex,
                                                                   const std::string& file) {
  std::unique_ptr<Prepared> p = std::move(prepared_);
  if (p && (!p->read || p->buildIndex != buildIndex || p->file != file ||
            StampOf(file) != p->stamp))
    p.reset();
  return p;
}

std::optional<SceneManager::FileStamp> SceneManager::StampOf(const std::string& file) {
  std::optional<std::string> path = engine_.resources.Resolve(file);
  if (!path) return std::nullopt;
  std::error_code ec;
  FileStamp stamp{std::filesystem::file_size(*path, ec), {}};
  if (ec) return std::nullopt;
  stamp.written = std::filesystem::last_write_time(*path, ec);
  if (ec) return std::nullopt;
  return stamp;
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
  firstFrame_ = true;
  return true;
}

void SceneManager::ApplyPending() {
  if (awaited_ >= 0) {
    // Built on a slice a frame, as a Prefetch is, and loaded a set number of frames after it
    // was asked for, however fast the machine: a replay or a monkey's seed then meets the new
    // scene in the same frame everywhere. What a slow machine has not built by then is
    // finished in the load's frame. A preparation that failed leaves the load to say why.
    if (--awaitFrames_ > 0) {
      if (preparing()) PrepareSlice(sliceSeconds_);
      return;
    }
    pending_ = std::exchange(awaited_, -1);
  }
  if (pending_ < 0) return;
  int index = pending_;
  pending_ = -1;
  LoadSceneNow(index);
}

}  // namespace eng
