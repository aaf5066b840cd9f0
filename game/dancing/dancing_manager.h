// DancingManager: the dancing game of the toy box. Arrows pointing right, down, left or up
// slide in from the right edge, one every 1.25 s, each direction drawn at random, and
// cross the input box. While an arrow is in the box the child answers with a swipe in its
// direction or the matching arrow key: a right move makes the cat dance and adds 10
// points; a wrong one, or any move while the box is empty, stops the dance, puts the cat
// back in its first pose and takes 10 away (never below 0). The game never ends by
// itself: the child leaves with the back button.
//
// The first time on a device, an arrow that carries a hint reference freezes the game as
// it enters the box and the hint shows the swipe, until the child's first swipe ("danceTut").
//
// Move codes, shared with the arrows: 0 none expected, 1 right, 2 down, 3 left, 4 up.
#pragma once
#include <set>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

namespace evc {

class GrownUpGate;

class ArrowObject;
class LoadingScreen;
class MilestoneCheer;
class TutorialManager;

class DancingManager : public eng::Component, public NudgeSource {
 public:
  enum MoveCode { kNoMove = 0, kRight = 1, kDown = 2, kLeft = 3, kUp = 4 };

  eng::Ref<LoadingScreen> loadingCanvas;
  /// Pointer screen position at the press, and now.
  eng::Vec3 fp;
  eng::Vec3 lp;
  /// A swipe has been taken during this press.
  bool moveFlag = false;
  /// Screen pixels a press must travel to be a swipe, set from the screen's height before
  /// the first frame: a finger's jitter on a tap is no move.
  float moveThreshold = 0;
  /// Where arrows enter (scene).
  eng::Ref<eng::GameObject> mostRight;
  /// The move expected now, written by the arrows.
  int currentMove = kNoMove;
  eng::Ref<eng::Text> scoreText;
  int score = 0;
  /// The party every 100 points; may be absent.
  eng::Ref<MilestoneCheer> milestone;
  /// Game seconds since the last spawn, and the interval.
  float spawnTimer = 0;
  float spawnTime = 0;
  /// One parent per direction (scene); its children are that direction's arrows.
  eng::Ref<eng::GameObject> rightParent;
  eng::Ref<eng::GameObject> leftParent;
  eng::Ref<eng::GameObject> upParent;
  eng::Ref<eng::GameObject> downParent;
  std::vector<eng::Ref<eng::GameObject>> rightArrows;
  std::vector<eng::Ref<eng::GameObject>> leftArrows;
  std::vector<eng::Ref<eng::GameObject>> upArrows;
  std::vector<eng::Ref<eng::GameObject>> downArrows;
  /// The next arrow to use in each pool.
  int rightIndex = 0;
  int leftIndex = 0;
  int upIndex = 0;
  int downIndex = 0;
  eng::Ref<TutorialManager> tutorialManager;
  /// The cat's: triggers "Dance" and "Stop".
  eng::Ref<eng::Animator> DancerAnimator;
  /// The arrow spawned last.
  eng::Ref<eng::GameObject> currentArrow;
  /// The cat's first pose, and the cat (scene).
  const eng::Sprite* catFirstPos = nullptr;
  eng::Ref<eng::GameObject> cat;
  /// The last judged move was right.
  bool correctMove = false;
  /// The sound root: its MusicManager plays the dance music, its SoundManager the right
  /// move (0) and the mistake (1).
  eng::Ref<eng::GameObject> soundManager;
  /// Marks of the four directions around the box, where the hint's hand slides to.
  eng::Ref<eng::GameObject> up;
  eng::Ref<eng::GameObject> left;
  eng::Ref<eng::GameObject> down;
  eng::Ref<eng::GameObject> right;

  static constexpr float kSpawnSeconds = 1.25f;
  /// Once the child is leaving, no arrow comes any more.
  static constexpr float kNoMoreSpawns = 200000;
  static constexpr int kPoints = 10;
  /// The share of the screen's height a swipe must travel.
  static constexpr float kSwipeShare = 0.03f;
  static constexpr int kRightSound = 0, kWrongSound = 1;
  /// "lastgame" on the way back: the menu reopens the toy box.
  static constexpr int kLastGame = 7;

  void Start() override;
  void Update() override;

  /// Shows the swipe hint towards direction `index`: 0 right, 1 left, 2 up, 3 down (not
  /// the move codes), unless the device has done it already.
  void ShowT(int index);
  /// Sets the expected move; `arrowScript` is not needed.
  void SetMove(int dir, ArrowObject* arrowScript);
  /// The back button.
  void BackToMenu();

  /// The hint's swipe from the box towards the mark of the next arrow's direction: the
  /// arrow in the box, else the nearest one on its way.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override { return score; }

  static void Describe(eng::TypeInfo<DancingManager>& t);

 private:
  static void LoadTransforms(const eng::GameObject* parent,
                             std::vector<eng::Ref<eng::GameObject>>& array);
  void SpawnArrow();
  void CheckInput();
  void Move(int dir);
  void KeepDancing();
  void StopDancing();
  void UpdateScore();
  void PlaySound(int id);
  /// Logs a content mistake once per text, however often it is met.
  void ReportOnce(const std::string& message);

  std::set<std::string> reported_;
  /// The grown-ups' question over the dance: while it or the corner is open the keys and
  /// swipes are theirs, not the dancer's.
  eng::Ref<GrownUpGate> gate_;
};

}  // namespace evc
