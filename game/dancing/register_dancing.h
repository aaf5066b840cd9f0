// The dancing game's behaviours, registered by name for the scene files.
#pragma once

namespace eng {
class Registry;
}

namespace evc {

void RegisterDancingTypes(eng::Registry& registry);

}  // namespace evc
