// Registers the dog-house scene's behaviours by name.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterDogHouseTypes(eng::Registry& registry);
}
