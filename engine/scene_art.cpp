/*
 * Walks scene JSON recursively and hands the string paths in art fields to Resources. An object
 * whose "type" is registered has its keys checked against that type's field descriptors; other
 * nested values are searched in turn.
 */
#include "engine/scene_art.h"

#include "engine/registry.h"
#include "engine/resources.h"

namespace eng {

namespace {

// Takes one path or nested lists of them; null, numbers and objects are passed over.
void Paths(Resources& resources, const nlohmann::json& value, bool controller) {
  if (value.is_string()) {
    resources.PrefetchQuietly(value.get<std::string>(), controller);
  } else if (value.is_array()) {
    for (const auto& item : value) Paths(resources, item, controller);
  }
}

}  // namespace

void PrefetchSceneArt(Resources& resources, const nlohmann::json& data) {
  if (data.is_array()) {
    for (const auto& item : data) PrefetchSceneArt(resources, item);
    return;
  }
  if (!data.is_object()) return;
  // A component: {"type": "Image", "sprite": "sprites/..."}; anything else may hold some.
  auto type = data.find("type");
  const TypeInfoBase* info =
      type != data.end() && type->is_string() ? Registry::Global().Find(type->get<std::string>())
                                              : nullptr;
  // With an unregistered type, info is null and the object is searched like any container.
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (info) {
      if (const FieldDesc* field = info->FindField(it.key()); field && field->art != FieldArt::None) {
        Paths(resources, it.value(), field->art == FieldArt::Controller);
        continue;
      }
    }
    if (it->is_structured()) PrefetchSceneArt(resources, it.value());
  }
}

}  // namespace eng
