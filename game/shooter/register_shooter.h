// The balloon shooter's component types, by the names its scene uses.
#pragma once

namespace eng {
class Registry;
}

namespace evc {

void RegisterShooterTypes(eng::Registry& registry);

}  // namespace evc
