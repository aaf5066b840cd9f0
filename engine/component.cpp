#include "engine/component.h"

#include "engine/scene.h"

namespace eng {

Component::~Component() {
  // A routine must never resume on a component that is gone.
  if (object_) object_->scene().routines().StopAll(this);
}

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component that has not woken yet hears of its state when it does.
  if (!awoken_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    OnEnable();
  } else {
    OnDisable();
  }
}

int Component::StartRoutine(Routine routine) {
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(int id) { scene().routines().Stop(this, id); }

void Component::StopAllRoutines() { scene().routines().StopAll(this); }

}  // namespace eng
