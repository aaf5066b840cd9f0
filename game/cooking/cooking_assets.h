// Where the cooking game's run-time resources live. The rules name sprites and
// animation controllers by short paths ("Kaplar/un", "mikro/1", "tereyag", "Waffle/3",
// "krep"); the files are under assets/sprites/cooking/ and assets/animations/cooking/,
// with the rest of the game's art. This is the one place that maps the two.
#pragma once
#include <string>

namespace evc::cooking {

/// "Kaplar/un" → "sprites/cooking/Kaplar/un" (the loader finds the .svg).
std::string SpritePath(const std::string& name);
/// "krep" → "animations/cooking/krep" (the loader finds the .json).
std::string ControllerPath(const std::string& name);

}  // namespace evc::cooking
