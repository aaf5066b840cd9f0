// Scene files (assets/scenes/*.json): the data of a scene. The format is written up in
// assets/scenes/README.md. A file that does not fit is refused with one message naming
// the file, the object path and the field.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;
class Scene;

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;  ///< null when the file was refused
  std::string error;             ///< "FILE: OBJECT/PATH: field: what is wrong"
};

/// Builds a scene from JSON text; `fileName` is used in messages.
SceneLoadResult LoadSceneFromText(Engine& engine, const std::string& text, const std::string& fileName);
/// Builds a scene from parsed JSON.
SceneLoadResult LoadSceneFromJson(Engine& engine, const nlohmann::json& data, const std::string& fileName);
/// Parses scene-file text as a load does; nullptr, with `error` worded as the load's
/// ("FILE: not valid JSON at line 3, ..."), when it is not a scene file's JSON.
std::shared_ptr<const nlohmann::json> ParseSceneText(const std::string& text,
                                                     const std::string& fileName,
                                                     std::string& error);

/// A scene built from parsed JSON a step at a time, so that the work can be spread over
/// frames ahead of the load: objects, template checks and references as LoadSceneFromJson
/// makes them, in the same order, refused with the same messages. The scene comes out not
/// yet awake: whoever makes it active runs its Awake.
class SceneBuild {
 public:
  /// `data` must outlive the build unless `keep` holds it.
  SceneBuild(Engine& engine, const nlohmann::json& data, std::string fileName,
             std::shared_ptr<const nlohmann::json> keep = nullptr);
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  /// Builds on until the build is done or the steady clock (FrameStats::WallNow) passes
  /// `deadline`; at least one object each call. True once done (built or refused).
  bool Step(double deadline);
  /// Builds what is left at once.
  void Finish();
  bool done() const;
  /// Once done: the scene (Awake not run) or the refusal. A second call gives nothing.
  SceneLoadResult Take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Adds the objects of one template (with `overrides` merged in) under `parent`; used by
/// Scene::Instantiate. Throws std::runtime_error with the same style of message.
class GameObject;
GameObject* BuildFromTemplate(Scene& scene, const nlohmann::json& objectData, GameObject* parent,
                              const std::string& fileName);

}  // namespace eng
