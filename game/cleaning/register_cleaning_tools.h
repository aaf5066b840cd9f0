// Registers the cleaning room's object scripts (sponge, spray bottle, dirt spot) by name
// for the scene files.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterCleaningTools(eng::Registry& registry);
}
