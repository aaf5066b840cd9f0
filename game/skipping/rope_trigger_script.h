// RopeTriggerScript: on the rope's low point; notes in the debug log the name of whatever
// the rope touches as it turns (the jumper's feet when she is standing).
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace evc {

class SkippingManager;

class RopeTriggerScript : public eng::Component {
 public:
  eng::Ref<eng::GameObject> script;
  eng::Ref<SkippingManager> scripts;

  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeInfo<RopeTriggerScript>& t);
};

}  // namespace evc
