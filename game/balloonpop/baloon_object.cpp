#include "game/balloonpop/baloon_object.h"

#include "engine/physics.h"
#include "game/tutorial/tutorial_fragment.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_type.h"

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
  KeepHintHandOn();
  if (mostTop && self.position().y >= mostTop->position().y) LeaveSky();
}

int BaloonObject::HintPointingHere() const {
  if (!tutorialManager) return -1;
  const int shown = tutorialManager->currentTutorial;
  if (shown < 0 || shown >= static_cast<int>(tutorialManager->tutorials.size())) return -1;
  return tutorialManager->tutorials[static_cast<size_t>(shown)].Target.get() == &gameObject()
             ? shown
             : -1;
}

void BaloonObject::LeaveSky() {
  const int hint = HintPointingHere();
  Deactivate();
  if (hint == kBadHint) {
    tutorialManager->PassTutorial();
  } else if (hint == kGoodHint && tutorialManager->tutorialIndicator) {
    // Nothing to point at until the next smiling balloon reaches the hint line and takes
    // the hint over.
    tutorialManager->tutorialIndicator->SetActive(false);
  }
}

void BaloonObject::KeepHintHandOn() {
  // The hand of a hint shown for this balloon points at it all the way up: left where the
  // hint came up, it would soon point at empty sky, or at a balloon of the other kind.
  if (!tutorialManager || !tutorialManager->tutorialIndicator) return;
  const int shown = HintPointingHere();
  if (shown < 0) return;
  const TutorialFragment& step = tutorialManager->tutorials[static_cast<size_t>(shown)];
  if (step.GetTutorialType() != TutorialType::Click) return;
  tutorialManager->tutorialIndicator->SetPosition(gameObject().position());
}

void BaloonObject::HandBackOnGoodHint() {
  TutorialManager& hints = *tutorialManager;
  eng::GameObject* hand = hints.tutorialIndicator.get();
  if (hints.currentTutorial != kGoodHint || !hand || hand->activeSelf()) return;
  hand->SetActive(true);
  hand->SetPosition(gameObject().position());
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
    // Shown already, the hint still takes this balloon as its target.
    tutorialManager->ShowTutorial(kGoodHint, &self);
    HandBackOnGoodHint();
  } else if (self.CompareTag(kBadTag)) {
    tutorialManager->ShowTutorial(kBadHint, &self);
  }
}

}  // namespace evc
