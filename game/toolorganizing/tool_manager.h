// ToolManager: the manager of the tool board. Two sets of six tools lie on the bench; each
// tool knows its own outlined place on the pegboard (its toolTargetScript). The child drags a
// tool, and one let go less than 1 unit from its place (a 3D distance, so the place's z
// counts) slides in over 2 s, turns to its resting angle over 1 s and stays; any other drop
// glides home. Every placed tool checks 4 s later whether its set is complete: after the first
// six the board changes to the second set, after the second six the congratulation shows for
// 3 s and the menu opens on the father's panel.
//
// Every object with a collider in this scene is a tool: a press picks up whatever collider
// lies under the finger.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace eng {
class Canvas;
}

namespace evc {

class LoadingScreen;
class TutorialManager;

class ToolManager : public eng::Component, public NudgeSource {
 public:
  // --- set in the scene ---
  /// Parents of the six tools of each set.
  eng::Ref<eng::GameObject> toolSet1;
  eng::Ref<eng::GameObject> toolSet2;
  /// The board, with the outlined places, of each set.
  eng::Ref<eng::GameObject> toolTargets1;
  eng::Ref<eng::GameObject> toolTargets2;
  eng::Ref<LoadingScreen> loadingCanvas;
  /// The sound root; its SoundManager plays the click of a placed tool (0).
  eng::Ref<eng::GameObject> soundManager;
  /// Raised above everything while the congratulation shows.
  eng::Ref<eng::Canvas> maincanvas;
  eng::Ref<eng::GameObject> tebrikler;

  // --- the board's own state (not scene content) ---
  /// The tool in hand, or the last one handled.
  eng::Ref<eng::GameObject> currentToolObject;
  /// Where the tool in hand was picked up: its home if it is not placed.
  eng::Vec3 toolStartPosition;
  /// A tool follows the finger.
  bool toolPickedUp = false;
  /// A tool glides home; presses are ignored until it is there.
  bool objectOnReset = false;
  /// Tools placed in the set on the board.
  int numberOfToolsInserted = 0;
  /// The second set is on the board.
  bool secondPhase = false;
  /// The hint controller on the manager's own object.
  eng::Ref<TutorialManager> tm;

  /// A tool let go this close to its place (or closer) goes home; nearer, it is placed.
  static constexpr float kPlaceDistance = 1;
  static constexpr int kToolsPerSet = 6;
  static constexpr float kSlideInSeconds = 2;
  static constexpr float kTurnInSeconds = 1;
  static constexpr float kReturnSeconds = 2;
  /// A placed tool looks at its set this long after it was let go.
  static constexpr float kCheckSeconds = 4;
  /// The pause between the last tool's check and the congratulation.
  static constexpr float kBeforeCongratulationSeconds = 1;
  static constexpr float kCongratulationSeconds = 3;
  static constexpr int kCongratulationSortingOrder = 1000;
  static constexpr int kClickSound = 0;
  /// A tool let go away from its place: a soft sound with its glide home.
  static constexpr int kOopsSound = 1;
  static constexpr int kFirstHint = 0;
  /// "lastgame" on the back button and at the end: both reopen the father's panel.
  static constexpr int kLastGameLeaving = 5;
  static constexpr int kLastGameFinished = 6;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  /// The back button: to the menu's father panel.
  void BackToMenu();
  /// End of a glide home: the tool can be picked again.
  void ActivateColliderOfCurrentObject();

  /// The first tool of the set on the board that is not in its place yet, onto its
  /// outline; none while a tool is in hand or on its way home.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override { return numberOfToolsInserted + (secondPhase ? 100 : 0); }

  static void Describe(eng::TypeInfo<ToolManager>& t);

 private:
  /// Tells of a set missing or not of six tools, once, when the board opens.
  void CheckSets();
  void RayCheck();
  void PickUp(eng::GameObject& tool);
  void Release();
  /// Slides the tool in hand into `place` and starts its check.
  void Place(eng::GameObject& tool, eng::GameObject& place, eng::Vec3 angles);
  void GlideHome();
  void PlaySound(int id);
  /// One per placed tool: 4 s later, switches the board or ends the game if the set is full.
  eng::Routine Check();
  /// Shows the congratulation and starts the routine that leaves for the menu after it.
  void Delay3();
};

}  // namespace evc
