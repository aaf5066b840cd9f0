#include "game/skipping/skipping_manager.h"

#include <cmath>
#include <string>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/chore/ending.h"
#include "game/shell/loading_screen.h"
#include "game/shell/milestone_cheer.h"
#include "game/shell/scene_flow.h"
#include "game/skipping/rope_shape.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void SkippingManager::Describe(eng::TypeInfo<SkippingManager>& t) {
  t.Field("animator", &SkippingManager::animator)
      .Field("ropeObject", &SkippingManager::ropeObject)
      .Field("turnSpeed", &SkippingManager::turnSpeed)
      .Field("ropeHitPoint", &SkippingManager::ropeHitPoint)
      .Field("hitObjectUp", &SkippingManager::hitObjectUp)
      .Field("hitObjectDown", &SkippingManager::hitObjectDown)
      .Field("ropeCheck", &SkippingManager::ropeCheck)
      .Field("piraFeet", &SkippingManager::piraFeet)
      .Field("test", &SkippingManager::test)
      .Field("childObject", &SkippingManager::childObject)
      .Field("anneKol", &SkippingManager::anneKol)
      .Field("babaKol", &SkippingManager::babaKol)
      .Field("jumpPos", &SkippingManager::jumpPos)
      .Field("landPos", &SkippingManager::landPos)
      .Field("jumpSpeed", &SkippingManager::jumpSpeed)
      .Field("landSpeed", &SkippingManager::landSpeed)
      .Field("jumpCounterText", &SkippingManager::jumpCounterText)
      .Field("milestone", &SkippingManager::milestone)
      .Field("point", &SkippingManager::point)
      .Field("point1", &SkippingManager::point1)
      .Field("tutorialManager", &SkippingManager::tutorialManager)
      .Field("tm", &SkippingManager::tm)
      .Field("loadingCanvas", &SkippingManager::loadingCanvas)
      .Field("soundManager", &SkippingManager::soundManager)
      .Method("BackToMenu", &SkippingManager::BackToMenu)
      .Method("Jump", &SkippingManager::Jump);
}

void SkippingManager::Start() {
  moveThreshold = static_cast<float>(static_cast<int>(engine().screenSize.y) / 15);
  if (tm) tm->ShowTutorial(0);
  if (anneKol) {
    const float from = anneKol->localEulerAngles().z;
    scene().tweens().RotatePingPong(*anneKol, from, kArmSwingTo, kArmSwingSpeed);
  }
}

void SkippingManager::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

std::optional<NudgeStep> SkippingManager::NextNudge() const {
  if (shouldJump || shouldLand || !tm || tm->tutorials.empty()) return std::nullopt;
  const TutorialFragment& swipe = tm->tutorials[0];
  return NudgeStep{.from = swipe.Target.get(), .to = swipe.DragTarget.get(), .words = 0};
}

bool SkippingManager::Heights(float& rope, float& feet) {
  if (ropeCheck && piraFeet) {
    rope = ropeCheck->position().y;
    feet = piraFeet->position().y;
    return true;
  }
  if (!reported_) {
    reported_ = true;
    engine().log.Error(!ropeCheck ? "the rope has no check point: no jump is counted"
                                  : "the girl has no feet point: no jump is counted");
  }
  return false;
}

void SkippingManager::Update() {
  if (ropeObject && point) ropeObject->SetPosition(point->position());
  if (babaKol && point1) babaKol->SetPosition(point1->position());
  TurnRope();
  CheckInputs();

  // Without the rope's heights nothing can be counted, but the girl still jumps.
  float rope = 0, feet = 0;
  if (Heights(rope, feet)) {
    if (!countOn) ResetCounter();
    if (notMoving) ResetCounterIfNotMoving();
    if (test && rope < test->position().y) notMoving = !shouldJump && !shouldLand;
  }

  const float dt = engine().time.deltaTime;
  if (shouldJump) {
    jumpTimer += dt * jumpSpeed;
    if (childObject && landPos && jumpPos) {
      childObject->SetPosition(
          eng::Lerp(landPos->position(), jumpPos->position(), eng::Clamp01(jumpTimer)));
    }
    CheckIfShouldUpdateCounter();
    if (jumpTimer >= 1) {
      jumpTimer = 0;
      shouldJump = false;
      shouldLand = true;
      if (childObject && jumpPos) childObject->SetPosition(jumpPos->position());
    }
  } else if (shouldLand) {
    landTimer += dt * landSpeed;
    if (childObject && landPos && jumpPos) {
      childObject->SetPosition(
          eng::Lerp(jumpPos->position(), landPos->position(), eng::Clamp01(landTimer)));
    }
    if (landTimer >= 1) {
      shouldLand = false;
      landTimer = 0;
      if (childObject && landPos) childObject->SetPosition(landPos->position());
      mistakeFlag = false;
    }
  }
}

