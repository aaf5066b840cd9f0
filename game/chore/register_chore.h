// Registers the records the chore games share (TypeScript, toolTargetScript, ToolFlag) by name.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterChoreTypes(eng::Registry& registry);
}
