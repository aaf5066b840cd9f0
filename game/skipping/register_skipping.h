// The skipping-rope game's behaviours, registered by name for the scene files.
#pragma once

namespace eng {
class Registry;
}

namespace evc {

void RegisterSkippingTypes(eng::Registry& registry);

}  // namespace evc
