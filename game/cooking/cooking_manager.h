// CookingManager: the controller of the kitchen. The child picks a dish on the recipe
// chooser (desserts or main dishes); the chooser slides away, the ingredient list
// slides in and the dish's ingredients are laid out in their slots. The child pours
// them into the bowl one by one in the order of the list (each ticked off, and back
// to its slot or used up), stirs the bowl with the mixer until 13 stirs have counted,
// carries the bowl to the oven or the stove that slides in, and watches the 20 s clock
// until the dish is served and the chooser comes back with the dish marked done. The
// egg dish has its own turn: one ingredient into the bowl, the mixing, two into the
// pan, then the bowl into the pan.
//
// Everything the child touches carries a TypeScript marker: the mixer 105, the
// ingredients 110 to 129 (child k of `ingredientsGameObjects` is 110 + k), the bowl 150
// and the part of each cooker that takes the bowl 180. `currentObjectType` is the
// marker the game expects next; touching another marked object plays sound 9 and
// shakes the expected one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_info.h"
#include "game/cooking/recepi_ingredients.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

namespace evc {

class Celebration;
class LoadingScreen;
class OtherSounds;

class CookingManager : public eng::Component {
 public:
  // --- set in the scene: the chooser and the ingredient list ---
  eng::Ref<eng::GameObject> mainPanel;
  eng::Ref<eng::GameObject> ingredientsPanel;
  eng::Ref<eng::GameObject> mainPanelStartPos;
  eng::Ref<eng::GameObject> mainPanelOffPos;
  /// Where the ingredient list rests out of the way while the chooser is shown.
  eng::Ref<eng::GameObject> malzemelerPanelStartPos;
  eng::Ref<eng::GameObject> tatlılar;
  eng::Ref<eng::GameObject> yemekler;
  eng::Ref<eng::Image> tatlılarButton;
  eng::Ref<eng::Image> yemeklerButton;
  eng::Ref<eng::Image> selectedImage;
  eng::Ref<eng::Image> defImage;
  /// One entry per dish: child 0 the done mark, child 1 the dish's button.
  std::vector<eng::Ref<eng::GameObject>> recepiButtonList;
  /// One line per ingredient of the dish; child 0 of each is its tick.
  std::vector<eng::Ref<eng::Text>> ingredientTexts;
  std::vector<RecepiIngredients> recepis;

  // --- set in the scene: the counter ---
  eng::Ref<eng::GameObject> ingredientsGameObjects;
  std::vector<eng::Ref<eng::GameObject>> ingredientsPositions;
  eng::Ref<eng::GameObject> objectStartPosition;
  eng::Ref<eng::GameObject> mainLerpPosition;
  eng::Ref<eng::GameObject> bottleLerpPosition;
  eng::Ref<eng::GameObject> bottleLerpPosition2;
  eng::Ref<eng::GameObject> dessertPlate;
  eng::Ref<eng::Animator> bowlAnimator;
  eng::Ref<eng::GameObject> mixer;
  eng::Ref<eng::GameObject> owen;
  eng::Ref<eng::GameObject> stove;
  eng::Ref<eng::GameObject> cookerPos;
  // The finished dishes and the two pans.
  eng::Ref<eng::GameObject> cikoKek;
  eng::Ref<eng::GameObject> waffle;
  eng::Ref<eng::GameObject> elmaliKek;
  eng::Ref<eng::GameObject> krep;
  eng::Ref<eng::GameObject> krepTava;
  eng::Ref<eng::GameObject> yumurtaTava;
  eng::Ref<eng::GameObject> sutlac;
  eng::Ref<eng::GameObject> corba;
  eng::Ref<eng::GameObject> pilav;
  // The containers whose pictures are put back at the start of every dish.
  eng::Ref<eng::GameObject> tereyag;
  eng::Ref<eng::GameObject> yumurta;
  eng::Ref<eng::GameObject> mercimek;
  eng::Ref<eng::GameObject> bulgur;
  eng::Ref<eng::GameObject> pure;
  eng::Ref<eng::GameObject> sehriye;
  eng::Ref<eng::GameObject> pirinc;
  eng::Ref<eng::GameObject> un;
  // The clock, the sounds and the way out.
  eng::Ref<eng::Text> saatText;
  eng::Ref<eng::Image> saatArka;
  eng::Ref<eng::GameObject> soundManager;
  eng::Ref<OtherSounds> otherSounds;
  eng::Ref<LoadingScreen> loadingCanvas;
  /// The praise of a served dish, and the bigger one when all eight are done.
  eng::Ref<Celebration> servedCelebration;
  eng::Ref<Celebration> allDoneCelebration;
  /// While set no pick takes place (the scene leaves it false).
  bool resetObjectPosition = false;

