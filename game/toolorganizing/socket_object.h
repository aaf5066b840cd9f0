// SocketObject: a place on the board that knows its number, the partner of a ToolObject.
#pragma once
#include <cstdint>

#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class SocketObject : public eng::Component {
 public:
  int32_t socketNo = 0;

  int GetSocketNo() const { return socketNo; }

  static void Describe(eng::TypeInfo<SocketObject>& t);
};

}  // namespace evc
