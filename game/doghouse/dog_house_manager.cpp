/*
 * Runs a game in two phases: the child drags parts onto a blueprint, then pours paints and brushes
 * the finished house. Update sends the pointer through RayCheck to PickUp, Release or Paint, and
 * then carries the held object along. objectOnMove, objectOnReset and disableInput decide together
 * whether something new may be picked up, so every path that sets one needs a path that clears it.
 * Placing parts raises numberOfToolsInserted; once it reaches kPartsInHouse, Check closes the
 * input, brings in the paints and readies the parts for the brush, and Res opens the input again.
 */
#include "game/doghouse/dog_house_manager.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/chore/celebration.h"
#include "game/chore/chore.h"
#include "game/chore/tool_flag.h"
#include "game/chore/tool_target_script.h"
#include "game/doghouse/brush_object.h"
#include "game/doghouse/color_object.h"
#include "game/doghouse/construction_item.h"
#include "game/doghouse/palette_object.h"
#include "game/shell/loading_screen.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

namespace {

constexpr char kBlueprintTag[] = "blueprint";
// Must equal the name Describe registers for Res: the equipment's glide is given this text, not
// the function.
constexpr char kRes[] = "Res";

// Puts the pointer at z 0, so the distance between two such points is measured in screen pixels.
eng::Vec3 PointerScreen(const eng::Engine& engine) {
  const eng::Vec2 p = engine.input.PointerPosition();
  return {p.x, p.y, 0};
}

void SetColliders(eng::GameObject& object, bool enabled) {
  chore::SetBoxCollider(object, enabled);
  chore::SetPolygonCollider(object, enabled);
}

// The nudge counts a colour by its look, a few steps a channel.
int ColorCode(eng::Color c) {
  // Rounds a channel from 0 to 1 into one of nine steps, 0 to 8, which is why the channels are
  // weighted by 1, 9 and 81. The colour (1, 0.5, 0) gives 8 + 9 * 4 + 0 = 44. Alpha does not
  // count.
  const auto step = [](float v) { return static_cast<int>(v * 8 + 0.5f); };
  return step(c.r) + 9 * step(c.g) + 81 * step(c.b);
}

// Tolerant on purpose of small differences: 0.50 and 0.55 both fall on step 4.
bool SameColor(eng::Color a, eng::Color b) { return ColorCode(a) == ColorCode(b); }

}  // namespace

// Works out the next helpful drag from the present state alone, changing nothing: a part to its
// piece while the house is unfinished, then brush to house, brush to palette or pot to palette. It
// gives nothing while an object is in hand or gliding home, or while input is closed.
std::optional<NudgeStep> DogHouseManager::NextNudge() const {
  if (objectOnMove || objectOnReset || disableInput) return std::nullopt;
  if (numberOfToolsInserted < kPartsInHouse) {
    // The part the first hint showed comes first, then the others in the list's order.
    const eng::GameObject* shown = tutorialManager && tutorialManager->tutorials.size() > kBuildHint
                                       ? tutorialManager->tutorials[kBuildHint].Target.get()
                                       : nullptr;
    std::optional<NudgeStep> next;
    // A part and its piece share an index, so the walk stops at the end of the shorter list.
    for (size_t i = 0; i < parts.size() && i < bluePrints.size(); ++i) {
      if (!parts[i] || !bluePrints[i]) continue;
      // A part in place stands on its target, or on its piece when the piece takes one part.
      const auto* target = parts[i]->GetComponent<toolTargetScript>();
      const auto at = [&](const eng::GameObject* place) {
        return place && eng::Distance(parts[i]->position(), place->position()) <= 0.01f;
      };
      // Both places are tried because PlaceOrReturn sends a part to the piece it was dropped on if
      // that has a ToolFlag, and otherwise to the part's own target.
      if (at(bluePrints[i].get()) || (target && at(target->targetPosition.get()))) continue;
      const NudgeStep step{.from = parts[i].get(), .to = bluePrints[i].get(), .words = kBuildHint};
      if (parts[i].get() == shown) return step;
      // Remembers the first part still to be placed, while the loop goes on looking for the one
      // the hint showed.
      if (!next) next = step;
    }
    return next;
  }
  // The paints are still on their way in.
  if (colorEqu && eng::Distance(colorEqu->position(), kEquipmentPlace) > 0.01f) return std::nullopt;
  const auto* palette = colorPalet ? colorPalet->GetComponent<PaletteObject>() : nullptr;
  const auto* paintBrush = brush ? brush->GetComponent<BrushObject>() : nullptr;
  if (!palette || !paintBrush) return std::nullopt;
  // The brush counts as dipped when the palette holds paint and the tip looks like it. After a new
  // colour is poured the two differ, and the nudge leads back to the palette.
  const bool dipped = palette->currentColorInt != PaletteObject::kEmpty &&
                      SameColor(paintBrush->currentColor, palette->currentColor);
  if (dipped) {
    for (const eng::Ref<eng::GameObject>& part : parts) {
      const auto* item = part ? part->GetComponent<ConstructionItem>() : nullptr;
      if (item && !SameColor(item->currentColor, paintBrush->currentColor))
        return NudgeStep{.from = brush.get(), .to = part.get(), .words = kPaintHint};
    }
  } else if (palette->currentColorInt != PaletteObject::kEmpty) {
    return NudgeStep{.from = brush.get(), .to = colorPalet.get(), .words = kPaintHint};
  }
  // An empty palette, or a house all of the brush's colour: a pot onto the palette.
  if (!tutorialManager || tutorialManager->tutorials.size() <= kPaintHint) return std::nullopt;
  const TutorialFragment& pour = tutorialManager->tutorials[kPaintHint];
  return NudgeStep{.from = pour.Target.get(), .to = pour.DragTarget.get(), .words = kPaintHint};
}

