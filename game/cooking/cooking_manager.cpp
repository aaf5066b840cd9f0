/*
 * Takes one dish from the chooser to the table: CookFood lays out the bowl and ingredients, the
 * finger pours, stirs and carries the bowl to the cooker, and a clock then serves the dish and
 * brings the chooser back. currentObjectType holds the type the finger may take next; Press checks
 * it, and each finished step moves it on. Touches are read once a frame in Update, while
 * objectOnMove and objectOnReset say whether something is carried or gliding home. Pours go on
 * after the frame that began them: a tween calls FinalizeIgredient by name, which may start a
 * timed routine. CookFood must set currentRecepi and recepiName first, because the recipe and the
 * stage pictures are looked up through them. The egg dish leaves the common path: one ingredient
 * goes into the bowl, and two go straight into the pan after the mixing.
 */
#include "game/cooking/cooking_manager.h"

#include <algorithm>
#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/chore/celebration.h"
#include "game/chore/chore.h"
#include "game/chore/type_script.h"
#include "game/cooking/cooking_assets.h"
#include "game/cooking/ingredient_table.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/sound/other_sounds.h"
#include "game/sound/sound_manager.h"

namespace evc {

using namespace cooking;

namespace {

// The pour tweens call the method by this text, so it must stay the same, odd spelling included,
// as the name registered in Describe.
constexpr char kFinalizeIgredient[] = "FinalizeIgredient";
constexpr char kPlayTrigger[] = "play";
constexpr char kOvenLook[] = "mikro/1";
constexpr char kButterUsed[] = "tereyag";
constexpr char kButterFresh[] = "tereyag2";
constexpr char kCrepePanEmpty[] = "krep_1";
constexpr char kCrepeController[] = "krep";
constexpr char kEggController[] = "yumurta";

// Null both for no object and for one without a TypeScript; Press ignores either, while Release
// tells them apart.
const TypeScript* MarkerOf(const eng::GameObject* o) {
  return o ? o->GetComponent<TypeScript>() : nullptr;
}

eng::Vec3 PointerScreen(const eng::Engine& engine) {
  eng::Vec2 p = engine.input.PointerPosition();
  return {p.x, p.y, 0};
}

void Place(eng::GameObject* o, eng::Vec3 at) {
  if (o) o->SetPosition(at);
}

// A reference left empty in the scene gives a default position instead of a crash, so a wrong
// landing place can point to an unset field.
eng::Vec3 PositionOf(const eng::GameObject* o) { return o ? o->position() : eng::Vec3{}; }

// Child 0 marks where something stands on a cooker or pan; an object without children uses its own
// position.
eng::Vec3 SpotOf(const eng::GameObject* o) {
  eng::GameObject* spot = o ? o->GetChild(0) : nullptr;
  return spot ? spot->position() : PositionOf(o);
}

void EnableAnimator(eng::GameObject* o, bool on) {
  if (!o) return;
  if (auto* animator = o->GetComponent<eng::Animator>()) animator->SetEnabled(on);
}

}  // namespace

// Methods reached by name, such as the end of a pour, must be listed here as well as declared.
void CookingManager::Describe(eng::TypeInfo<CookingManager>& t) {
  t.Field("mainPanel", &CookingManager::mainPanel)
      .Field("ingredientsPanel", &CookingManager::ingredientsPanel)
      .Field("mainPanelStartPos", &CookingManager::mainPanelStartPos)
      .Field("mainPanelOffPos", &CookingManager::mainPanelOffPos)
      .Field("malzemelerPanelStartPos", &CookingManager::malzemelerPanelStartPos)
      .Field("tatlılar", &CookingManager::tatlılar)
      .Field("yemekler", &CookingManager::yemekler)
      .Field("tatlılarButton", &CookingManager::tatlılarButton)
      .Field("yemeklerButton", &CookingManager::yemeklerButton)
      .Field("selectedImage", &CookingManager::selectedImage)
      .Field("defImage", &CookingManager::defImage)
      .Field("recepiButtonList", &CookingManager::recepiButtonList)
      .Field("ingredientTexts", &CookingManager::ingredientTexts)
      .Field("recepis", &CookingManager::recepis)
      .Field("ingredientsGameObjects", &CookingManager::ingredientsGameObjects)
      .Field("ingredientsPositions", &CookingManager::ingredientsPositions)
      .Field("objectStartPosition", &CookingManager::objectStartPosition)
      .Field("mainLerpPosition", &CookingManager::mainLerpPosition)
      .Field("bottleLerpPosition", &CookingManager::bottleLerpPosition)
      .Field("bottleLerpPosition2", &CookingManager::bottleLerpPosition2)
      .Field("dessertPlate", &CookingManager::dessertPlate)
      .Field("bowlAnimator", &CookingManager::bowlAnimator)
      .Field("mixer", &CookingManager::mixer)
      .Field("owen", &CookingManager::owen)
      .Field("stove", &CookingManager::stove)
      .Field("cookerPos", &CookingManager::cookerPos)
      .Field("cikoKek", &CookingManager::cikoKek)
      .Field("waffle", &CookingManager::waffle)
      .Field("elmaliKek", &CookingManager::elmaliKek)
      .Field("krep", &CookingManager::krep)
      .Field("krepTava", &CookingManager::krepTava)
      .Field("yumurtaTava", &CookingManager::yumurtaTava)
      .Field("sutlac", &CookingManager::sutlac)
      .Field("corba", &CookingManager::corba)
      .Field("pilav", &CookingManager::pilav)
      .Field("tereyag", &CookingManager::tereyag)
      .Field("yumurta", &CookingManager::yumurta)
      .Field("mercimek", &CookingManager::mercimek)
      .Field("bulgur", &CookingManager::bulgur)
      .Field("pure", &CookingManager::pure)
      .Field("sehriye", &CookingManager::sehriye)
      .Field("pirinc", &CookingManager::pirinc)
      .Field("un", &CookingManager::un)
      .Field("saatText", &CookingManager::saatText)
      .Field("saatArka", &CookingManager::saatArka)
      .Field("soundManager", &CookingManager::soundManager)
      .Field("otherSounds", &CookingManager::otherSounds)
      .Field("loadingCanvas", &CookingManager::loadingCanvas)
      .Field("servedCelebration", &CookingManager::servedCelebration)
      .Field("allDoneCelebration", &CookingManager::allDoneCelebration)
      .Field("resetObjectPosition", &CookingManager::resetObjectPosition)
      .Method("CookFood", &CookingManager::CookFood)
      .Method("ShowDesserts", &CookingManager::ShowDesserts)
      .Method("ShowMain", &CookingManager::ShowMain)
      .Method("BackToMenu", &CookingManager::BackToMenu)
      .Method("ClearRecepiTexts", &CookingManager::ClearRecepiTexts)
      .Method("WriteRecepi", &CookingManager::WriteRecepi)
      .Method("FinalizeIgredient", &CookingManager::FinalizeIgredient)
      .Method("UpdateIngredientAndBowl", &CookingManager::UpdateIngredientAndBowl)
      .Method("ResetIngredientPosition", &CookingManager::ResetIngredientPosition)
      .Method("ActivateColliderOfCurrentObject", &CookingManager::ActivateColliderOfCurrentObject)
      .Method("Shake", &CookingManager::Shake);
}

// --- the scene's life ------------------------------------------------------------------

void CookingManager::Start() {
  ClearRecepiTexts();
  CheckRecipes();
}

// Only reports: no recipe is changed or dropped here, so the code that uses the lists keeps its
// own bounds checks.
void CookingManager::CheckRecipes() {
  // Faults of the recipe data are told once, when the kitchen opens; the dishes that
  // have them still start, and nothing is written past a list.
  if (recepis.size() < static_cast<size_t>(kDishCount))
    LogFault("the scene has " + std::to_string(recepis.size()) + " recipes for " +
             std::to_string(kDishCount) + " dishes");
  // Recipes past kDishCount are not looked at.
  for (size_t i = 0; i < recepis.size() && i < static_cast<size_t>(kDishCount); ++i) {
    const auto& list = recepis[i].ingredientsList;
    const std::string dish =
        std::string("dish ") + std::to_string(i) + " '" + DishName(static_cast<int>(i)) + "'";
    for (int32_t id : list)
      if (!IsIngredient(id))
        LogFault(dish + " has ingredient id " + std::to_string(id) + ", outside 110 to 129");
    // WriteRecepi leaves out the surplus names, and UpdateIngredientAndBowl sets no tick for them,
    // but the ingredients still count towards the dish.
    if (list.size() > ingredientTexts.size())
      LogFault(dish + " has " + std::to_string(list.size()) + " ingredients for " +
               std::to_string(ingredientTexts.size()) + " lines of the list");
    // SetIngredient leaves an ingredient without a slot out of the kitchen.
    if (list.size() > ingredientsPositions.size())
      LogFault(dish + " has " + std::to_string(list.size()) + " ingredients for " +
               std::to_string(ingredientsPositions.size()) + " slots");
    if (list.empty()) LogFault(dish + " has no ingredients");
    // The egg dish's flow knows its length: one ingredient into the bowl, then two into
    // the pan with the sausage always expected last.
    if (static_cast<int>(i) == kYumurtaDish) {
      // The size is tested first because the next branch reads list[2].
      if (list.size() != 3) {
        LogFault(dish + " has " + std::to_string(list.size()) +
                 " ingredients: the egg dish takes three, the last two into the pan");
      } else if (list[2] != kSucuk) {
        LogFault(dish + " has ingredient id " + std::to_string(list[2]) +
                 " third: the egg dish always takes SUCUK (125) there");
      }
    }
  }
}

void CookingManager::Update() {
  // Touch comes before carrying: an object picked up in this frame follows the pointer at once,
  // and one let go in this frame is not dragged once more against its new tween.
  RayCheck();
  if (objectOnMove && currentObject) chore::CarryToPointer(*currentObject);
  CookingClock();
}

// The flag is ignored, so the reset runs whichever value is passed.
void CookingManager::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

// --- the chooser -----------------------------------------------------------------------

void CookingManager::ShowDesserts() {
  // The tab looks are copied from two scene images, selectedImage and defImage. ShowDesserts and
  // ShowMain both set the two tabs and the two panels, so either can be called again or in any
  // order.
  if (tatlılarButton && selectedImage) tatlılarButton->sprite = selectedImage->sprite;
  if (yemeklerButton && defImage) yemeklerButton->sprite = defImage->sprite;
  if (tatlılar) tatlılar->SetActive(true);
  if (yemekler) yemekler->SetActive(false);
}

void CookingManager::ShowMain() {
  if (yemeklerButton && selectedImage) yemeklerButton->sprite = selectedImage->sprite;
  if (tatlılarButton && defImage) tatlılarButton->sprite = defImage->sprite;
  if (tatlılar) tatlılar->SetActive(false);
  if (yemekler) yemekler->SetActive(true);
}

// Child 0 of a line is its tick, set by UpdateIngredientAndBowl.
void CookingManager::ClearRecepiTexts() {
  for (auto& line : ingredientTexts) {
    if (!line) continue;
    line->text.clear();
    if (eng::GameObject* tick = line->gameObject().GetChild(0)) tick->SetActive(false);
  }
}

// Writes only as many lines as the dish has, so ClearRecepiTexts must run first: after a dish of
// six, a dish of four would otherwise keep the old fifth and sixth lines.
void CookingManager::WriteRecepi() {
  const std::vector<int32_t>* list = CurrentList();
  if (!list) return;
  const size_t lines = std::min(list->size(), ingredientTexts.size());
  for (size_t i = 0; i < lines; ++i)
    if (ingredientTexts[i]) ingredientTexts[i]->text = IngredientText((*list)[i]);
}

// Null until a valid dish is chosen. The pointer leads into recepis, so it must not be kept across
// a change of that list.
const std::vector<int32_t>* CookingManager::CurrentList() const {
  if (currentRecepi < 0 || static_cast<size_t>(currentRecepi) >= recepis.size()) return nullptr;
  return &recepis[static_cast<size_t>(currentRecepi)].ingredientsList;
}

// --- starting a dish -------------------------------------------------------------------

void CookingManager::CookFood(int recepiIndex) {
  // Refused before any state changes, so a wrong button index leaves the kitchen as it was.
  if (!IsDish(recepiIndex) || static_cast<size_t>(recepiIndex) >= recepis.size()) {
    LogFault("no dish " + std::to_string(recepiIndex) + " to cook");
    return;
  }
  // From here BackToMenu reloads the kitchen instead of leaving for the menu, and CookingHints
  // starts to speak.
  isCooking = true;
  eng::Tweens& tweens = scene().tweens();
  // A glide of the bowl still running would pull it away from kBowlHome, where it is put below.
  if (dessertPlate) tweens.Kill(*dessertPlate);
  if (saatText) saatText->text.clear();
  if (saatArka) saatArka->SetFillAmount(0);
  mixCounter = 0;
  if (mainPanel && mainPanelOffPos)
    tweens.MoveTo(*mainPanel, mainPanelOffPos->position(), kChooserOffSeconds);
  if (ingredientsPanel && mainPanelStartPos)
    tweens.MoveTo(*ingredientsPanel, mainPanelStartPos->position(), kListInSeconds);
  ClearRecepiTexts();
  blenderPickedUp = false;
  mixtureCompleted = false;
  // BowlIntoPan may have left this animator on; it is switched off so that it does not play over
  // the stage pictures.
  if (bowlAnimator) bowlAnimator->SetEnabled(false);
  if (dessertPlate) {
    chore::SetBoxCollider(*dessertPlate, true);
    chore::SetSortingOrder(*dessertPlate, chore::kRestingSortingOrder);
    dessertPlate->SetActive(true);
    dessertPlate->SetPosition(kBowlHome);
  }
  for (auto* dish :
       {&cikoKek, &waffle, &elmaliKek, &krep, &krepTava, &yumurtaTava, &sutlac, &corba, &pilav})
    Place(dish->get(), kDishesAway);
  // Both cookers go, since the dish before may have used the other one; CheckMixture slides the
  // right one in after the mixing.
  Place(stove.get(), kCookersAway);
  Place(owen.get(), kCookersAway);
  currentIngredientIndex = 0;

  // The dish before may share ingredients with this one: all of its go, and this
  // dish's come back in their new slots.
  if (const std::vector<int32_t>* before = CurrentList(); before && ingredientsGameObjects) {
    // Must run before currentRecepi changes below, because CurrentList still gives the dish
    // before. Ids outside the ingredient range have no object and are passed over.
    for (int32_t id : *before) {
      if (!IsIngredient(id)) continue;
      if (eng::GameObject* o =
              ingredientsGameObjects->GetChild(static_cast<size_t>(id - kFirstIngredient)))
        o->SetActive(false);
    }
  }
  currentRecepi = recepiIndex;
  WriteRecepi();
  // SetStage builds its picture paths from this name, so it must be set before the bowl gets stage
  // 0.
  recepiName = DishName(recepiIndex);
  // The containers go back to full after the dish is named, so that a missing picture is
  // logged against the dish starting.
  SetSprite(tereyag.get(), kButterFresh);
  SetSprite(yumurta.get(), "Kaplar/yumurta");
  SetSprite(mercimek.get(), "Kaplar/mercimek");
  SetSprite(bulgur.get(), "Kaplar/bulgur");
  SetSprite(pure.get(), "Kaplar/pure");
  SetSprite(sehriye.get(), "Kaplar/arp");
  SetSprite(pirinc.get(), "Kaplar/pirinc");
  SetSprite(un.get(), "Kaplar/un");
  // The choice made here decides which cooker CheckMixture slides in; CookingHints also compares
  // cooker with owen to choose between the oven and the stove hint.
  if (recepiIndex <= kLastDessert) {
    cooker = owen;
    // PlaceMixtureOnCooker switches this animator on, so it goes off before the resting picture is
    // put back.
    EnableAnimator(owen.get(), false);
    SetSprite(owen.get(), kOvenLook);
  } else {
    cooker = stove;
  }
  SetStage(dessertPlate.get(), 0);
  ActivateIngredients(recepiIndex);
  // Cannot be null here: the index was checked against recepis at the top and is now
  // currentRecepi.
  const std::vector<int32_t>& list = *CurrentList();
  // The recipe's order is the order of pouring, whatever slots the ingredients got. An empty
  // recipe expects nothing.
  currentObjectType = list.empty() ? kNothingExpected : list.front();
}

void CookingManager::ActivateIngredients(int recepiIndex) {
  if (!IsDish(recepiIndex) || static_cast<size_t>(recepiIndex) >= recepis.size()) return;
  // A copy, because ids are struck off as they are placed; the recipe itself must keep its order
  // for pouring.
  std::vector<int32_t> rest = recepis[static_cast<size_t>(recepiIndex)].ingredientsList;
  // Strikes off the first match only, so an id listed twice stays in rest once more.
  auto takeOut = [&rest](int32_t id) {
    auto at = std::find(rest.begin(), rest.end(), id);
    if (at == rest.end()) return false;
    rest.erase(at);
    return true;
  };
  int slot = 0;
  // Oil and milk, the two big bottles, always stand first.
  if (takeOut(kSiviYag)) SetIngredient(kSiviYag - kFirstIngredient, slot++);
  if (takeOut(kSut)) SetIngredient(kSut - kFirstIngredient, slot++);
  // Fixed before the loop, because rest gets shorter on each pass.
  const int n = static_cast<int>(rest.size());
  // The others take the slots after the bottles in random order. With milk and three more, milk
  // gets slot 0, slot becomes 1, n is 3 and the three share slots 1 to 3. An ordinary ingredient
  // listed twice has one object, which ends in the later of its two slots.
  for (int i = 0; i < n; ++i) {
    const int32_t id =
        rest[static_cast<size_t>(engine().random.Range(0, static_cast<int>(rest.size())))];
    takeOut(id);
    // A second bottle of oil or milk, or an id that is no ingredient, still takes up
    // its slot.
    if (IsIngredient(id) && id != kSut && id != kSiviYag)
      SetIngredient(id - kFirstIngredient, slot + i);
  }
}

void CookingManager::SetIngredient(int ingredientIndex, int positionIndex) {
  if (!ingredientsGameObjects) return;
  eng::GameObject* o = ingredientsGameObjects->GetChild(static_cast<size_t>(ingredientIndex));
  if (!o) {
    LogFault("no ingredient object " + std::to_string(kFirstIngredient + ingredientIndex));
    return;
  }
  if (positionIndex < 0 || static_cast<size_t>(positionIndex) >= ingredientsPositions.size() ||
      !ingredientsPositions[static_cast<size_t>(positionIndex)]) {
    LogFault("dish " + std::to_string(currentRecepi) + " '" + recepiName + "': no slot " +
             std::to_string(positionIndex) + " for ingredient " +
             std::to_string(kFirstIngredient + ingredientIndex));
    return;
  }
  // Leaves currentObject on the ingredient placed last; Press replaces it before anything is
  // carried.
  currentObject = o;
  o->SetPosition(ingredientsPositions[static_cast<size_t>(positionIndex)]->position());
  chore::SetBoxCollider(*o, true);
  // A glide left over from the dish before would carry the ingredient out of its new slot.
  scene().tweens().Kill(*o);
  o->SetActive(true);
}

// --- the finger --------------------------------------------------------------------------

void CookingManager::RayCheck() {
  const eng::Input& input = engine().input;
  // At most one of the three steps runs in a frame, and none while an object glides home. The held
  // step needs blendMixture as well, so carrying an ingredient or the bowl does nothing here.
  if (input.PointerPressed() && !objectOnMove && !objectOnReset) {
    Press();
  } else if (input.PointerHeld() && objectOnMove && !objectOnReset) {
    if (blendMixture) MixStep();
  } else if (input.PointerReleased() && objectOnMove && !objectOnReset) {
    Release();
  }
}

void CookingManager::Press() {
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  const TypeScript* marker = MarkerOf(hit);
  if (!marker) return;
  // A wrong choice costs nothing: it gives a sound and a shake of the object that is expected, and
  // the dish's state stays as it is.
  if (marker->type != currentObjectType) {
    PlaySound(kWrongSound);
    Shake();
    return;
  }
  // Tested after the type, so while this is set a wrong choice still gets its sound and shake but
  // nothing can be picked up.
  if (resetObjectPosition) return;
  currentObject = hit;
  chore::PickUp(*hit);
  // Remembers the home of the object in hand: SendHome and ResetIngredientPosition read this
  // marker when they start the glide back.
  if (objectStartPosition) objectStartPosition->SetPosition(hit->position());
  objectOnMove = true;
  // These two flags tell later steps what is in hand: dragMixture lets Release put the bowl on the
  // cooker, and blenderPickedUp lets MixStep count strokes.
  if (marker->type == kBowlType) {
    dragMixture = true;
  } else if (marker->type == kMixerType && blendMixture) {
    blenderPickedUp = true;
  }
}

void CookingManager::Release() {
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  const TypeScript* marker = MarkerOf(hit);
  // Let go over something that is no part of the game: still in hand, it follows the
  // next touch.
  const bool overUnmarked = hit && !marker;
  if (!overUnmarked) {
    // Over empty background hit is null, so the object counts as let go over nothing, matches no
    // drop place and goes home.
    const int32_t type = marker ? marker->type : kNothingExpected;
    if (type == kCookerType && dragMixture) {
      PlaceMixtureOnCooker();
    } else if (type == kCookerType && currentRecepi == kYumurtaDish && CarriesIngredient()) {
      PourIntoPan();
    } else if (type == kBowlType && !mixtureCompleted) {
      PourIntoBowl();
    } else {
      SendHome();
    }
  }
  // Tests the expected type, not the object in hand. Once the mixing is done CheckMixture has
  // moved the type on, so the mixer is then handled by the branches above. Before that it goes
  // home even from over an unmarked object, unlike an ingredient.
  if (currentObjectType == kMixerType) {
    // The mixer let go before the mixing is done: its sound stops, it goes home, and
    // the count stays for when it is picked up again.
    sfxFlag = true;
    SetLooping(false);
    StopSound();
    blenderPickedUp = false;
    SendHome();
  }
}

bool CookingManager::CarriesIngredient() const {
  // Only an ingredient goes into the pan: the mixer, let go over the stove as it slides
  // in, would otherwise be counted in as the pan's first ingredient.
  const TypeScript* carried = MarkerOf(currentObject.get());
  return carried && IsIngredient(carried->type);
}

// Sets both flags together: the object stops following the pointer, and RayCheck takes no touch
// until ActivateColliderOfCurrentObject clears objectOnReset.
void CookingManager::SendHome() {
  objectOnMove = false;
  objectOnReset = true;
  if (currentObject)
    chore::GlideHomeAtSpeed(*this, *currentObject, PositionOf(objectStartPosition.get()),
                            kReturnSpeed);
}

void CookingManager::PourIntoBowl() {
  engine().log.Info("1");
  // Update must stop carrying the object, or the pointer and the tween would both move it.
  objectOnMove = false;
  if (!currentObject) return;
  eng::Tweens& tweens = scene().tweens();
  eng::Vec3 to = PositionOf(mainLerpPosition.get());
  // A container that tilts is poured from one of the two bottle positions; one that stays upright
  // goes to mainLerpPosition. ResetIngredientPosition takes the tilt off again.
  if (TiltsWhenPoured(currentObjectType)) {
    tweens.RotateTo(*currentObject, {0, 0, kPourTilt}, kTurnSeconds);
    to = PourTargetOf(currentObjectType) == PourTarget::Bottle2
             ? PositionOf(bottleLerpPosition2.get())
             : PositionOf(bottleLerpPosition.get());
  }
  tweens.MoveTo(*currentObject, to, kTurnSeconds)
      .Speed(kPourSpeed)
      .Linear()
      .OnComplete(gameObject(), kFinalizeIgredient);
}

// Like PourIntoBowl but without a tilt, and with the pan's spot as the target; both end in
// FinalizeIgredient.
void CookingManager::PourIntoPan() {
  objectOnMove = false;
  if (!currentObject) return;
  scene()
      .tweens()
      .MoveTo(*currentObject, SpotOf(yumurtaTava.get()), kTurnSeconds)
      .Speed(kReturnSpeed)
      .Linear()
      .OnComplete(gameObject(), kFinalizeIgredient);
}

// --- pouring -----------------------------------------------------------------------------

void CookingManager::FinalizeIgredient() {
  if (!currentObject) return;
  // Chooses how the pour looks: an Animator on the object itself, else exactly one child as the
  // stream, else no animation and the pour counts at once. An ingredient with two or more children
  // and no Animator takes the last way.
  if (currentObject->GetComponent<eng::Animator>()) {
    StartRoutine(PlayIngredientAnimation());
  } else if (currentObject->childCount() == 1) {
    StartRoutine(PlayIngredientAnimationFromChildObject());
  } else {
    UpdateIngredientAndBowl();
    ResetIngredientPosition();
  }
}

eng::Routine CookingManager::PlayIngredientAnimation() {
  if (auto* animator = currentObject ? currentObject->GetComponent<eng::Animator>() : nullptr) {
    animator->SetEnabled(true);
    animator->SetTrigger(kPlayTrigger);
  }
  // Must be read before the wait ends, because UpdateIngredientAndBowl moves currentObjectType on
  // to the next step. A negative number means no sound.
  if (int sound = SoundOfOwnAnimation(currentObjectType); sound >= 0) PlaySound(sound);
  co_await eng::WaitSeconds(kAnimationSeconds);
  // Before the glide home, because this step may hide a used-up container, and
  // ResetIngredientPosition leaves hidden objects where they are.
  UpdateIngredientAndBowl();
  EnableAnimator(currentObject.get(), false);
  ResetIngredientPosition();
  StopSound();
}

eng::Routine CookingManager::PlayIngredientAnimationFromChildObject() {
  eng::GameObject* stream = currentObject ? currentObject->GetChild(0) : nullptr;
  if (stream) {
    stream->SetActive(true);
    if (auto* animator = stream->GetComponent<eng::Animator>()) {
      animator->SetEnabled(true);
      animator->SetTrigger(kPlayTrigger);
    }
  }
  if (int sound = SoundOfChildAnimation(currentObjectType); sound >= 0) PlaySound(sound);
  co_await eng::WaitSeconds(kAnimationSeconds);
  UpdateIngredientAndBowl();
  // The child is fetched again, as currentObject may not be what it was before the wait.
  if (eng::GameObject* s = currentObject ? currentObject->GetChild(0) : nullptr) {
    s->SetActive(false);
    EnableAnimator(s, false);
  }
  ResetIngredientPosition();
  StopSound();
}

void CookingManager::UpdateIngredientAndBowl() {
  // currentObjectType still names the ingredient just poured; this and the butter's picture must
  // be settled before the type moves on below.
  if (IsUsedUp(currentObjectType)) {
    engine().log.Info("1");
    objectOnReset = false;
    if (currentObject) currentObject->SetActive(false);
  }
  if (currentObjectType == kTereyag) SetSprite(currentObject.get(), kButterUsed);
  // A recipe longer than the written list still advances; it just gets no tick.
  if (currentIngredientIndex >= 0 &&
      static_cast<size_t>(currentIngredientIndex) < ingredientTexts.size() &&
      ingredientTexts[static_cast<size_t>(currentIngredientIndex)]) {
    if (eng::GameObject* tick =
            ingredientTexts[static_cast<size_t>(currentIngredientIndex)]->gameObject().GetChild(0))
      tick->SetActive(true);
  }
  // n is the number of ingredients poured so far, and also the index of the next one in the list.
  const int n = ++currentIngredientIndex;
  const std::vector<int32_t>* list = CurrentList();
  if (!list) return;
  const int count = static_cast<int>(list->size());
  // Despite its name, mixtureCompleted is set when the stirring starts: it means that the bowl is
  // full. blendMixture is what stays true until the stirring is done.
  auto startMixing = [this](int stage) {
    if (mixer) chore::SetBoxCollider(*mixer, true);
    mixtureCompleted = true;
    currentObjectType = kMixerType;
    SetStage(dessertPlate.get(), stage);
    blendMixture = true;
  };
  if (currentRecepi != kYumurtaDish) {
    // For a recipe of four, the first three pours show stages 1, 2 and 3 and expect list[1],
    // list[2] and list[3]; the fourth starts the mixing on stage 4, and CheckMixture later shows
    // stage 5.
    if (n != count) {
      SetStage(dessertPlate.get(), n);
      currentObjectType = n < count ? (*list)[static_cast<size_t>(n)] : kNothingExpected;
    } else {
      startMixing(n);
    }
    return;
  }
  // The egg dish: the first ingredient into the bowl, the next two into the pan.
  switch (n - 1) {
    case 0:
      startMixing(1);
      break;
    // The second ingredient is already in the pan, so the third is expected by its fixed type, not
    // read from the list.
    case 1:
      SetStage(yumurtaTava.get(), kPanFirst);
      currentObjectType = kSucuk;
      break;
    default:
      // Both pan ingredients are in: now the mixed bowl is to be carried to the stove.
      if (n == 3) {
        SetStage(yumurtaTava.get(), kPanSecond);
        dragMixture = true;
        currentObjectType = kBowlType;
      }
      break;
  }
}

void CookingManager::ResetIngredientPosition() {
  // A used-up container was hidden by UpdateIngredientAndBowl: it starts no glide, so
  // objectOnReset stays false and the next touch is taken at once.
  if (!currentObject || !currentObject->activeSelf()) return;
  objectOnReset = true;
  chore::TurnUpright(*currentObject, kTurnSeconds);
  chore::GlideHomeAtSpeed(*this, *currentObject, PositionOf(objectStartPosition.get()),
                          kReturnSpeed);
}

// Ends a glide home. Clearing objectOnReset is what lets RayCheck take touches again.
void CookingManager::ActivateColliderOfCurrentObject() {
  objectOnReset = false;
  if (!currentObject) return;
  chore::SetBoxCollider(*currentObject, true);
  chore::SetSortingOrder(*currentObject, chore::kRestingSortingOrder);
}

void CookingManager::Shake() {
  // Finds the object the child should have taken, not the one touched. It stays null when no
  // mixer, ingredient or bowl is expected.
  eng::GameObject* expected = nullptr;
  if (currentObjectType == kMixerType) {
    expected = mixer.get();
  } else if (IsIngredient(currentObjectType) && ingredientsGameObjects) {
    expected =
        ingredientsGameObjects->GetChild(static_cast<size_t>(currentObjectType - kFirstIngredient));
  } else if (currentObjectType == kBowlType) {
    expected = dessertPlate.get();
  }
  chore::ShakeExpectedTool(expected);
}

// --- mixing ------------------------------------------------------------------------------

void CookingManager::MixStep() {
  const TypeScript* marker = MarkerOf(chore::ObjectUnderPointer(scene()));
  // Stirring counts only while the mixer is in hand and the pointer is over the bowl.
  if (!marker || marker->type != kBowlType || !blenderPickedUp) return;
  // Starts the sound once per bout of stirring, not on each frame; Release and CheckMixture set
  // the flag again.
  if (sfxFlag) {
    sfxFlag = false;
    SFXCheck();
  }
  lp = PointerScreen(engine());
  // fp moves only when a stroke counts, so small moves add up: two straight moves of half
  // kStirDistance make one stroke. What counts is the distance from fp, not the length of the
  // path, so jitter on one spot adds nothing.
  if (eng::Distance(fp, lp) < kStirDistance) return;
  fp = PointerScreen(engine());
  lp = fp;
  mixCounter += kStirStep;
  CheckMixture();
}

// The egg dish is whisked by hand; the others get the mixer's sound. It loops until Release or
// CheckMixture stops it.
void CookingManager::SFXCheck() {
  PlaySound(currentRecepi == kYumurtaDish ? kWhiskSound : kMixerSound);
  SetLooping(true);
}

void CookingManager::CheckMixture() {
  if (mixer) scene().tweens().ShakeRotation(*mixer, {0, 0, 15}, 0.5f);
  // mixCounter is kept when the mixer is put down and goes back to 0 in CookFood, so the stirring
  // may be done in several goes.
  if (mixCounter < kMixDone) return;
  sfxFlag = true;
  SetLooping(false);
  StopSound();
  if (currentRecepi == kKrep && krepTava) {
    // The pan is put on the stove's spot while the stove is still away, then made its child, so
    // that it slides in with it.
    krepTava->SetPosition(SpotOf(stove.get()));
    krepTava->SetParent(cooker.get(), true);
  }
  if (cooker && cookerPos) scene().tweens().MoveTo(*cooker, cookerPos->position(), kCookerSeconds);
  // Stops MixStep, though the mixer may still be in hand until the finger lifts.
  blendMixture = false;
  // Moves the index past the last ingredient, so the mixed look is one stage beyond the full bowl.
  // The egg dish keeps its index, since it needs it for the ingredients still to come.
  if (currentRecepi != kYumurtaDish) ++currentIngredientIndex;
  SetStage(dessertPlate.get(), currentIngredientIndex);
  currentObjectType = kBowlType;
  // The egg dish replaces the common result: the bowl shows stage 2, and the next step is list[1],
  // dropped into the pan, instead of carrying the bowl.
  if (currentRecepi == kYumurtaDish) {
    SetStage(dessertPlate.get(), 2);
    const std::vector<int32_t>* list = CurrentList();
    currentObjectType = list && static_cast<size_t>(currentIngredientIndex) < list->size()
                            ? (*list)[static_cast<size_t>(currentIngredientIndex)]
                            : kNothingExpected;
    if (yumurtaTava) {
      yumurtaTava->SetPosition(SpotOf(stove.get()));
      yumurtaTava->SetParent(cooker.get(), true);
    }
  }
}

// --- cooking -----------------------------------------------------------------------------

void CookingManager::PlaceMixtureOnCooker() {
  EnableAnimator(cooker.get(), true);
  eng::GameObject* bowl = dessertPlate.get();
  if (currentRecepi == kYumurtaDish) {
    // The bowl stands at the pan's spot while BowlIntoPan empties it.
    Place(bowl, SpotOf(yumurtaTava.get()));
    objectOnMove = false;
    SetLooping(false);
    StopSound();
    dragMixture = false;
    StartRoutine(BowlIntoPan(kEggController));
  } else if (currentRecepi == kKrep) {
    Place(bowl, SpotOf(krepTava.get()));
    objectOnMove = false;
    dragMixture = false;
    currentObjectType = kNothingExpected;
    StartRoutine(BowlIntoPan(kCrepeController));
  } else {
    // With no pan in play, the bowl itself is put on the cooker's spot.
    objectOnMove = false;
    dragMixture = false;
    currentObjectType = kNothingExpected;
    if (bowl) chore::SetSortingOrder(*bowl, chore::kRestingSortingOrder);
    Place(bowl, SpotOf(cooker.get()));
  }
  // Comes after the bowl is placed, because a cake takes over the bowl's position.
  CookingPhase();
}

// Plays the emptying of the bowl and then hides it. CookingPhase does not wait for this, so the
// clock already runs meanwhile.
eng::Routine CookingManager::BowlIntoPan(const char* controller) {
  if (bowlAnimator) {
    if (!bowlAnimator->SetController(ControllerPath(controller)))
      LogFault("dish " + std::to_string(currentRecepi) + " '" + recepiName + "': no animation '" +
               controller + "' to empty the bowl");
    bowlAnimator->SetEnabled(true);
  }
  co_await eng::WaitSeconds(kAnimationSeconds);
  if (dessertPlate) dessertPlate->SetActive(false);
}

void CookingManager::CookingPhase() {
  // The cake appears exactly where the bowl was put down; without a cake object the bowl stays in
  // view.
  auto takeBowlsPlace = [this](eng::GameObject* cake) {
    if (!cake) return;
    if (dessertPlate) {
      dessertPlate->SetActive(false);
      cake->SetPosition(dessertPlate->position());
    }
    cake->SetActive(true);
  };
  switch (currentRecepi) {
    case kElmaliKek:
      takeBowlsPlace(elmaliKek.get());
      break;
    case kCikoKek:
      takeBowlsPlace(cikoKek.get());
      break;
    case kKrep:
      EnableAnimator(krepTava.get(), true);
      // Played through otherSounds, apart from the cooking sound below, which goes through
      // soundManager; FinalPhase has to end both.
      if (otherSounds) otherSounds->PlaySound(kPanSound);
      break;
    case kYumurtaDish:
      SetStage(yumurtaTava.get(), kPanCooking);
      if (otherSounds) otherSounds->PlaySound(kPanSound);
      break;
    // The other four dishes need no change here: their bowl stays on the cooker until FinalPhase.
    default:
      break;
  }
  // Starts CookingClock, and keeps CookingHints silent while it runs.
  startTimer = true;
  SetLooping(true);
  PlaySound(kCookingSound);
}

void CookingManager::CookingClock() {
  if (!startTimer) return;
  // The text drops by one for each whole second gone: at 3.7 seconds it shows kCookingSeconds less
  // 3. The fill of saatArka moves smoothly from 0 to 1.
  timer += engine().time.deltaTime;
  if (saatText)
    saatText->text = std::to_string(static_cast<int>(kCookingSeconds) - static_cast<int>(timer));
  if (saatArka) saatArka->SetFillAmount(timer / kCookingSeconds);
  if (timer >= kCookingSeconds) {
    // Cleared before serving so that FinalPhase runs once; the timer goes back to 0 here because
    // CookFood does not reset it.
    startTimer = false;
    timer = 0;
    FinalPhase();
  }
}

void CookingManager::FinalPhase() {
  if (otherSounds) otherSounds->StopSound();
  // The loop setting belongs to the shared source, so without this the serving sound would repeat.
  SetLooping(false);
  PlaySound(kServedSound);
  // Must come before Celebrate, which reads the done mark set here to tell whether this was the
  // last dish.
  MealCompletedUpdate();
  Celebrate();

  eng::GameObject* dish = nullptr;
  auto hideBowl = [this] {
    if (dessertPlate) dessertPlate->SetActive(false);
  };
  auto toFront = [](eng::GameObject* d) {
    if (d) chore::SetSortingOrder(*d, 100);
    return d;
  };
  switch (currentRecepi) {
    case kWaffle:
      hideBowl();
      dish = waffle.get();
      break;
    case kElmaliKek:
      dish = toFront(elmaliKek.get());
      break;
    case kCikoKek:
      dish = toFront(cikoKek.get());
      break;
    case kSutlac:
      hideBowl();
      dish = sutlac.get();
      break;
    case kKrep:
      if (krepTava) {
        // The pan leaves the stove, so it no longer moves with it; its animator goes off before
        // the empty look is set, so that the animation does not change the picture.
        krepTava->SetParent(nullptr, true);
        EnableAnimator(krepTava.get(), false);
        SetSprite(krepTava.get(), kCrepePanEmpty);
      }
      dish = toFront(krep.get());
      break;
    case kCorba:
      // The bowl goes back to its stage 0 picture and stays in view, while the served dish is a
      // separate object.
      SetSprite(dessertPlate.get(), "Corba/0");
      dish = toFront(corba.get());
      break;
    // No dish object glides here: the finished pan is the meal and stays where it stands, so dish
    // remains null.
    case kYumurtaDish:
      SetStage(yumurtaTava.get(), kPanDone);
      if (yumurtaTava) yumurtaTava->SetParent(nullptr, true);
      break;
    case kPilav:
      SetSprite(dessertPlate.get(), "Pilav/0");
      dish = toFront(pilav.get());
      break;
    default:
      break;
  }
  eng::Tweens& tweens = scene().tweens();
  if (dish) {
    eng::Tween& serve = tweens.MoveTo(*dish, kBowlHome, kServeSeconds);
    // The pilaf's bowl stays on the stove and becomes a bowl the finger finds again.
    if (currentRecepi == kPilav) serve.OnComplete(gameObject(), chore::kActivateCollider);
  }
  // The two panels change places again: the chooser comes back in and the ingredient list goes to
  // its own resting place.
  if (mainPanel && mainPanelStartPos)
    tweens.MoveTo(*mainPanel, mainPanelStartPos->position(), kChooserBackSeconds);
  if (ingredientsPanel && malzemelerPanelStartPos)
    tweens.MoveTo(*ingredientsPanel, malzemelerPanelStartPos->position(), kChooserBackSeconds);
}

void CookingManager::MealCompletedUpdate() {
  // With fewer chooser entries than dishes, the extra dishes are still served but get no done
  // mark.
  if (currentRecepi < 0 || static_cast<size_t>(currentRecepi) >= recepiButtonList.size()) return;
  eng::GameObject* entry = recepiButtonList[static_cast<size_t>(currentRecepi)].get();
  if (!entry) return;
  // Child 1 of an entry holds its button, which is locked so that a served dish cannot be chosen
  // again; child 0 is the done mark that Celebrate counts.
  if (eng::GameObject* holder = entry->GetChild(1)) {
    if (auto* button = holder->GetComponentInChildren<eng::Button>(true))
      button->interactable = false;
  }
  if (eng::GameObject* done = entry->GetChild(0)) done->SetActive(true);
}

void CookingManager::Celebrate() {
  // All eight done is read off the chooser's done marks, which only serving sets.
  const bool allDone =
      recepiButtonList.size() >= static_cast<size_t>(kDishCount) &&
      std::all_of(recepiButtonList.begin(), recepiButtonList.end(), [](const auto& entry) {
        // An empty entry or one without a mark counts as not done. The size test before it is
        // needed because all_of is true for an empty list.
        const eng::GameObject* done = entry ? entry->GetChild(0) : nullptr;
        return done && done->activeSelf();
      });
  // One celebration plays, not both: the dish that completes the set gets the bigger one in place
  // of the usual one.
  if (Celebration* c = allDone ? allDoneCelebration.get() : servedCelebration.get()) c->Play();
}

// --- the way out -------------------------------------------------------------------------

void CookingManager::BackToMenu() {
  // From the chooser the button leaves for the menu; once a dish has been started it loads the
  // cooking scene again.
  if (!isCooking) {
    chore::BackToMenu(engine(), loadingCanvas.get(), kLastGameMenu);
    return;
  }
  eng::Tweens& tweens = scene().tweens();
  if (mainPanel && mainPanelStartPos)
    tweens.MoveTo(*mainPanel, mainPanelStartPos->position(), kChooserBackSeconds);
  if (ingredientsPanel && malzemelerPanelStartPos)
    tweens.MoveTo(*ingredientsPanel, malzemelerPanelStartPos->position(), kChooserBackSeconds);
  engine().prefs.SetInt(keys::kLastGame, kLastGameAgain);
  chore::LoadThrough(engine(), loadingCanvas.get(), scenes::kCooking);
  isCooking = false;
}

// --- small helpers -----------------------------------------------------------------------

void CookingManager::SetStage(eng::GameObject* target, int stage) {
  // With recepiName "Waffle", stage 3 gives "Waffle/3", which SpritePath turns into
  // "sprites/cooking/Waffle/3".
  SetSprite(target, recepiName + "/" + std::to_string(stage));
}

void CookingManager::SetSprite(eng::GameObject* target, const std::string& name) {
  if (!target) return;
  auto* renderer = target->GetComponent<eng::SpriteRenderer>();
  if (!renderer) return;
  const eng::Sprite* sprite = engine().resources.LoadSprite(SpritePath(name));
  // A missing picture is logged with the dish and the object. If the loader still returned a
  // sprite marked missing, that one is shown; with none at all the old picture stays.
  if (!sprite || sprite->missing)
    LogFault("dish " + std::to_string(currentRecepi) + " '" + recepiName + "': no picture '" +
             name + "' for '" + target->name() + "'");
  if (sprite) renderer->sprite = sprite;
}

void CookingManager::PlaySound(int id) {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(id);
}

void CookingManager::StopSound() {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->StopSound();
}

// Sets the loop on the source itself, so it holds for the sounds that follow until it is set
// again.
void CookingManager::SetLooping(bool loop) {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get()))
    if (eng::AudioSource* source = sounds->Source()) source->SetLoop(loop);
}

void CookingManager::LogFault(const std::string& what) { engine().log.Error("cooking: " + what); }

}  // namespace evc
