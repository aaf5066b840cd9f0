// The art a scene file can show, found without building the scene: every sprite and
// animation controller field of its objects and of its templates (objects made at run
// time), as the registered component types declare their fields.
#pragma once
#include <nlohmann/json.hpp>

namespace eng {

class Resources;

/// Declares (Resources::PrefetchQuietly) every sprite and controller that the components in
/// `data` (a scene file, or any part of one) name.
void PrefetchSceneArt(Resources& resources, const nlohmann::json& data);

}  // namespace eng
