// GardeningManager: the father's garden. A row of soil slots and four tools: the shovel
// digs a slot, the seed bag sows it (a flower kind drawn at random), the watering can
// waters it, and ten seconds later the scissors cut the grown flower. A tool only helps
// the slot that needs it; any other is refused with the "wrong" sound while the tool
// the slot needs wobbles. Each kind has a counter "n/3"; once every kind has been cut
// three times the garden is finished: the congratulation, then the father's panel.
//
// Tools carry a TypeScript: 1 shovel, 2 seed bag, 3 watering can, 4 scissors. Slot i is
// the object named "i" and is slots[i]. The bag and the can stay over the slot for a
// second, tilted, before they go home; meanwhile, and while a tool glides home, presses
// are ignored.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
class SoilSlot;
class TutorialManager;

class GardeningManager : public eng::Component, public NudgeSource {
 public:
  // --- set in the scene ---
  eng::Ref<LoadingScreen> loadingCanvas;
  /// Taken from the manager's own object before the first frame.
  eng::Ref<TutorialManager> tutorialManager;
  /// Raised above everything for the congratulation.
  eng::Ref<eng::Canvas> maincanvas;
  std::vector<eng::Ref<SoilSlot>> slots;
  /// The counter of each kind: child 0 the "n/3" text, child 1 the mark of a full count.
  eng::Ref<eng::GameObject> count1GO, count2GO, count3GO, count4GO;
  /// The sound root; its SoundManager plays dig (0), water (1), finished (2), wrong (4)
  /// and cut (5).
  eng::Ref<eng::GameObject> soundManager;
  eng::Ref<eng::GameObject> kurek, tohum, makas, su;
  eng::Ref<eng::GameObject> tebrikler;

  // --- the game's own state ---
  /// The slot the tool was last let go on.
  int32_t currentSlot = 0;
  /// Flowers cut of kinds 1 to 4.
  int32_t count1 = 0, count2 = 0, count3 = 0, count4 = 0;
  bool objectOnMove = false;
  bool objectOnReset = false;
  /// A tool was picked and is not yet on its way home.
  bool obkecyPickedUp = false;
  eng::Ref<eng::GameObject> currentObject;
  int32_t currentObjectType = 0;
  /// Where the tool was picked up: its home.
  eng::Vec3 startPosition;
  /// The pointer's screen position at the last press.
  eng::Vec3 fp, lp;

  static constexpr int kShovel = 1, kSeedBag = 2, kCan = 3, kScissors = 4;
  static constexpr int kKinds = 4;
  /// Flowers of each kind that finish the garden.
  static constexpr int kPerKind = 3;
  static constexpr int kDigSound = 0, kWaterSound = 1, kFinishedSound = 2, kWrongSound = 4,
                       kCutSound = 5;
  static constexpr float kReturnSpeed = 10;
  static constexpr float kTurnUprightSeconds = 1;
  /// The bag and the can lean over the slot, turning this far over 3 s...
  static constexpr float kSeedTilt = 80, kWaterTilt = 60, kTiltSeconds = 3;
  /// ...and stay this long before they go home.
  static constexpr float kPourSeconds = 1;
  static constexpr float kCongratulationSeconds = 3;
  static constexpr int kCongratulationSortingOrder = 10000;
  /// "lastgame": finishing reopens the father's panel at the garden; leaving, beside it.
  static constexpr int kLastGameFinished = 4, kLastGameLeft = 5;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void BackToMenu();
  /// Wobbles the tool slot `s` needs next (none for a slot that needs nothing).
  void Shake(SoilSlot* s);
  /// A uniform random flower kind, 1 to 4, from the game's seeded random source.
  int32_t GenerateRandomSeed();
  /// Sends the tool home and turns it upright; it is pickable again when it arrives.
  void ResetCurrentObject();

  /// The count of kind 1 to 4 (0 for any other).
  int32_t Count(int kind) const;

  /// The first patch along the row that a tool can help now, and that tool; the nudge's
  /// words are the tool's (0 shovel to 3 scissors). None while a tool is out.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override;

  static void Describe(eng::TypeInfo<GardeningManager>& t);

 private:
  void ActivateColliderOfCurrentObject();
  void RayCheck();
  void Press();
  void Release();
  /// The slot under the released tool, or nullptr (logged when the slot is malformed).
  SoilSlot* SlotOf(eng::GameObject& hit);
  void Apply(SoilSlot& s);
  void Sow(SoilSlot& s);
  void Water(SoilSlot& s);
  void Cut(SoilSlot& s);
  void Refuse(SoilSlot& s);
  void HoldOver(SoilSlot& s, float tilt);
  void ShowEffect(bool shown);
  void EmptySlot(SoilSlot& s);
  int32_t* CountOf(int kind);
  eng::GameObject* DisplayOf(int kind) const;
  bool Finished() const;
  eng::Routine Delay(float delay);
  eng::Routine Delay2(float delay);
  /// The garden is finished: the congratulation, then the menu.
  void Delay3();
  void SetSlotSprite(SoilSlot& s, const std::string& path);
  void PlaySound(int id);

  /// The routine that leaves after the congratulation, 0 when none is waiting.
  int leaveRoutine_ = 0;
};

}  // namespace evc
