// Registers the tool board's types by name.
#pragma once

namespace eng {
class Registry;
}

namespace evc {
void RegisterToolOrganizingTypes(eng::Registry& registry);
}
