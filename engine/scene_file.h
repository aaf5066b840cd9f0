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

/// Adds the objects of one template (with `overrides` merged in) under `parent`; used by
/// Scene::Instantiate. Throws std::runtime_error with the same style of message.
class GameObject;
GameObject* BuildFromTemplate(Scene& scene, const nlohmann::json& objectData, GameObject* parent,
                              const std::string& fileName);

}  // namespace eng
