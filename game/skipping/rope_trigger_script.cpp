#include "game/skipping/rope_trigger_script.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "game/skipping/skipping_manager.h"

namespace evc {

void RopeTriggerScript::Describe(eng::TypeInfo<RopeTriggerScript>& t) {
  t.Field("script", &RopeTriggerScript::script).Field("scripts", &RopeTriggerScript::scripts);
}

void RopeTriggerScript::OnTriggerEnter2D(eng::Collider2D& other) {
  engine().log.Info(other.gameObject().name());
}

}  // namespace evc
