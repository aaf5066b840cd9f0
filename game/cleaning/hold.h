// Hold: the manager of one cleaning room. The child drags the sponge over the dirt spots
// and scrubs; every counted stroke fades the spot under it and greys the sponge a little
// more. A spot faint enough vanishes in a burst of bubbles. The sponge wears out after a
// fixed number of strokes and glides home; the spray bottle dropped on it makes it fresh
// again. When the last spot is gone the room is stored as done, the congratulation shows
// and the next room (or, after the bathroom, the menu) is loaded.
//
// Room objects are told apart by tag: "Dirty" (a spot: never picked up), "Cleaner" (the
// sponge; its child 0 marks where and how the bottle stands to spray it) and
// "CleaningObject" (the bottle; its child 0 is the spray, hidden but while spraying).
// Any other object with a collider can be picked up and glides home when let go.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace eng {
class Canvas;
class ParticleSystem;
}  // namespace eng

namespace evc {

class LoadingScreen;
class TutorialManager;

class Hold : public eng::Component, public NudgeSource {
 public:
  // --- set in the scene ---
  eng::Ref<LoadingScreen> loadingCanvas;
  /// Moved to a vanishing spot and played.
  eng::Ref<eng::ParticleSystem> particleEffect;
  /// The sound root; its SoundManager plays spray (0), scrub (1), sparkle (2) and the soft
  /// "not there" (3).
  eng::Ref<eng::GameObject> soundManager;
  /// The sponge, made white again by spraying.
  eng::Ref<eng::GameObject> cleaner;
  eng::Ref<TutorialManager> tm;
  /// The bottle, wobbled when the sponge has worn out to draw the child's eye to it.
  eng::Ref<eng::GameObject> su;
  /// Spots removed so far, and how many the room has.
  int dirtCleaned = 0;
  int numberOfDirt = 0;
  eng::Ref<eng::GameObject> tebrikler;
  /// Raised above everything while the congratulation shows.
  eng::Ref<eng::Canvas> maincanvas;

  // --- the room's own state (not scene content) ---
  /// Least pointer travel, in screen pixels, between two counted strokes.
  float moveThreshold = 5;
  /// Pointer screen position at the last counted stroke, and in the current frame.
  eng::Vec3 fp;
  eng::Vec3 lp;
  /// Where the object in hand was picked up: where it glides back to.
  eng::Vec3 objectStartPos;
  /// The object in hand, or the last one handled.
  eng::Ref<eng::GameObject> currentObject;
  /// The object follows the pointer.
  bool objectOnMove = false;
  /// The object glides home; the pointer is ignored.
  bool objectOnReset = false;
  /// The hand is busy from a pick-up until the object is back home.
  bool obkecyPickedUp = false;
  /// The sponge's wear limit, and its wear: also the alpha one stroke takes off a spot.
  float cleanerTH = 0.08f;
  float cleanerIndex = 0;
  /// The scrub sound starts again at the next counted stroke.
  bool dirtFlag = true;

  /// Each counted stroke wears the sponge this much more than the one before.
  static constexpr float kWearPerStroke = 0.0012f;
  /// A spot fainter than this vanishes.
  static constexpr float kVanishAlpha = 0.3f;
  /// Below this game-time scale (a hint has frozen the room) the pointer is ignored.
  static constexpr float kLeastTimeScale = 0.1f;
  static constexpr float kReturnSpeed = 10;
  static constexpr float kTurnUprightSeconds = 4;
  static constexpr float kSpraySeconds = 1;
  static constexpr float kCongratulationSeconds = 2;
  static constexpr int kCongratulationSortingOrder = 10000;
  static constexpr int kSpraySound = 0, kScrubSound = 1, kSparkleSound = 2;
  /// A soft "not there": a spot rubbed with a bare finger, the bottle let go off the sponge.
  static constexpr int kOopsSound = 3;
  static constexpr int kFirstHint = 0, kSprayHint = 2;
  /// "lastgame" on the way back: the menu reopens the mother's panel.
  static constexpr int kLastGame = 1;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  /// The back button: back to the menu's mother panel; the room's progress stays.
  void BackToMenu();
  /// Sends the object in hand home; its arrival makes it pickable again.
  void ResetCurrentObjectPosition();
  /// End of a glide home.
  void ActivateColliderOfCurrentObject();
  /// End of the worn-out sponge's glide home: the spray hint, and the bottle wobbles.
  void PlayTut();
  /// After each vanished spot: the room is done once the count reaches numberOfDirt.
  void CheckDone();

  /// The sponge onto a spot left (words 0), or, once it is worn, the bottle onto the
  /// sponge (words 1). None while something is in hand or on its way home.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override { return dirtCleaned * 2 + (cleanerIndex > cleanerTH); }

  static void Describe(eng::TypeInfo<Hold>& t);

 private:
  void RayCheck();
  void PickUp(eng::GameObject* hit);
  void Wipe(eng::GameObject* hit);
  void Release(eng::GameObject* hit);
  /// Sends the worn-out sponge home; PlayTut runs when it arrives.
  void SendWornSpongeHome();
  void GlideHome(const char* callback);
  void RemoveSpot(eng::GameObject& spot);
  eng::Routine Spray(eng::Ref<eng::GameObject> bottle);
  void PlaySound(int id);
  void StopSound();

  /// The routine that leaves a finished room, 0 when none is waiting.
  int leaveRoutine_ = 0;
};

}  // namespace evc
