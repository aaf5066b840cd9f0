#include "game/toolorganizing/register_toolorganizing.h"

#include "engine/registry.h"
#include "game/toolorganizing/socket_object.h"
#include "game/toolorganizing/tool_manager.h"
#include "game/toolorganizing/tool_object.h"

namespace evc {

void RegisterToolOrganizingTypes(eng::Registry& registry) {
  registry.Add<ToolManager>("ToolManager");
  registry.Add<ToolObject>("ToolObject");
  registry.Add<SocketObject>("SocketObject");
}

}  // namespace evc
