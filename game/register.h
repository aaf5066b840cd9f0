// Registers every behaviour of the game with the engine's registry, by name, so that
// scene files can use them.
#pragma once

namespace eng {
class Registry;
}

void RegisterGameTypes(eng::Registry& registry);
