// Registers the shell's behaviours (splash, loading screen, menu, sound players, push
// registration) by name for the scene files.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterShellTypes(eng::Registry& registry);
}
