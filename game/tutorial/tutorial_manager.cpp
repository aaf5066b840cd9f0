#include "game/tutorial/tutorial_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/sound/voice_player.h"
#include "game/tutorial/hand_motion.h"

namespace evc {

void TutorialManager::Describe(eng::TypeInfo<TutorialManager>& t) {
  t.Field("tutorials", &TutorialManager::tutorials)
      .Field("tutorialIndicator", &TutorialManager::tutorialIndicator)
      .Field("TutorialPanel", &TutorialManager::TutorialPanel)
      .Field("TutorialText", &TutorialManager::TutorialText)
      .Field("lerpingTime", &TutorialManager::lerpingTime)
      .Field("isTesting", &TutorialManager::isTesting)
      .Method("ShowTutorial",
              static_cast<void (TutorialManager::*)(int)>(&TutorialManager::ShowTutorial))
      .Method("PassTutorial", &TutorialManager::PassTutorial)
      .Method("SayAgain", &TutorialManager::SayAgain)
      .Method("AddNewTutorial", &TutorialManager::AddNewTutorial);
}

void TutorialManager::Awake() {
  if (isTesting) {
    for (const TutorialFragment& step : tutorials) engine().prefs.DeleteKey(step.GetPath());
  }
  currentTutorial = -1;
}

void TutorialManager::Start() { StartTime = RealNow(); }

float TutorialManager::RealNow() const {
  return static_cast<float>(engine().time.realtimeSinceStartup);
}

void TutorialManager::ShowTutorial(int index, eng::GameObject* target) {
  if (index >= 0 && index < static_cast<int>(tutorials.size())) tutorials[index].SetTarget(target);
  ShowTutorial(index);
}

void TutorialManager::ShowTutorial(int index) {
  if (index < 0 || index >= static_cast<int>(tutorials.size())) {
    // Games ask for their hints every physics step; one line per missing step is enough.
    if (reportedIndices_.insert(index).second) {
      engine().log.Error("tutorial manager on '" + gameObject().Path() + "' has no step " +
                         std::to_string(index) + " (it has " + std::to_string(tutorials.size()) +
                         ")");
    }
    return;
  }
  const TutorialFragment& step = tutorials[index];
  if (!step.IsActive(engine().prefs) || currentTutorial != -1) return;
  currentTutorial = index;

  if (TutorialPanel) TutorialPanel->SetActive(true);
  if (TutorialText) TutorialText->text = step.GetMessage();
  // Most of the children cannot read the bubble: it is said aloud too.
  SayAgain();

  const TutorialType type = step.GetTutorialType();
  if (type == TutorialType::Text) return;
  lerpPosStart = step.GetTargetPos();
  if (tutorialIndicator) {
    tutorialIndicator->SetActive(true);
    tutorialIndicator->SetPosition(lerpPosStart);
  }
  shouldShowTutorial = step.ShouldLerp();
  if (!shouldShowTutorial) return;

  if (type == TutorialType::Drag) {
    if (step.ShouldDrag()) {
      lerpPosEnd = step.GetDragTargetPos();
    } else {
      engine().log.Error(kMissingDragTarget);
    }
  } else if (tutorialIndicator) {
    tutorialIndicator->SetPosition(lerpPosStart + eng::Vec3{0, 1, 0} * step.GetRadius());
  }
  indicatorRoutine_ = StartRoutine(AnimateIndicator());
}

eng::Routine TutorialManager::AnimateIndicator() {
  // The pivot of a circling hand: the target, or where it last was if it has gone.
  eng::Vec3 pivot = lerpPosStart;
  // The step on screen is checked too: a scene that set the flag itself has no step to follow.
  while (shouldShowTutorial && currentTutorial >= 0 &&
         currentTutorial < static_cast<int>(tutorials.size())) {
    const float now = RealNow();
    // A cycle of no length shows the end of the movement at once.
    const float e = lerpingTime > 0 ? (now - StartTime) / lerpingTime : 1;
    const TutorialFragment& step = tutorials[currentTutorial];
    if (tutorialIndicator) {
      if (step.Target) pivot = step.GetTargetPos();
      MoveHand(*tutorialIndicator, step.GetTutorialType(), lerpPosStart, lerpPosEnd, pivot, e);
    }
    if (now - StartTime >= lerpingTime + kRestSeconds) StartTime = now;
    co_await eng::NextFrame();
  }
}

void TutorialManager::PassTutorial() {
  if (currentTutorial == -1) return;
  shouldShowTutorial = false;
  StartTime = RealNow();
  StopRoutine(indicatorRoutine_);
  lerpCounter = 0;
  if (TutorialPanel) TutorialPanel->SetActive(false);
  VoicePlayer& voice = VoicePlayer::Of(*this);
  if (voice.Speaking() == tutorials[currentTutorial].GetMessage()) voice.Stop();
  tutorials[currentTutorial].PassTutorial(engine().prefs);
  currentTutorial = -1;
  if (tutorialIndicator) tutorialIndicator->SetActive(false);
  // A game that froze time while the hint showed goes on.
  engine().time.timeScale = 1;
}

void TutorialManager::SayAgain() {
  if (currentTutorial < 0 || currentTutorial >= static_cast<int>(tutorials.size())) return;
  const std::string& words = tutorials[currentTutorial].GetMessage();
  if (!words.empty()) VoicePlayer::Of(*this).Say(words);
}

void TutorialManager::AddNewTutorial() { tutorials.emplace_back(); }

}  // namespace evc
