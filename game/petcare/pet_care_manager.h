// PetCareManager: the cat's bath. Four tools in a fixed order, the comb, the soap, the
// shower and the towel; the due tool rubbed over the cat fills the progress bar towards
// the step's target, faster the longer the child keeps rubbing. Once the bar passes the
// step's mark the step is done: further rubbing in the same hold drains the bar again,
// and the next tool is due once the child lets go and the tool has glided home. The
// towel's mark ends the game at once, while the towel is still in hand: the
// congratulation, then the menu's mother panel.
//
// Tools are told apart by object name, the step number ("0" to "3"); the cat by the tag
// "Pet". A press on anything else with a collider plays the "wrong" sound and shakes the
// tool that is due.
#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace eng {
class Animator;
class Image;
class ParticleSystem;
}  // namespace eng

namespace evc {

class LoadingScreen;
class SoundManager;
class TutorialManager;

class PetCareManager : public eng::Component, public NudgeSource {
 public:
  // --- set in the scene ---
  eng::Ref<LoadingScreen> loadingCanvas;
  /// The progress bar: its fill amount is the cat's progress, 0 to 1.
  eng::Ref<eng::Image> bar;
  /// The cat's animations; "catAnimation" takes it to its "cat" state while cared for.
  eng::Ref<eng::Animator> catAnimator;
  eng::Ref<TutorialManager> tutorialManager;
  /// The lather on the cat: started by the soap, stopped by the shower.
  eng::Ref<eng::ParticleSystem> particleEffect;
  eng::Ref<SoundManager> soundManager;
  /// Its canvas is raised above everything for the congratulation.
  eng::Ref<eng::GameObject> mainCanvas;
  eng::Ref<eng::GameObject> sabun, havlu, tarak, fon, dus;
  eng::Ref<eng::GameObject> tebrikler;

  // --- the game's own state ---
  /// 0 comb, 1 soap, 2 shower, 3 towel; -1 once the cat is done.
  int32_t currentType = 0;
  /// Seconds rubbed since the pick-up or since the mark was passed: the bar speeds up.
  float barTimer = 0;
  eng::Vec3 objectStartPos;
  eng::Ref<eng::GameObject> currentObject;
  bool objectOnMove = false;
  bool objectOnReset = false;
  /// The mark was passed: the next tool is due when this one is home.
  bool updateCurrentTypeOnReset = false;
  /// The mark was passed in this hold: rubbing on drains the bar.
  bool downgradeFlag = false;

  static constexpr int kLatherSound = 0, kShowerSound = 2, kRubSound = 3, kDoneSound = 4,
                       kWrongSound = 8;
  static constexpr int kComb = 0, kSoap = 1, kShower = 2, kTowel = 3, kDone = -1;
  static constexpr float kReturnSpeed = 10;
  static constexpr float kTurnUprightSeconds = 4;
  static constexpr float kCongratulationSeconds = 2;
  static constexpr int kCongratulationSortingOrder = 1000;
  /// The towel's bar at this fill ends the game.
  static constexpr float kTowelEnd = 0.99f;
  /// "lastgame" when leaving or finishing: the menu reopens the mother's panel.
  static constexpr int kLastGame = 1;
  static constexpr char kPetTag[] = "Pet";

  /// The bar's target and mark of step 0 to 2: the step is done once fill > mark.
  static float Target(int step) { return 0.25f * static_cast<float>(step + 1); }
  static float Mark(int step) { return Target(step) - 0.01f; }

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void BackToMenu();
  /// Wobbles the tool that is due (nothing once the cat is done).
  void Shake();
  void ResetCurrentObjectPosition();
  /// End of a glide home: the next step if this one was done; the tool pickable again.
  void ActivateColliderOfCurrentObject();
  void GameDone();

  /// The tool that is due, onto the cat; its words are the step's (0 comb to 3 towel).
  /// None while a tool is out and once the cat is done.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override { return currentType; }

  static void Describe(eng::TypeInfo<PetCareManager>& t);

 private:
  /// Tells of a cat without its tag, or a tool missing or not named after its step,
  /// once, when the scene opens.
  void CheckScene();
  void RayCheck();
  void Press(eng::GameObject* hit);
  void Rub(eng::GameObject* hit);
  void Release();
  void SoapStep();
  void ShowerStep();
  void FillBar(float dt);
  float Fill() const;
  void SetFill(float fill);
  /// The animator of the tool in hand; a tool without one is reported once.
  eng::Animator* ToolAnimator();
  void PlaySound(int id);
  bool SoundPlaying();
  void ReportOnce(const std::string& what);

  /// The routine that leaves after the congratulation, 0 when none is waiting.
  int delayRoutine_ = 0;
  /// The fill when the scene has no bar.
  float fill_ = 0;
  std::set<std::string> reported_;
};

}  // namespace evc
