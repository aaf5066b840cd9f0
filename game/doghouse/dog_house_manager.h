// DogHouseManager: the dog-house scene, in two phases. Building: eight parts lie on the
// grass and a blueprint shows, piece by piece, where each belongs; a part let go on its
// own piece snaps into place with a knock, anywhere else it glides home. Four seconds
// after the eighth part the painting things slide in (palette, three pots, brush) and
// the house becomes paintable: pots poured on the palette mix, the brush dipped there
// takes the mix, and every part the brush strokes fades to the brush's colour. There is
// no win screen: the child leaves by the back button or starts again with the restart
// button that comes with the paints. A built house is praised, and so is a house whose
// every part has taken paint.
//
// Blueprint pieces are tagged "blueprint" and named exactly like their part: the drop
// matches them by name. A piece may carry a ToolFlag, which takes one part only.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace evc {

class Celebration;
class LoadingScreen;
class SoundManager;
class TutorialManager;
class toolTargetScript;

class DogHouseManager : public eng::Component, public NudgeSource {
 public:
  // Set in the scene and never written here: the way back, the restart button, the hint
  // controller, parts and blueprint, palette, brush, the painting things, the sound player.
  eng::Ref<LoadingScreen> loadingCanvas;
  // Kept for the scene files that set them; the placed parts are counted in
  // numberOfToolsInserted.
  int32_t numberOfConstructionItem = 0;
  int32_t itemCounter = 0;
  /// Shown with the paints; what it does is the scene's (it starts the house again).
  eng::Ref<eng::GameObject> restartbutton;
  /// Pointer screen positions at the last counted paint stroke and now.
  eng::Vec3 fp;
  eng::Vec3 lp;
  // Kept with the scene format's fields but read by nothing: what is carried, and the
  // paints' slide, live in the fields further down and in the tween.
  int32_t phase = 0;
  eng::Ref<eng::GameObject> objectTaken;
  int32_t handItem = 0;
  bool getPaintingItems = false;
  eng::Ref<eng::GameObject> paintingItems;
  eng::Vec3 paintingItemsStartPos;
  eng::Vec3 paintingItemsLastPos;
  float lerpTimer = 0;
  /// Least pointer travel, in screen pixels, between two counted strokes: none.
  float moveThreshold = 0;
  float paintCounter = 0;
  /// Paint strokes counted so far.
  float paintCount = 0;
  eng::Ref<TutorialManager> tutorialManager;
  /// The eight parts, and the blueprint piece of each: bluePrints[i] belongs to parts[i].
  std::vector<eng::Ref<eng::GameObject>> parts;
  std::vector<eng::Ref<eng::GameObject>> bluePrints;
  bool objectOnMove = false;
  bool objectOnReset = false;
  /// The object in hand is the brush: while held it paints.
  bool brushPickedUp = false;
  /// Presses are ignored while the painting things slide in.
  bool disableInput = false;
  /// Where the object in hand was picked up: where it glides back to.
  eng::Vec3 objectStartPoint;
  eng::Ref<eng::GameObject> currentObject;
  /// The palette (its PaletteObject mixes what is poured on it).
  eng::Ref<eng::GameObject> colorPalet;
  /// Not read: the brush in hand is known by its BrushObject.
  eng::Ref<eng::GameObject> brush;
  /// The painting things together; out of reach until the house is built.
  eng::Ref<eng::GameObject> colorEqu;
  /// Parts in place so far.
  int numberOfToolsInserted = 0;
  eng::Ref<SoundManager> soundManager;
  /// The praise when the house stands, and when every part has taken paint.
  eng::Ref<Celebration> builtCelebration;
  eng::Ref<Celebration> paintedCelebration;

  /// The house is built when this many parts are in place.
  static constexpr int kPartsInHouse = 8;
  static constexpr float kCheckSeconds = 4;
  /// Where the painting things come to rest, and how fast they come.
  static constexpr eng::Vec3 kEquipmentPlace{3.7f, -2.5f, 0};
  static constexpr float kEquipmentSpeed = 10;
  static constexpr float kReturnSpeed = 10;
  /// A right drop moves the part onto its place in 2 s and turns it there in 1 s.
  static constexpr float kPlaceSeconds = 2;
  static constexpr float kTurnSeconds = 1;
  /// The built house is praised this long after its last part was let go.
  static constexpr float kPraiseSeconds = 1;
  /// Every colour change of the paints takes a second.
  static constexpr float kPaintFadeSeconds = 1;
  /// A pot let go nearer than this to its pouring spot pours on the palette.
  static constexpr float kPourReach = 3;
  static constexpr int kSnapSound = 1;
  /// A part or a pot let go in the wrong place: a soft sound with its glide home.
  static constexpr int kOopsSound = 2;
  static constexpr int kBuildHint = 0, kPaintHint = 1;
  /// "lastgame" on the way back: the menu reopens the father's panel.
  static constexpr int kLastGame = 6;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  /// The back button.
  void BackToMenu();
  /// Makes the parts pickable and paintable, and the blueprint deaf to the finger.
  void ActivateColliders();
  /// End of the paints' slide: the child's hand is free again.
  void Res();

  /// Building: the first part not in place, onto its piece (words 0). Painting: a pot onto
  /// the empty palette, the brush into the palette's paint, the dipped brush onto a part
  /// of another colour (words 1). None while something is in hand or gliding in.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override;

  static void Describe(eng::TypeInfo<DogHouseManager>& t);

 private:
  void RayCheck();
  void PickUp(eng::GameObject* hit);
  void Release();
  /// A part (or a pot let go far from the palette) let go: onto its place if it is over
  /// its own blueprint piece, else home.
  void PlaceOrReturn(eng::GameObject& held, const toolTargetScript& target);
  void Pour(eng::GameObject& pot);
  void Paint();
  void ReturnHome();
  /// End of a glide home.
  void ActivateColliderOfCurrentObject();
  /// Started for every part put in place: the house is done once eight are.
  eng::Routine Check();
  void CheckScene();
  void PlaySound(int id);
  /// The praise, once the part that finished the house has (all but) settled.
  eng::Routine CelebrateBuilt();
  /// Notes a part that took paint; the praise once every part has, after the last fade.
  void NotePainted(const eng::GameObject& part);
  eng::Routine CelebratePainted();

  /// Which parts have taken paint (by index in `parts`), and whether that was praised.
  std::vector<bool> painted_;
  bool paintPraised_ = false;
};

}  // namespace evc
