// BaloonManager: the balloon-pop game. Every second one balloon rises from a random
// place along the bottom, about two in three of them good and the rest bad, taken in
// turn from two fixed sets of parked balloons (the oldest of a set is relaunched even
// if it is still in the air). A tap on a good balloon pops it and counts one; a tap on
// a bad one pops it and the count starts again from nothing. Until a kind's hint has
// been passed its balloons cannot be popped. The game has no end: the child leaves by
// the back button, which reopens the menu's toy box.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace eng {
class ParticleSystem;
class Text;
}  // namespace eng

namespace evc {

class BaloonObject;
class LoadingScreen;
class MilestoneCheer;
class TutorialManager;

class BaloonManager : public eng::Component, public NudgeSource {
 public:
  // --- set in the scene ---
  /// Their children are the good and the bad balloons.
  eng::Ref<eng::GameObject> parentObjectGood;
  eng::Ref<eng::GameObject> parentObjectBad;
  /// The two ends of the launch line; its height and depth are rightMost's.
  eng::Ref<eng::GameObject> leftMost;
  eng::Ref<eng::GameObject> rightMost;
  eng::Ref<eng::Text> baloonCounterText;
  /// Step 0 is the good balloons' hint, step 1 the bad ones'.
  eng::Ref<TutorialManager> tutorialManager;
  /// The sound root: its SoundManager plays the good pop (0) and the bad pop (1).
  eng::Ref<eng::GameObject> soundManager;
  /// The bursts played where a good or a bad balloon pops; either may be absent.
  eng::Ref<eng::ParticleSystem> goodBurst;
  eng::Ref<eng::ParticleSystem> badBurst;
  /// The back button's way to the menu.
  eng::Ref<LoadingScreen> loadingCanvas;
  /// Laid over the hint's hand while it points at a spiky balloon: "not this one". May
  /// be absent.
  eng::Ref<eng::GameObject> noSign;
  /// The party every 10 balloons in a row; may be absent.
  eng::Ref<MilestoneCheer> milestone;

  // --- the game's own state ---
  std::vector<eng::Ref<eng::GameObject>> goodBaloons;
  std::vector<eng::Ref<eng::GameObject>> badBaloons;
  int goodBaloonIndex = 0;
  int badBaloonIndex = 0;
  /// The chance that a launched balloon is a good one.
  float goodBaloonRatio = kGoodRatio;
  float badBaloonRatio = 1 - kGoodRatio;
  /// Game seconds between two launches, and since the last one.
  float baloonSpawnTime = kSpawnSeconds;
  float baloonSpawnTimer = 0;
  /// Good balloons popped since the last bad one.
  int baloonCount = 0;

  static constexpr float kGoodRatio = 0.66f;
  static constexpr float kSpawnSeconds = 1;
  static constexpr int kGoodPopSound = 0, kBadPopSound = 1;
  /// The hand says no by wagging this many degrees either way, this many times a second.
  static constexpr float kWagDegrees = 14, kWagsPerSecond = 1.5f;
  /// "lastgame" on the way back: the menu reopens the toy box.
  static constexpr int kLastGame = 7;

  void Start() override;
  void Update() override;

  void LoadGoodBaloons();
  void LoadBadBaloons();
  /// Launches the next balloon of a kind drawn at random, at a random place on the line.
  void SpawnBaloons();
  void RayCheck();
  /// Shows baloonCount on the counter.
  void UpdateBaloonCount();
  /// The back button: back to the menu's toy box.
  void BackToMenu();

  /// The good balloon in the air that has the longest way up left, once it is clear of
  /// the hills; none while no good balloon is up.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override { return baloonCount; }
  /// Below this height a rising balloon is still behind the hills, above it about to leave.
  static constexpr float kNudgeLowest = -4, kNudgeHighest = 3;

  static void Describe(eng::TypeInfo<BaloonManager>& t);

 private:
  /// Takes the balloon at `index` and moves the index on; nullptr, logged once, when
  /// the set is empty.
  eng::GameObject* NextOf(std::vector<eng::Ref<eng::GameObject>>& set, int& index, const char* kind,
                          bool& reported);
  void Pop(eng::GameObject& balloon, eng::ParticleSystem* burst, int sound);
  /// The crossed-out mark and the wag of the hand while the spiky balloon's hint shows.
  void ShowNoOnHand();
  bool reportedNoGood_ = false, reportedNoBad_ = false;
};

}  // namespace evc
