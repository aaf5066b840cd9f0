/*
 * Puts a fixed folder before a short name; the name is not checked.
 */
#include "game/cooking/cooking_assets.h"

namespace evc::cooking {

std::string SpritePath(const std::string& name) { return "sprites/cooking/" + name; }

std::string ControllerPath(const std::string& name) { return "animations/cooking/" + name; }

}  // namespace evc::cooking
