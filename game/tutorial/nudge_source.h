// NudgeSource: what a game's manager tells the nudge (nudge.h): what the child should take
// now and where it goes, and a number that moves whenever the child moves the game on. Each
// manager answers from its own state; the nudge keeps the clock, the hand and the voice.
#pragma once
#include <optional>

#include "engine/math.h"

namespace eng {
class GameObject;
}

namespace evc {

/// One "do this now": the hand starts on `from` and, when the step has a way to go,
/// slides from it to `to` (or by `slide`), or circles it at `circle`.
struct NudgeStep {
  /// What to take or touch.
  eng::GameObject* from = nullptr;
  /// Where it goes; none: the hand stands on `from` (or slides by `slide`).
  eng::GameObject* to = nullptr;
  /// A swipe without a place to go: world units from `from` (used when `to` is none).
  eng::Vec3 slide{};
  /// World units: the hand circles `from` at this radius (stirring) instead.
  float circle = 0;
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