// Packs the state into one number, so that progress shows as a change of value. With 3 parts
// placed, palette code 2, brush code 44 and 7 strokes it is 3 + 20 + 4400 + 700000 = 704423. The
// remainder keeps the stroke share at or below 999900000, which fits a 32-bit int.
int DogHouseManager::NudgeProgress() const {
  const auto* palette = colorPalet ? colorPalet->GetComponent<PaletteObject>() : nullptr;
  const auto* paintBrush = brush ? brush->GetComponent<BrushObject>() : nullptr;
  return numberOfToolsInserted + 10 * (palette ? palette->currentColorInt : 0) +
         100 * (paintBrush ? ColorCode(paintBrush->currentColor) : 0) +
         100000 * (static_cast<int>(paintCount) % 10000);
}

// Res and the collider method are registered because glides finish by calling a method by its
// name; renaming either entry would leave input closed after a glide.
void DogHouseManager::Describe(eng::TypeInfo<DogHouseManager>& t) {
  using M = DogHouseManager;
  t.Field("loadingCanvas", &M::loadingCanvas)
      .Field("numberOfConstructionItem", &M::numberOfConstructionItem)
      .Field("itemCounter", &M::itemCounter)
      .Field("restartbutton", &M::restartbutton)
      .Field("paintingItems", &M::paintingItems)
      .Field("tutorialManager", &M::tutorialManager)
      .Field("parts", &M::parts)
      .Field("bluePrints", &M::bluePrints)
      .Field("colorPalet", &M::colorPalet)
      .Field("brush", &M::brush)
      .Field("colorEqu", &M::colorEqu)
      .Field("soundManager", &M::soundManager)
      .Field("builtCelebration", &M::builtCelebration)
      .Field("paintedCelebration", &M::paintedCelebration)
      .Method("BackToMenu", &M::BackToMenu)
      .Method("ActivateColliders", &M::ActivateColliders)
      .Method("Res", &M::Res)
      .Method(chore::kActivateCollider, &M::ActivateColliderOfCurrentObject);
}

void DogHouseManager::Start() {
  CheckScene();
  if (tutorialManager) tutorialManager->ShowTutorial(kBuildHint);
}

// Reports content mistakes at the start and repairs none of them. Empty entries in parts are
// passed over, though they still count towards the size.
void DogHouseManager::CheckScene() {
  eng::Log& log = engine().log;
  if (parts.size() != static_cast<size_t>(kPartsInHouse))
    log.Error("the dog house has " + std::to_string(parts.size()) +
              " parts (DogHouseManager.parts on " + eng::Quoted(gameObject().Path()) +
              "): the paints come once " + std::to_string(kPartsInHouse) + " are in place");
  for (size_t i = 0; i < parts.size(); ++i) {
    eng::GameObject* part = parts[i].get();
    if (!part) continue;
    // Names matter because PlaceOrReturn accepts a drop when the object under the pointer has the
    // same name as the part.
    eng::GameObject* piece = i < bluePrints.size() ? bluePrints[i].get() : nullptr;
    if (!piece) {
      log.Error("house part '" + part->Path() + "' has no blueprint piece");
    } else if (piece->name() != part->name()) {
      log.Error("house part '" + part->Path() + "' has blueprint piece '" + piece->Path() +
                "' of another name: it can never be placed");
    }
    auto* target = part->GetComponent<toolTargetScript>();
    if (!target || !target->targetPosition)
      log.Error("house part '" + part->Path() + "' has no target to be placed at");
  }
  if (!colorEqu) log.Error("dog house: no painting equipment (colorEqu) to bring in");
  if (!colorPalet || !colorPalet->GetComponent<PaletteObject>())
    log.Error("dog house: no palette (colorPalet with a PaletteObject) to pour on");
}

