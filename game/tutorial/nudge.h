// Nudge: the hint that comes back. Whenever the child has done nothing that moves the game
// on for `delay` seconds of play, the hint hand shows again on what to take next and where
// it goes, and its words are said again. The scene's manager says what "next" is, through
// NudgeSource (nudge_source.h); the nudge keeps the clock, moves the hand (the hints' own
// motion) and speaks.
//
// The clock runs while the game waits for the child: it stands still while the finger is on
// the screen and while the manager has nothing to point at (the game is moving on by itself:
// a glide home, a clock, a board coming in), and starts again when the
// manager's progress moves and at the touch that sends a nudge away. A wrong tap does not
// start it again, so a child who only taps the wrong things is shown the way too. A nudge
// never shows over a once-per-device hint, never changes the time scale and never writes
// a hint's key.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace evc {

class TutorialManager;

class Nudge : public eng::Component {
 public:
  // --- set in the scene ---
  /// The object whose manager says what is next (a component that is a NudgeSource).
  eng::Ref<eng::GameObject> manager;
  /// The hand (the hints' own).
  eng::Ref<eng::GameObject> hand;
  /// The scene's hints: no nudge while one is on screen. May be absent.
  eng::Ref<TutorialManager> tutorialManager;
  /// What the nudges say, indexed by NudgeStep::words.
  std::vector<std::string> words;
  /// Seconds of waiting before the hand shows.
  float delay = kDelaySeconds;
  /// Seconds of one hand movement; each is followed by a second of rest.
  float lerpingTime = 1.4f;

  // --- state ---
  /// Seconds the game has waited for the child.
  float idle = 0;
  bool showing = false;

  void Start() override;
  void Update() override;

  static void Describe(eng::TypeInfo<Nudge>& t);

  static constexpr float kDelaySeconds = 7;
  static constexpr float kRestSeconds = 1;

 private:
  void Show(const NudgeStep& step);
  /// The hand goes away (unless a hint has taken it) and the nudge's words stop.
  void Hide();
  void Animate(const NudgeStep& step, float dt);
  bool HintOnScreen() const;
  /// The manager's answer to "what next", looked up each time (a manager may go).
  const NudgeSource* Source() const;
  void ReportOnce(const std::string& message);

  int progress_ = 0;
  /// Seconds into the hand's current cycle.
  float cycle_ = 0;
  std::string said_;
  std::set<std::string> reported_;
};

}  // namespace evc
