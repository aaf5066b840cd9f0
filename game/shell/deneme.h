// A tester's shortcut: a button that jumps straight to a scene, without the loading screen.
#pragma once
#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class deneme : public eng::Component {
 public:
  void open(int x);
  static void Describe(eng::TypeInfo<deneme>& t);
};

}  // namespace evc