// Input goes first, so an object picked up this frame follows the pointer at once and one just
// released is no longer moved by it.
void DogHouseManager::Update() {
  RayCheck();
  if (objectOnMove && currentObject) chore::CarryToPointer(*currentObject);
}

void DogHouseManager::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

void DogHouseManager::RayCheck() {
  const eng::Input& input = engine().input;
  if (input.PointerPressed() && !objectOnMove && !objectOnReset && !disableInput) {
    PickUp(chore::ObjectUnderPointer(scene()));
  } else if (input.PointerReleased() && objectOnMove && !objectOnReset) {
    Release();
  }
  // Runs each frame the pointer is down with the brush in hand, so painting happens during the
  // drag and not at the release.
  if (input.PointerHeld() && brushPickedUp) Paint();
}

void DogHouseManager::PickUp(eng::GameObject* hit) {
  // The blueprint and the palette stay where they are.
  if (!hit || hit->CompareTag(kBlueprintTag) || hit->GetComponent<PaletteObject>()) return;
  if (tutorialManager) tutorialManager->PassTutorial();
  currentObject = hit;
  chore::SetSortingOrder(*hit, chore::kCarriedSortingOrder);
  // With its own colliders off, the held object does not hide what lies under it; the pointer
  // tests in PlaceOrReturn and Paint depend on this.
  SetColliders(*hit, false);
  // Must be read before the carrying starts, as ReturnHome glides back to this point.
  objectStartPoint = hit->position();
  objectOnMove = true;
  if (hit->GetComponent<BrushObject>()) brushPickedUp = true;
}

// Decides by what is held: a pot near enough to its spot pours, anything else with a target is
// tried for placing, and the rest goes home. A pot let go out of reach falls through to the
// placing test.
void DogHouseManager::Release() {
  if (!currentObject) {
    // The scene took it away while it was in hand.
    objectOnMove = false;
    brushPickedUp = false;
    return;
  }
  eng::GameObject& held = *currentObject;
  auto* target = held.GetComponent<toolTargetScript>();
  if (held.GetComponent<ColorObject>()) {
    if (!target || !target->targetPosition) {
      engine().log.Error("paint pot '" + held.Path() + "' has no spot to pour at");
    } else if (eng::Distance(held.position(), target->targetPosition->position()) < kPourReach) {
      Pour(held);
      // A pot goes back to the shelf after pouring, so it can be used again.
      ReturnHome();
      return;
    }
  }
  if (target) {
    PlaceOrReturn(held, *target);
    return;
  }
  brushPickedUp = false;
  ReturnHome();
}

void DogHouseManager::PlaceOrReturn(eng::GameObject& held, const toolTargetScript& target) {
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  // Both an empty spot and a piece of another name count as a miss.
  if (!hit || hit->name() != held.name()) {
    if (held.GetComponent<BrushObject>()) brushPickedUp = false;
    PlaySound(kOopsSound);
    ReturnHome();
    return;
  }
  PlaySound(kSnapSound);
  eng::Tweens& tweens = scene().tweens();
  // A piece with a ToolFlag takes one part, and the part goes to that piece. Without the flag the
  // part goes to its own target and also turns to the target's rotation.
  if (auto* flag = hit->GetComponent<ToolFlag>()) {
    if (!flag->avalaible) {
      // Its place is taken already.
      ReturnHome();
      return;
    }
    // Taken before the part has arrived, so another part of the same name dropped meanwhile is
    // sent home.
    flag->avalaible = false;
    objectOnMove = false;
    ++numberOfToolsInserted;
    tweens.MoveTo(held, hit->position(), kPlaceSeconds);
  } else {
    if (!target.targetPosition) {
      engine().log.Error("house part '" + held.Path() + "' has no target to be placed at");
      ReturnHome();
      return;
    }
    // objectOnReset is not set on this path, so the next part can be picked up while this one
    // still slides into place.
    objectOnMove = false;
    ++numberOfToolsInserted;
    tweens.MoveTo(held, target.targetPosition->position(), kPlaceSeconds);
    tweens.RotateTo(held, target.targetRotation, kTurnSeconds);
  }
  StartRoutine(Check());
  if (numberOfToolsInserted == kPartsInHouse) StartRoutine(CelebrateBuilt());
  // Its colliders stay off: a part in place is not picked again until the house stands.
  chore::SetSortingOrder(held, chore::kRestingSortingOrder);
}

