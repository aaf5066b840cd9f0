// Registers the pet care scene's manager and scripts by name for the scene files.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterPetCareTypes(eng::Registry& registry);
}
