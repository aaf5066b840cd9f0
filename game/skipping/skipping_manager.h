// SkippingManager: the skipping-rope game of the toy box. The mother and the father turn a
// rope and the child makes the girl jump over it by swiping up. A counter shows the jumps
// that cleared the rope; three mistakes (jumps that cleared nothing), or standing still
// while the rope passes low, clear it. The game never ends by itself.
//
// Every frame the rope is held at the mother's hand and turned about its own x axis, by 2
// degrees a frame, 1 while it passes the girl's feet (a frame-paced turn, as the game was
// tuned); the father's arm is held at the rope's far end, the mother's arm swings back and
// forth. What the rope does is read from one point on it (`ropeCheck`) against the girl's
// feet (`piraFeet`) and a low mark (`test`).
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

namespace evc {

class LoadingScreen;
class MilestoneCheer;
class TutorialManager;

class SkippingManager : public eng::Component, public NudgeSource {
 public:
  /// The girl's: trigger "jump".
  eng::Ref<eng::Animator> animator;
  /// Pointer screen position where the touch began, and its latest one.
  eng::Vec3 fp;
  eng::Vec3 lp;
  /// The touch has been taken as a swipe.
  bool moveFlag = false;
  /// Pixels of upward travel a swipe needs: a fifteenth of the screen height.
  float moveThreshold = 0;
  eng::Ref<eng::GameObject> ropeObject;
  float turnSpeed = 0;
  eng::Ref<eng::GameObject> ropeHitPoint;
  eng::Ref<eng::GameObject> hitObjectUp;
  eng::Ref<eng::GameObject> hitObjectDown;
  /// The point on the rope whose height tells where the rope is in its turn.
  eng::Ref<eng::GameObject> ropeCheck;
  /// The girl's feet.
  eng::Ref<eng::GameObject> piraFeet;
  /// The low mark: the rope below it is in the low part of its turn.
  eng::Ref<eng::GameObject> test;
  /// The girl is rising, or coming down.
  bool shouldJump = false;
  bool shouldLand = false;
  /// This pass of the rope has been counted.
  bool countOn = false;
  bool resetCount = false;
  /// The girl stood still while the rope was low.
  bool notMoving = false;
  /// A mistake has been counted in this landing.
  bool mistakeFlag = false;
  eng::Ref<eng::GameObject> childObject;
  eng::Ref<eng::GameObject> anneKol;
  eng::Ref<eng::GameObject> babaKol;
  /// The top and the bottom of the jump.
  eng::Ref<eng::GameObject> jumpPos;
  eng::Ref<eng::GameObject> landPos;
  /// Rises and landings a second.
  float jumpSpeed = 1;
  float landSpeed = 1;
  /// Progress of the rise and of the fall, 0 to 1.
  float jumpTimer = 0;
  float landTimer = 0;
  eng::Ref<eng::Text> jumpCounterText;
  int jumpCounter = 0;
  /// The party every 10 jumps; may be absent.
  eng::Ref<MilestoneCheer> milestone;
  int mistakeMade = 0;
  /// Where the rope and the father's arm are held each frame.
  eng::Ref<eng::GameObject> point;
  eng::Ref<eng::GameObject> point1;
  eng::Ref<TutorialManager> tutorialManager;
  eng::Ref<TutorialManager> tm;
  eng::Ref<LoadingScreen> loadingCanvas;
  /// The sound root: its SoundManager plays the jump (0), a mistake (1) and a count (2).
  eng::Ref<eng::GameObject> soundManager;

  /// The mother's arm swings to this angle and back, at this speed.
  static constexpr float kArmSwingTo = 20, kArmSwingSpeed = 30;
  /// Degrees a frame the rope turns, and near the feet.
  static constexpr float kRopeTurn = 2, kRopeTurnNearFeet = 1;
  static constexpr float kNearFeet = 0.3f;
  /// A rising girl clears the rope when it is at most this far above her feet.
  static constexpr float kClearance = 0.2f;
  static constexpr int kMistakesAllowed = 3;
  static constexpr int kJumpSound = 0, kMistakeSound = 1, kCountSound = 2;
  /// "lastgame" on the way back: the menu reopens the toy box.
  static constexpr int kLastGame = 7;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  /// The back button.
  void BackToMenu();
  /// Starts a jump unless the girl is in the air.
  void Jump();

  /// The hint's swipe up from the girl, while she stands on the ground.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override { return jumpCounter; }
  void CheckInputs();
  void CheckIfShouldUpdateCounter();
  void ResetCounter();
  void ResetCounterIfNotMoving();
  void UpdateJumpCounter();

  static void Describe(eng::TypeInfo<SkippingManager>& t);

 private:
  void TurnRope();
  /// Heights of the rope point and of the feet; false (said once) when either is missing.
  bool Heights(float& rope, float& feet);
  void PlaySound(int id);

  bool reported_ = false;
};

}  // namespace evc
