// Registers the gardening scene's manager and objects by name for the scene files.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterGardeningTypes(eng::Registry& registry);
}