  // --- the kitchen's own state ---
  int32_t currentRecepi = -1;
  std::string recepiName;
  int32_t currentObjectType = 0;
  int32_t currentIngredientIndex = 0;
  eng::Ref<eng::GameObject> currentObject;
  eng::Ref<eng::GameObject> cooker;
  bool objectOnMove = false;
  bool objectOnReset = false;
  bool mixtureCompleted = false;
  bool blendMixture = false;
  bool blenderPickedUp = false;
  bool dragMixture = false;
  bool sfxFlag = true;
  int32_t mixCounter = 0;
  bool isCooking = false;
  /// Pointer screen positions at the last counted stir and now; never reset, so a
  /// later dish measures its first stir from the last one of the dish before.
  eng::Vec3 fp;
  eng::Vec3 lp;
  bool startTimer = false;
  float timer = 0;

  // Sounds of the SoundManager.
  static constexpr int kShakerSound = 0, kEggSound = 1, kGrainSound = 2, kLiquidSound = 3,
                       kCookingSound = 4, kServedSound = 5, kWhiskSound = 6, kMixerSound = 7,
                       kWrongSound = 9;
  /// OtherSounds: the pan starts on the stove.
  static constexpr int kPanSound = 1;
  /// Pointer travel in screen units between two counted stirs, and what each adds.
  static constexpr float kStirDistance = 1.5f;
  static constexpr int32_t kStirStep = 4;
  static constexpr int32_t kMixDone = 50;
  static constexpr float kCookingSeconds = 20;
  static constexpr float kPourSpeed = 20;
  static constexpr float kReturnSpeed = 100;
  static constexpr float kPourTilt = 72;
  static constexpr float kTurnSeconds = 2;
  static constexpr float kAnimationSeconds = 1;
  static constexpr float kCookerSeconds = 2;
  static constexpr float kServeSeconds = 2;
  static constexpr float kChooserBackSeconds = 4;
  static constexpr float kChooserOffSeconds = 8;
  static constexpr float kListInSeconds = 6;
  /// The bowl's spot on the counter, where a served dish comes to the front.
  static constexpr eng::Vec3 kBowlHome{2.29f, -5.34f, 0};
  /// Dishes wait below the view, the cookers left of it.
  static constexpr eng::Vec3 kDishesAway{0, -14, 0};
  static constexpr eng::Vec3 kCookersAway{-30, 0, 0};
  /// "lastgame" on the way back: before any dish the menu; after one the kitchen again.
  static constexpr int kLastGameMenu = 1;
  static constexpr int kLastGameAgain = 3;
  /// The egg dish's pan pictures: the first pan ingredient, the second, cooking, done.
  static constexpr int kPanFirst = 8, kPanSecond = 9, kPanCooking = 10, kPanDone = 11;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // --- bound in the scene ---
  void CookFood(int recepiIndex);
  void ShowDesserts();
  void ShowMain();
  void BackToMenu();

  // --- the dish ---
  void ClearRecepiTexts();
  void WriteRecepi();
  void ActivateIngredients(int recepiIndex);
  void SetIngredient(int ingredientIndex, int positionIndex);
  void FinalizeIgredient();
  void UpdateIngredientAndBowl();
  void ResetIngredientPosition();
  void ActivateColliderOfCurrentObject();
  void Shake();
  void SFXCheck();
  void CheckMixture();
  void CookingPhase();
  void FinalPhase();
  void MealCompletedUpdate();

  /// The recipe under way, or nullptr before the first dish.
  const std::vector<int32_t>* CurrentList() const;

  static void Describe(eng::TypeInfo<CookingManager>& t);

 private:
  void RayCheck();
  void Press();
  void Release();
  void MixStep();
  void PourIntoBowl();
  void PourIntoPan();
  void PlaceMixtureOnCooker();
  void SendHome();
  bool CarriesIngredient() const;
  void CookingClock();
  eng::Routine PlayIngredientAnimation();
  eng::Routine PlayIngredientAnimationFromChildObject();
  eng::Routine BowlIntoPan(const char* controller);
  /// The bowl (or `target`) shows stage `stage` of the dish under way.
  void SetStage(eng::GameObject* target, int stage);
  void SetSprite(eng::GameObject* target, const std::string& name);
  void PlaySound(int id);
  void StopSound();
  void SetLooping(bool loop);
  void LogFault(const std::string& what);
  void CheckRecipes();
  /// The praise of the dish just served: the big one once every dish of the visit is done.
  void Celebrate();
};

}  // namespace evc
