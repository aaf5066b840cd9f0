#include "game/toolorganizing/socket_object.h"

namespace evc {

void SocketObject::Describe(eng::TypeInfo<SocketObject>& t) {
  t.Field("socketNo", &SocketObject::socketNo);
}

}  // namespace evc
