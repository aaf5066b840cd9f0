// Registers the hint controller by name for the scene files.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterTutorialTypes(eng::Registry& registry);
}
