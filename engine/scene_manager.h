// Scenes by build index: the build table (assets/scenes/build.json) and loading.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/scene.h"

namespace eng {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  /// Registers the scene file (relative to assets/) for a build index.
  void Register(int buildIndex, std::string file);
  /// Reads a build table: {"scenes": {"0": "scenes/splash.json", ...}}. Logs and returns
  /// false when it cannot.
  bool LoadBuildTable(const std::string& assetPath);
  bool HasScene(int buildIndex) const { return table_.count(buildIndex) > 0; }
  const std::map<int, std::string>& table() const { return table_; }

  /// Asks for the scene with this index; it replaces the current one at the end of the
  /// frame. An index with no scene is logged as an error and nothing else happens.
  void LoadScene(int buildIndex);
  /// Loads at once (start-up, tests). Returns false, logged, when it cannot.
  bool LoadSceneNow(int buildIndex);
  /// Makes `scene` the active scene at once (fixtures); survivors move into it.
  void SetActive(std::unique_ptr<Scene> scene);
  /// Loads a fixture from JSON text at once; false, logged, when refused.
  bool LoadFixture(const std::string& text, const std::string& name = "fixture");

  Scene* active() const { return active_.get(); }
  /// The index asked for this frame, or -1.
  int pending() const { return pending_; }
  /// Carries out the load asked for this frame (called by Engine at the end of the frame).
  void ApplyPending();
  /// Number of loads completed (tests watch it).
  int loadCount() const { return loadCount_; }

 private:
  Engine& engine_;
  std::map<int, std::string> table_;
  std::unique_ptr<Scene> active_;
  int pending_ = -1;
  int loadCount_ = 0;
};

}  // namespace eng