// The pot must have a ColorObject, which Release has checked; it is used here without another
// test.
void DogHouseManager::Pour(eng::GameObject& pot) {
  const int32_t color = pot.GetComponent<ColorObject>()->color;
  if (color < ColorObject::kFirstColor || color > ColorObject::kLastColor)
    engine().log.Error("paint pot '" + pot.Path() + "' pours colour code " + std::to_string(color) +
                       ", not 1 to 3");
  if (PaletteObject* palette = colorPalet ? colorPalet->GetComponent<PaletteObject>() : nullptr)
    palette->SetColor(color + PaletteObject::kPourOffset);
}

void DogHouseManager::Paint() {
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  // This local brush hides the member of the same name: it is the script on the object in hand,
  // and null if something else is held.
  auto* brush = currentObject ? currentObject->GetComponent<BrushObject>() : nullptr;
  if (!hit || !brush) return;
  if (auto* palette = hit->GetComponent<PaletteObject>()) {
    // Re-aimed every frame: a palette still fading gives its old colour until it settles.
    brush->nextColor = palette->currentColor;
    brush->shouldChangeColor = true;
    return;
  }
  auto* part = hit->GetComponent<ConstructionItem>();
  if (!part) return;
  engine().log.Info("1");
  lp = PointerScreen(engine());
  // The distance is taken from where the last stroke was counted, so a brush held still over a
  // part does not add strokes frame after frame.
  if (eng::Distance(fp, lp) < moveThreshold) return;
  ++paintCount;
  part->nextColor = brush->currentColor;
  part->shouldChangeColor = true;
  // A brush without paint still fades the part to its own colour, but that does not count towards
  // a painted house.
  if (PaletteObject::IsPaint(brush->currentColor)) NotePainted(*hit);
  fp = PointerScreen(engine());
  lp = fp;
}

void DogHouseManager::ReturnHome() {
  objectOnMove = false;
  // Leaves before objectOnReset is set: with nothing to glide, nothing would clear it and pick-ups
  // would stay blocked.
  if (!currentObject) return;
  objectOnReset = true;
  chore::GlideHomeAtSpeed(*this, *currentObject, objectStartPoint, kReturnSpeed);
}

void DogHouseManager::ActivateColliderOfCurrentObject() {
  // Cleared before the test below, so an object that vanished during its glide does not keep the
  // input blocked.
  objectOnReset = false;
  if (!currentObject) return;
  chore::SetSortingOrder(*currentObject, chore::kRestingSortingOrder);
  SetColliders(*currentObject, true);
}

// The parts can be hit by the pointer again while the blueprint cannot, so a stroke finds the part
// and not the piece at the same place.
void DogHouseManager::ActivateColliders() {
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i]) SetColliders(*parts[i], true);
    if (i < bluePrints.size() && bluePrints[i]) SetColliders(*bluePrints[i], false);
  }
}

eng::Routine DogHouseManager::Check() {
  co_await eng::WaitSeconds(kCheckSeconds);
  // Each placement starts a Check, and those that wake before the house is complete end here.
  if (numberOfToolsInserted != kPartsInHouse) co_return;
  // Stays set while the equipment glides in; Res clears it at the end of the glide, or right away
  // when there is no equipment.
  disableInput = true;
  if (colorEqu) {
    chore::GlideHomeAtSpeed(*this, *colorEqu, kEquipmentPlace, kEquipmentSpeed, kRes);
  } else {
    Res();
  }
  ActivateColliders();
  if (restartbutton) restartbutton->SetActive(true);
}

void DogHouseManager::Res() {
  disableInput = false;
  if (tutorialManager) tutorialManager->ShowTutorial(kPaintHint);
}

eng::Routine DogHouseManager::CelebrateBuilt() {
  // By then the last part has all but settled, and the paints have not come yet.
  co_await eng::WaitSeconds(kPraiseSeconds);
  if (builtCelebration) builtCelebration->Play();
}

void DogHouseManager::NotePainted(const eng::GameObject& part) {
  if (paintPraised_) return;
  // Sized on first use; marks made earlier are kept.
  painted_.resize(parts.size(), false);
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].get() == &part) painted_[i] = true;
  // An empty entry in parts is never marked, so with one in the list the praise does not come.
  if (std::find(painted_.begin(), painted_.end(), false) != painted_.end()) return;
  // Set before the routine starts, so strokes made during its wait cannot start a second praise.
  paintPraised_ = true;
  StartRoutine(CelebratePainted());
}

eng::Routine DogHouseManager::CelebratePainted() {
  // The last part's fade takes a second: the praise comes when the house shows its colours.
  co_await eng::WaitSeconds(kPaintFadeSeconds);
  if (paintedCelebration) paintedCelebration->Play();
}

void DogHouseManager::BackToMenu() { chore::BackToMenu(engine(), loadingCanvas.get(), kLastGame); }

void DogHouseManager::PlaySound(int id) {
  if (soundManager) soundManager->PlaySound(id);
}

}  // namespace evc
