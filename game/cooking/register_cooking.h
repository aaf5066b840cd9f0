// Registers the cooking game's behaviours by name.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterCookingTypes(eng::Registry& registry);
}
