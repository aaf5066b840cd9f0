// NudgeSource: what a game's manager tells the nudge (nudge.h): what the child should take
// now and where it goes, and a number that moves whenever the child moves the game on. Each
// manager answers from its own state; the nudge keeps the clock, the hand and the voice.
#pragma once
#include <optional>

namespace eng {
class GameObject;
}

namespace evc {

/// One "do this now": the hand starts on `from` and slides from it to `to`, or stands on
/// it when there is no `to`. Both are followed as they move (a rising balloon).
struct NudgeStep {
  /// What to take or touch.
  eng::GameObject* from = nullptr;
  /// Where it goes, or where the swipe ends; may be none.
  eng::GameObject* to = nullptr;
  /// Which of the nudge's words are said with it.
  int words = 0;
};

class NudgeSource {
 public:
  virtual ~NudgeSource() = default;
  /// What to point at now; none while the game has nothing to ask of the child (it is
  /// moving on by itself: a glide, a clock, a change of board). The clock waits then.
  virtual std::optional<NudgeStep> NextNudge() const = 0;
  /// Changes whenever the child has moved the game on; the clock starts again then.
  virtual int NudgeProgress() const = 0;
};

}  // namespace evc
