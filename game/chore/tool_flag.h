// A place that takes one thing: `avalaible` stays true until something is fixed there.
#pragma once
#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class ToolFlag : public eng::Component {
 public:
  bool avalaible = true;

  static void Describe(eng::TypeInfo<ToolFlag>& t);
};

}  // namespace evc
