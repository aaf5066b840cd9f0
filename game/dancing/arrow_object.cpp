/*
 * Slides a dance arrow left past activeRight, activeLeft and mostLeft, then puts it back where it
 * began, ready for another run. Activate starts the run and FixedUpdate carries it. Between the
 * first two marks the arrow is in the box and has written its move to the manager's currentMove;
 * on leaving it writes 0. SetDone starts a one-second fade that also ends the run.
 */
#include "game/dancing/arrow_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "game/dancing/dancing_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void ArrowObject::Describe(eng::TypeInfo<ArrowObject>& t) {
  t.Field("move", &ArrowObject::move)
      .Field("activeRight", &ArrowObject::activeRight)
      .Field("activeLeft", &ArrowObject::activeLeft)
      .Field("mostLeft", &ArrowObject::mostLeft)
      .Field("finishedMove", &ArrowObject::finishedMove)
      .Field("inputBoxArrow", &ArrowObject::inputBoxArrow)
      .Field("normalSprite", &ArrowObject::normalSprite)
      .Field("manager", &ArrowObject::manager)
      .Field("tm", &ArrowObject::tm)
      .Field("dm", &ArrowObject::dm)
      .Field("index", &ArrowObject::index)
      .Method("Activate", &ArrowObject::Activate)
      .Method("SetDone", &ArrowObject::SetDone);
}

// Home position and full colour are taken once, before any run can change them.
void ArrowObject::Awake() {
  returnPos = gameObject().position();
  speed = kSpeed;
  renderer = GetComponent<eng::SpriteRenderer>();
  if (renderer) color = renderer->color;
}

void ArrowObject::Activate() {
  pos = gameObject().position();
  isActivated = true;
}

void ArrowObject::SetDone() { isDone = true; }

// Names the first missing mark, and logs only once per arrow although FixedUpdate asks on every
// step of a run.
bool ArrowObject::MarksSet() {
  if (activeRight && activeLeft && mostLeft) return true;
  if (!reported_) {
    reported_ = true;
    const char* missing = !activeRight ? "activeRight" : !activeLeft ? "activeLeft" : "mostLeft";
    engine().log.Error(std::string("arrow '")
                           .append(gameObject().Path())
                           .append("' has no ")
                           .append(missing)
                           .append(" mark: it stays in its pool"));
  }
  return false;
}

void ArrowObject::FixedUpdate() {
  if (!isActivated) return;
  // An arrow that cannot tell where the box is would slide off for ever: it goes home.
  if (!MarksSet()) {
    Deactivate();
    return;
  }
  eng::GameObject& self = gameObject();
  // speed is a distance per fixed step, not per second; y and z stay as they were at Activate.
  self.SetPosition({self.position().x - speed, pos.y, pos.z});

  const float x = self.position().x;
  // isTheMove makes entering and leaving happen once each, so currentMove is not rewritten on
  // every step in the box.
  if (isTheMove) {
    if (x <= activeLeft->position().x) {
      isTheMove = false;
      SetCurrentMove(0);
      FinishedArrowSprite();
    }
  } else if (x < activeRight->position().x && x > activeLeft->position().x) {
    isTheMove = true;
    SetCurrentMove(move);
    InputBoxArrowSprite();
    if (tm && dm) dm->ShowT(index);
  }

  if (isDone) {
    doneCounter += engine().time.fixedDeltaTime;
    if (renderer) {
      // Computed from the stored colour, not the current one, so the fade is linear: after 0.25 s
      // an alpha of 1 is 0.75.
      eng::Color faded = color;
      faded.a = color.a * (1 - std::min(doneCounter, 1.0f));
      renderer->color = faded;
    }
    // Comes after the box check, so an arrow entering the box while fading still ends the step
    // with 0.
    SetCurrentMove(0);
    if (doneCounter >= 1) {
      doneCounter = 0;
      isDone = false;
      // The fade can end inside the box; left set, the flag would make the next run skip
      // announcing its move.
      isTheMove = false;
      Deactivate();
    }
  }

  if (self.position().x <= mostLeft->position().x) {
    Deactivate();
    NormalArrowSPrite();
  }
}

void ArrowObject::Deactivate() {
  isActivated = false;
  gameObject().SetPosition(returnPos);
}

void ArrowObject::SetCurrentMove(int value) {
  if (manager) manager->currentMove = value;
}

// Reads the marks unchecked, so it relies on MarksSet having passed earlier in the step.
void ArrowObject::InputBoxArrowSprite() {
  const float x = gameObject().position().x;
  if (x < activeLeft->position().x || x > activeRight->position().x) return;
  Show(inputBoxArrow, 90, 0, 180, -90);
}

void ArrowObject::FinishedArrowSprite() {
  const float x = gameObject().position().x;
  if (x < mostLeft->position().x || x > activeLeft->position().x) return;
  Show(finishedMove, 90, 0, 180, -90);
}

// Left needs no turn, up is -90 and down 90.
void ArrowObject::NormalArrowSPrite() {
  Show(normalSprite, 0, -90, 90, 0);
  // The normal picture points left: a right arrow is its mirror image. The mirror stays
  // on for the arrow's later pictures, which are turned by their angle instead.
  if (gameObject().CompareTag("Right") && renderer) renderer->flipX = true;
}

// The angles come in the order left, up, down, right; an arrow with another tag keeps its present
// turn.
void ArrowObject::Show(const eng::Sprite* sprite, float left, float up, float down, float right) {
  eng::GameObject& self = gameObject();
  const std::string& tag = self.tag();
  float z = 0;
  if (tag == "Left") {
    z = left;
  } else if (tag == "Up") {
    z = up;
  } else if (tag == "Down") {
    z = down;
  } else if (tag == "Right") {
    z = right;
  } else {
    z = self.eulerAngles().z;
  }
  self.SetEulerAngles({0, 0, z});
  if (renderer) renderer->sprite = sprite;
}

}  // namespace evc
