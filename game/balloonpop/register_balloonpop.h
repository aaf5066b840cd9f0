// The balloon-pop game's component types, by the names its scene uses.
#pragma once

namespace eng {
class Registry;
}

namespace evc {

void RegisterBalloonPopTypes(eng::Registry& registry);

}  // namespace evc
