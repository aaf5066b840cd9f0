#include "game/balloonpop/baloon_object.h"

#include "engine/physics.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void BaloonObject::Describe(eng::TypeInfo<BaloonObject>& t) {
  t.Field("mostTop", &BaloonObject::mostTop)
      .Field("tutorialManager", &BaloonObject::tutorialManager)
      .Method("Activate", &BaloonObject::Activate)
      .Method("Deactivate", &BaloonObject::Deactivate)
      .Method("Explode", &BaloonObject::Explode);
}

void BaloonObject::Awake() {
  returnPos = gameObject().position();
  speed = kSpeed;
}

void BaloonObject::Activate() {
  pos = gameObject().position();
  isActivated = true;
}

void BaloonObject::FixedUpdate() {
  if (!isActivated) return;
  eng::GameObject& self = gameObject();
  self.SetPosition({pos.x, self.position().y + speed, pos.z});
  if (mostTop && self.position().y >= mostTop->position().y) Deactivate();
}

void BaloonObject::Deactivate() {
  isActivated = false;
  gameObject().SetPosition(returnPos);
}

void BaloonObject::Explode() { Deactivate(); }

void BaloonObject::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!tutorialManager || !other.gameObject().CompareTag(kTutorialTriggerTag)) return;
  eng::GameObject& self = gameObject();
  if (self.CompareTag(kGoodTag)) {
    tutorialManager->ShowTutorial(kGoodHint, &self);
  } else if (self.CompareTag(kBadTag)) {
    tutorialManager->ShowTutorial(kBadHint, &self);
  }
}

}  // namespace evc
