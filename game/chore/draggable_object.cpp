/*
 * Drives an object that follows the pointer, glides home when released, or shrinks and spins away
 * when dropped. Take, Leave and BeginDrop only set state; Step carries out the motion. Glide and
 * SpinAway share lerpTimer, and each returns it to 0 when it finishes.
 */
#include "game/chore/draggable_object.h"

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "game/chore/color_fade.h"
#include "game/chore/pointer.h"

namespace evc {

void DraggableObject::Describe(eng::TypeInfo<DraggableObject>& t) {
  // The motion state is the object's own; scenes give members only their references.
  t.Method("Take", &DraggableObject::Take).Method("Leave", &DraggableObject::Leave);
}

void DraggableObject::Start() {
  endPos = HomeSpacePosition();
  startSize = gameObject().localScale();
}

void DraggableObject::Take() {
  isTaken = true;
  if (eng::Collider2D* collider = TakeCollider()) collider->SetEnabled(false);
  OnTake();
}

void DraggableObject::Leave() {
  isTaken = false;
  ReturnFlag() = true;
  // The glide starts from the release point, in the same space as endPos, so the two can be
  // blended.
  startPos = HomeSpacePosition();
  if (eng::Collider2D* collider = TakeCollider()) collider->SetEnabled(true);
}

void DraggableObject::BeginDrop() {
  isTaken = false;
  if (bool* drop = DropFlag()) *drop = true;
}

eng::Collider2D* DraggableObject::TakeCollider() {
  return gameObject().GetComponent<eng::BoxCollider2D>();
}

void DraggableObject::FixedUpdate() {
  // FixedUpdate and Update test the same switch in opposite ways, so an object is stepped by just
  // one of them.
  if (!StepsEveryFrame()) Step(engine().time.fixedDeltaTime);
}

void DraggableObject::Update() {
  if (StepsEveryFrame()) Step(engine().time.deltaTime);
}

void DraggableObject::Step(float dt) {
  BeforeMotion(dt);
  // Being taken outranks returning, and returning outranks dropping, so one motion at most runs
  // per step.
  if (isTaken) {
    WhileTaken();
    chore::CarryToPointer(gameObject());
  } else if (ReturnFlag()) {
    Glide(dt);
  } else if (bool* drop = DropFlag(); drop && *drop) {
    DropStep(dt);
  }
  AfterMotion(dt);
}

float DraggableObject::AdvanceTimer(float dt) {
  lerpTimer += dt;
  return eng::Clamp01(lerpTimer / kGlideSeconds);
}

void DraggableObject::Glide(float dt) {
  float t = AdvanceTimer(dt);
  SetHomeSpacePosition(eng::Lerp(startPos, endPos, t));
  if (lerpTimer >= kGlideSeconds - chore::kTimerSlack) {
    lerpTimer = 0;
    ReturnFlag() = false;
    // The slack can end the glide a hair early, so the exact home is set before OnArrivedHome
    // runs.
    SetHomeSpacePosition(endPos);
    OnArrivedHome();
  }
}

void DraggableObject::SpinAway(float dt) {
  float t = AdvanceTimer(dt);
  eng::GameObject& o = gameObject();
  o.SetLocalScale(eng::Lerp(startSize, endSize, t));
  // A step at timer 0.1 adds 36 degrees, and one at 0.5 adds 180.
  eng::Vec3 angles = o.localEulerAngles();
  // Adding the timer itself makes the spin speed up as the object shrinks away.
  angles.z += lerpTimer * 360;
  o.SetLocalEulerAngles(angles);
  if (lerpTimer >= kGlideSeconds - chore::kTimerSlack) {
    lerpTimer = 0;
    // The flag is cleared before OnDropEnd, since that call may destroy the object.
    if (bool* drop = DropFlag()) *drop = false;
    OnDropEnd();
  }
}

void DraggableObject::OnDropEnd() { scene().Destroy(&gameObject()); }

eng::Vec3 DraggableObject::HomeSpacePosition() const {
  return HomeSpace() == Space::Local ? gameObject().localPosition() : gameObject().position();
}

void DraggableObject::SetHomeSpacePosition(eng::Vec3 p) {
  if (HomeSpace() == Space::Local) {
    gameObject().SetLocalPosition(p);
  } else {
    gameObject().SetPosition(p);
  }
}

}  // namespace evc
