/*
 * Runs the returning hint as a small state machine driven by Update. Each frame it reads the
 * manager's progress and next step, then counts idle time, shows the hand, animates it or hides
 * it. Show starts a cycle and the words, Animate follows the step's objects, and Hide undoes both.
 * The hand is shared with the hint controller, so a hint on screen takes precedence over all of
 * this.
 */
#include "game/tutorial/nudge.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "game/sound/voice_player.h"
#include "game/tutorial/hand_motion.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void Nudge::Describe(eng::TypeInfo<Nudge>& t) {
  t.Field("manager", &Nudge::manager)
      .Field("hand", &Nudge::hand)
      .Field("tutorialManager", &Nudge::tutorialManager)
      .Field("words", &Nudge::words)
      .Field("delay", &Nudge::delay)
      .Field("lerpingTime", &Nudge::lerpingTime)
      .Field("idle", &Nudge::idle)
      .Field("showing", &Nudge::showing);
}

void Nudge::Start() {
  const std::string where = " (Nudge on " + eng::Quoted(gameObject().Path()) + ")";
  if (!manager) {
    engine().log.Error("the nudge has no manager to ask what is next" + where);
  } else if (const NudgeSource* source = Source()) {
    // The starting value, so the first Update does not take progress already made for a move.
    progress_ = source->NudgeProgress();
  } else {
    engine().log.Error(eng::Quoted(manager->Path()) + " has no manager that says what is next" +
                       where);
  }
  if (!hand) engine().log.Error("the nudge has no hand" + where);
}

const NudgeSource* Nudge::Source() const {
  return manager ? manager->GetComponent<NudgeSource>() : nullptr;
}

bool Nudge::HintOnScreen() const { return tutorialManager && tutorialManager->IsTutorialActive(); }

void Nudge::Update() {
  const NudgeSource* source = Source();
  if (!source || !hand) return;
  const eng::Input& input = engine().input;
  const float dt = engine().time.deltaTime;
  const int progress = source->NudgeProgress();
  const bool moved = progress != progress_;
  progress_ = progress;
  // A hint on screen has the hand, and the child has just been shown the way.
  if (HintOnScreen()) {
    // Hide is not called here: it would stop the voice if the hint were saying the same words.
    showing = false;
    said_.clear();
    idle = 0;
    return;
  }
  // A press on a button counts as a touch too, and so does an arrow key.
  bool touching = input.RawPressed() || input.PointerHeld();
  for (eng::Key key : {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down})
    touching |= input.KeyPressed(key);
  if (moved || (showing && touching)) {
    if (showing) Hide();
    idle = 0;
  }
  const std::optional<NudgeStep> step = source->NextNudge();
  if (!step || !step->from) {
    // The idle time is kept, so waiting adds up across the pause: 5 s before it and 2 s after
    // reach the default delay of 7.
    if (showing) Hide();
    return;
  }
  if (showing) {
    Animate(*step, dt);
    return;
  }
  if (touching) return;
  idle += dt;
  if (idle >= delay) Show(*step);
}

void Nudge::Show(const NudgeStep& step) {
  showing = true;
  cycle_ = 0;
  hand->SetActive(true);
  hand->SetPosition(step.from->position());
  said_.clear();
  // A step without valid words still shows the hand; said_ stays empty, so Hide leaves the voice
  // alone.
  if (step.words < 0 || step.words >= static_cast<int>(words.size())) {
    ReportOnce("the nudge has no words " + std::to_string(step.words) + " (it has " +
               std::to_string(words.size()) + ") (Nudge on " + eng::Quoted(gameObject().Path()) +
               ")");
    return;
  }
  said_ = words[static_cast<size_t>(step.words)];
  if (!said_.empty()) VoicePlayer::Of(*this).Say(said_);
}

void Nudge::Hide() {
  showing = false;
  if (!HintOnScreen()) hand->SetActive(false);
  VoicePlayer& voice = VoicePlayer::Of(*this);
  // Another speaker may have taken over the voice since; only the nudge's own words are cut off.
  if (!said_.empty() && voice.Speaking() == said_) voice.Stop();
  said_.clear();
}

void Nudge::Animate(const NudgeStep& step, float dt) {
  cycle_ += dt;
  // With the default 1.4 s, 0.7 s gives e = 0.5, halfway; from 1.4 s the hand rests at the end
  // until the cycle restarts at 2.4 s.
  const float e = lerpingTime > 0 ? cycle_ / lerpingTime : 1;
  const eng::Vec3 start = step.from->position();
  if (step.to) {
    MoveHand(*hand, TutorialType::Drag, start, step.to->position(), start, e);
  } else {
    MoveHand(*hand, TutorialType::Click, start, start, start, e);
  }
  if (cycle_ >= lerpingTime + kRestSeconds) cycle_ = 0;
}

void Nudge::ReportOnce(const std::string& message) {
  if (reported_.insert(message).second) engine().log.Error(message);
}

}  // namespace evc
