// BrickBrakerManager: the balloon shooter. Three rows of coloured balls hang at the
// top; the gun at the bottom is loaded with one ball of a random colour at a time. The
// child presses the platform and drags sideways to turn the gun (the further, the
// faster), and lets go to fire. A second later the next ball is loaded, unless the spot
// where it loads is crowded with landed balls, or a landed ball reaches into it (a ball
// loaded there could not fly): then the round is over, the child is told "Tebrikler!"
// and shown how many balls went, and the menu's toy box follows. There is no winning:
// clearing the rows does not end it.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace eng {
class Text;
}

namespace evc {

class LoadingScreen;
class TutorialManager;

class BrickBrakerManager : public eng::Component, public NudgeSource {
 public:
  // --- set in the scene ---
  eng::Ref<LoadingScreen> loadingCanvas;
  /// Their children are the balls of each colour, each with its BaloonScript.
  eng::Ref<eng::GameObject> blackBaloonParent;
  eng::Ref<eng::GameObject> yellowBaloonParent;
  eng::Ref<eng::GameObject> redBaloonParent;
  eng::Ref<eng::GameObject> blueBaloonParent;
  /// The left end of the top row.
  eng::Ref<eng::GameObject> pivot;
  eng::Ref<eng::GameObject> gunPoint;
  /// Its z rotation is the aim; its right direction the way a ball is fired.
  eng::Ref<eng::GameObject> gun;
  /// Where a new ball is loaded.
  eng::Ref<eng::GameObject> spawnPos;
  /// The sound root: its SoundManager plays the shot (0), a group going (1) and the
  /// cheer at the end of the round (2).
  eng::Ref<eng::GameObject> soundManager;
  /// The end of the round: the congratulation (says "Tebrikler!" as it shows) and its
  /// count of the balls cleared. Either may be absent.
  eng::Ref<eng::GameObject> tebrikler;
  eng::Ref<eng::Text> clearedText;
  /// Step 0 shows how to aim on the platform; the first press there passes it.
  eng::Ref<TutorialManager> tutorialManager;

  // --- the game's own state ---
  std::vector<eng::Ref<eng::GameObject>> blackBaloons, yellowBaloons, redBaloons, blueBaloons;
  int blackIndex = 0, yellowIndex = 0, redIndex = 0, blueIndex = 0;
  int layer1 = 0, layer2 = 0;
  /// The loaded ball, none while reloading.
  eng::Ref<eng::GameObject> currentBall;
  float force = kForceField;
  /// Degrees per pixel of drag, per frame, before the 0.03 below.
  float rotateSpeed = kRotateSpeed;
  bool rotateRight = false, rotateLeft = false;
  /// Balls collected by the balls' own second search.
  std::vector<eng::Ref<eng::GameObject>> list;
  bool flag = true;
  bool gameover = false;
  /// A drag that began on the platform is going on.
  bool check = false;
  /// Screen pixels: the pointer's sideways offset from where the drag began.
  float deltaValueX = 0;
  eng::Vec3 latePosition;
  eng::Vec3 currentPos;
  /// Balls that went in groups this round.
  int cleared = 0;

  static constexpr float kForceField = 0.1f;
  static constexpr float kRotateSpeed = 0.02f;
  static constexpr float kTurnScale = 0.03f;
  /// The push given to a fired ball for one physics step.
  static constexpr float kFireForce = 800;
  static constexpr float kDeadZonePixels = 2;
  static constexpr float kLeastAim = 30, kMostAim = 150;
  static constexpr float kReloadSeconds = 1;
  static constexpr float kGameOverSeconds = 1;
  /// How long the end of the round is shown before the loading screen.
  static constexpr float kRoundEndSeconds = 2;
  /// Colliders near the loading spot that make it crowded (the new ball's own counts).
  static constexpr size_t kCrowded = 3;
  static constexpr float kTouchMargin = 0.02f;
  static constexpr int kRows = 3;
  static constexpr int kPools = 4;
  static constexpr char kPlatformName[] = "plat";
  static constexpr int kShotSound = 0, kGroupSound = 1, kRoundEndSound = 2;
  /// "lastgame" on the way back: the menu reopens the toy box.
  static constexpr int kLastGame = 7;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void BackToMenu();
  void RotateRight(bool on) { rotateRight = on; }
  void RotateLeft(bool on) { rotateLeft = on; }

  /// The aiming hint's slide along the platform, while a ball is loaded and waits.
  std::optional<NudgeStep> NextNudge() const override;
  /// Moves with every ball loaded.
  int NudgeProgress() const override { return blackIndex + yellowIndex + redIndex + blueIndex; }
  void ButtonDown() {}

  /// Fills `array` with the balls under `parent`, in order.
  void LoadBaloons(eng::GameObject* parent, std::vector<eng::Ref<eng::GameObject>>& array);
  /// Lays out the three rows from random pools.
  void GenerateBaloons();
  /// The next ball of pool 0 red, 1 blue, 2 yellow or 3 black; nullptr for any other
  /// pool, and for an empty one (logged once).
  eng::GameObject* GetBaloon(int pool);
  /// Loads a ball of a random colour, or ends the game when its spot is crowded.
  void SetCurrentBall();
  void Fire();
  /// True while the loading spot is free enough for a ball.
  bool CheckBaloon();
  /// True when a landed ball reaches into the loaded ball: fired, it would stop at once.
  bool LoadingSpotBlocked();
  /// A group of `count` balls went.
  void BallsCleared(int count);
  void RayCheck();
  /// Plays one of the game's sounds (the balls ask for the group's).
  void PlaySound(int id);

  static void Describe(eng::TypeInfo<BrickBrakerManager>& t);

 private:
  eng::Routine Check();
  eng::Routine GameOver();
  /// The pool array and index of a pool number, and its colour's name; false past 3.
  bool Pool(int pool, std::vector<eng::Ref<eng::GameObject>>*& array, int*& index,
            const char*& name);
  std::vector<bool> reportedEmpty_ = std::vector<bool>(kPools, false);
  std::vector<bool> reportedReuse_ = std::vector<bool>(kPools, false);
  bool laying_ = false;
};

}  // namespace evc