void SkippingManager::TurnRope() {
  if (!ropeObject) return;
  float rope = 0, feet = 0;
  const bool nearFeet = Heights(rope, feet) && std::fabs(rope - feet) <= kNearFeet;
  eng::Vec3 angles = ropeObject->localEulerAngles();
  angles.x = std::fmod(angles.x + (nearFeet ? kRopeTurnNearFeet : kRopeTurn), 360.0f);
  ropeObject->SetLocalEulerAngles(angles);
  if (auto* shape = ropeObject->GetComponent<RopeShape>()) shape->Show();
}

void SkippingManager::CheckInputs() {
  const eng::Input& input = engine().input;
  if (!input.PointerPressed() && !input.PointerHeld() && !input.PointerReleased()) return;
  const eng::Vec2 pointer = input.PointerPosition();
  if (input.PointerPressed()) {
    fp = lp = {pointer.x, pointer.y, 0};
  } else if (input.PointerHeld() && !moveFlag) {
    lp = {pointer.x, pointer.y, 0};
    if (std::fabs(pointer.y - fp.y) > moveThreshold) {
      // Up jumps; down does nothing, but the touch is spent either way.
      if (pointer.y > fp.y) {
        if (tm) tm->PassTutorial();
        Jump();
      }
      moveFlag = true;
    }
  } else if (input.PointerReleased()) {
    moveFlag = false;
  }
}

void SkippingManager::Jump() {
  if (shouldJump || shouldLand) return;
  shouldJump = true;
  // A new jump is a new try at the rope. She is no longer standing still either: left set
  // from the last low pass, that mark would clear the pass on every frame of this rise,
  // counting it again and again and wiping it out as the rope goes under her feet.
  countOn = false;
  notMoving = false;
  if (animator) animator->SetTrigger("jump");
  PlaySound(kJumpSound);
}

void SkippingManager::CheckIfShouldUpdateCounter() {
  float rope = 0, feet = 0;
  if (!Heights(rope, feet)) return;
  if (rope - feet <= kClearance && !countOn) {
    countOn = true;
    ++jumpCounter;
    UpdateJumpCounter();
    PlaySound(kCountSound);
  }
  // The pass is over once the rope is back above the counting height, not as soon as it
  // is level with the feet: the rope lingers there for frames, and each would count again.
  if (rope - feet > kClearance) {
    countOn = false;
    resetCount = true;
  }
}

void SkippingManager::ResetCounter() {
  float rope = 0, feet = 0;
  if (!shouldLand || !test || mistakeFlag || !Heights(rope, feet)) return;
  if (rope <= test->position().y) return;
  mistakeFlag = true;
  ++mistakeMade;
  PlaySound(kMistakeSound);
  if (mistakeMade == kMistakesAllowed) {
    jumpCounter = 0;
    UpdateJumpCounter();
    mistakeMade = 0;
  }
}

void SkippingManager::ResetCounterIfNotMoving() {
  countOn = false;
  if (!shouldJump && !shouldLand && notMoving) {
    jumpCounter = 0;
    UpdateJumpCounter();
  }
  float rope = 0, feet = 0;
  if (notMoving && Heights(rope, feet) && rope < feet) {
    jumpCounter = 0;
    UpdateJumpCounter();
  }
}

void SkippingManager::UpdateJumpCounter() {
  if (jumpCounterText) jumpCounterText->text = std::to_string(jumpCounter);
  if (milestone) milestone->Reached(jumpCounter);
}

void SkippingManager::BackToMenu() { chore::BackToMenu(engine(), loadingCanvas.get(), kLastGame); }

void SkippingManager::PlaySound(int id) {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(id);
}

}  // namespace evc
