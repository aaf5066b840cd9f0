// Registers the cleaning room's manager by name for the scene files (the room's object
// scripts register in register_cleaning_tools.h).
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterCleaningTypes(eng::Registry& registry);
}
