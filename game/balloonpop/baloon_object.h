// BaloonObject: one balloon of the balloon-pop sky. It waits parked out of sight until
// the manager launches it from the bottom; then it rises straight up a little every
// physics step and parks again at the top, or when it is popped. The first balloon of
// each kind to reach the hint line asks for that kind's hint.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace evc {

class TutorialManager;

class BaloonObject : public eng::Component {
 public:
  /// Where a rising balloon is taken away (only its height counts).
  eng::Ref<eng::GameObject> mostTop;
  /// The parking place: where the balloon stood when the scene was made.
  eng::Vec3 returnPos;
  /// Where the current flight started.
  eng::Vec3 pos;
  /// World units risen every physics step.
  float speed = kSpeed;
  bool isActivated = false;
  eng::Ref<TutorialManager> tutorialManager;

  static constexpr float kSpeed = 0.1f;
  static constexpr char kGoodTag[] = "GoodBaloon";
  static constexpr char kBadTag[] = "BadBaloon";
  static constexpr char kTutorialTriggerTag[] = "TutorialTrigger";
  static constexpr int kGoodHint = 0, kBadHint = 1;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  /// Starts rising from where it now stands.
  void Activate();
  /// Stops and goes back to its parking place.
  void Deactivate();
  /// A popped balloon goes the same way.
  void Explode();
  /// The step of the hint on screen when its hand points at this balloon, else -1.
  int HintPointingHere() const;

  static void Describe(eng::TypeInfo<BaloonObject>& t);

 private:
  /// While its kind's hint is up for this balloon, the hint's hand goes with it.
  void KeepHintHandOn();
  /// Reached the top with its hint on screen: the spiky one's "don't touch" has been
  /// kept, so that hint is passed; a smiling one's hand goes until the next smiling
  /// balloon reaches the hint line and takes it over.
  void LeaveSky();
  /// The good hint's hand, put away when its balloon left, comes back on this one.
  void HandBackOnGoodHint();
};

}  // namespace evc
