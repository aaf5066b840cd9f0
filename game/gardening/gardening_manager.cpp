/*
 * Runs the garden, where a tool is dragged onto a soil slot and moves that slot one stage on: dug,
 * sown, watered, then cut. Update passes the pointer to Press and Release; Release finds the slot
 * with SlotOf, and Apply either does the tool's work or hands over to Refuse. Sowing and watering
 * hold the tool over the slot while a routine waits, then send it home; that routine finds its
 * slot through currentSlot. Cutting raises the counter of the flower's kind, and once Finished
 * holds the congratulation leads back to the main menu.
 */
#include "game/gardening/gardening_manager.h"

#include <charconv>
#include <iterator>
#include <utility>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/chore/chore.h"
#include "game/chore/type_script.h"
#include "game/gardening/soil_slot.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

namespace {

constexpr int kFirstHint = 0;
constexpr char kCutTrigger[] = "play";
constexpr char kPlainSoil[] = "Toprak/0";
constexpr char kDugSoil[] = "Toprak/1";
constexpr char kSownSoil[] = "Toprak/2";
// Both are prefixes that take the kind's number: kind 3 loads "Cicek/3" and "Animators/3".
constexpr char kFlowers[] = "Cicek/";
constexpr char kGrowth[] = "Animators/";
// The slot's collider over its soil, and over a grown flower (the slot then at half size).
constexpr eng::Vec2 kSoilOffset{0.2f, 0.25f}, kSoilSize{2.6f, 1.3f};
// Written for the slot's reduced scale: at 0.5 a box of 4.6 by 4.3 covers 2.3 by 2.15. Changing
// kFlowerScale means changing these too.
constexpr eng::Vec2 kFlowerOffset{0.2f, 1.8f}, kFlowerSize{4.6f, 4.3f};
constexpr float kFlowerScale = 0.5f;

// An object without a box is left as it is, with no error.
void SetBox(eng::GameObject& o, eng::Vec2 offset, eng::Vec2 size) {
  if (auto* box = o.GetComponent<eng::BoxCollider2D>()) {
    box->offset = offset;
    box->size = size;
  }
}

}  // namespace

// Holds what the scene sets. The counters, the flags and currentSlot are running state and stay
// out; tutorialManager is found by Start on this same object.
void GardeningManager::Describe(eng::TypeInfo<GardeningManager>& t) {
  t.Field("loadingCanvas", &GardeningManager::loadingCanvas)
      .Field("maincanvas", &GardeningManager::maincanvas)
      .Field("slots", &GardeningManager::slots)
      .Field("count1GO", &GardeningManager::count1GO)
      .Field("count2GO", &GardeningManager::count2GO)
      .Field("count3GO", &GardeningManager::count3GO)
      .Field("count4GO", &GardeningManager::count4GO)
      .Field("soundManager", &GardeningManager::soundManager)
      .Field("kurek", &GardeningManager::kurek)
      .Field("tohum", &GardeningManager::tohum)
      .Field("makas", &GardeningManager::makas)
      .Field("su", &GardeningManager::su)
      .Field("tebrikler", &GardeningManager::tebrikler)
      .Method("BackToMenu", &GardeningManager::BackToMenu)
      .Method("ResetCurrentObject", &GardeningManager::ResetCurrentObject)
      .Method("ActivateColliderOfCurrentObject",
              &GardeningManager::ActivateColliderOfCurrentObject);
}

void GardeningManager::Start() {
  tutorialManager = GetComponent<TutorialManager>();
  if (tutorialManager) tutorialManager->ShowTutorial(kFirstHint);
}

// The pointer is read before the tool is moved, so a tool follows the finger from the step it is
// picked up, and one that Release has just put over a slot is not pulled back to the finger.
void GardeningManager::Update() {
  RayCheck();
  if (objectOnMove && currentObject) chore::CarryToPointer(*currentObject);
}

void GardeningManager::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

void GardeningManager::RayCheck() {
  const eng::Input& input = engine().input;
  // Three flags guard a press. objectOnMove covers the drag and objectOnReset the glide home;
  // obkecyPickedUp also covers the pour, when the tool is no longer dragged but not yet sent home.
  // Without it a second tool could replace currentObject and currentSlot under a waiting routine.
  if (input.PointerPressed() && !objectOnMove && !objectOnReset && !obkecyPickedUp) {
    Press();
  } else if (input.PointerReleased() && !objectOnReset && objectOnMove) {
    Release();
  }
  // While held, the tool only follows the finger (Update).
}

void GardeningManager::Press() {
  const eng::Vec2 screen = engine().input.PointerPosition();
  fp = lp = {screen.x, screen.y, 0};
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  // Only objects with a TypeScript are tools; a press on anything else changes nothing and leaves
  // the hint showing.
  if (!hit || !hit->GetComponent<TypeScript>()) return;
  if (tutorialManager) tutorialManager->PassTutorial();
  obkecyPickedUp = true;
  currentObjectType = hit->GetComponent<TypeScript>()->type;
  // With its box off, the carried tool cannot be what Release finds under the pointer.
  // ActivateColliderOfCurrentObject turns the box on again.
  chore::SetBoxCollider(*hit, false);
  currentObject = hit;
  startPosition = hit->position();
  scene().tweens().Kill(*hit);
  objectOnMove = true;
}

// A tool let go away from any slot goes home without the wrong-tool sound or a shake; those belong
// to Refuse.
void GardeningManager::Release() {
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  SoilSlot* slot = hit ? SlotOf(*hit) : nullptr;
  if (!slot || !currentObject) {
    objectOnMove = false;
    ResetCurrentObject();
    return;
  }
  Apply(*slot);
  objectOnMove = false;
}

// Turns the hit object into an entry of slots by its name, which must be a whole number in range:
// "2" gives slots[2], while "2a", "-1" and an empty name are logged and give null. Success also
// sets currentSlot, which Delay and Delay2 use later.
SoilSlot* GardeningManager::SlotOf(eng::GameObject& hit) {
  if (!hit.GetComponent<SoilSlot>()) return nullptr;
  const std::string& name = hit.name();
  int index = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (ec != std::errc() || end != name.data() + name.size() || index < 0 ||
      static_cast<size_t>(index) >= slots.size() || !slots[index]) {
    engine().log.Error("soil slot " + eng::Quoted(hit.Path()) +
                       " is not named after its place in GardeningManager.slots (0 to " +
                       std::to_string(static_cast<int>(slots.size()) - 1) + ")");
    return nullptr;
  }
  currentSlot = index;
  return slots[index].get();
}

// Each tool needs the stage before its own and is refused if its work is already done. A seed bag,
// for example, needs digged set and gotSeed clear. Expects currentObject to be set, as Release has
// checked.
void GardeningManager::Apply(SoilSlot& s) {
  switch (currentObjectType) {
    case kShovel:
      if (s.digged) return Refuse(s);
      s.digged = true;
      SetSlotSprite(s, kDugSoil);
      ResetCurrentObject();
      PlaySound(kDigSound);
      return;
    case kSeedBag:
      if (s.gotSeed || !s.digged) return Refuse(s);
      return Sow(s);
    case kCan:
      if (s.gotWater || !s.gotSeed) return Refuse(s);
      return Water(s);
    case kScissors:
      if (!s.seedDone) return Refuse(s);
      return Cut(s);
    default:
      engine().log.Error(
          "tool " + eng::Quoted(currentObject ? currentObject->Path() : "") +
          " has a TypeScript type the garden does not know: " + std::to_string(currentObjectType));
      ResetCurrentObject();
      return;
  }
}

// Child 0 of the slot marks where the tool is held; without it the tool goes to the slot's own
// position, so the pour still runs. The tilt lasts until ResetCurrentObject turns the tool
// upright.
void GardeningManager::HoldOver(SoilSlot& s, float tilt) {
  eng::GameObject& tool = *currentObject;
  if (eng::GameObject* pour = s.gameObject().GetChild(0)) {
    tool.SetPosition(pour->position());
  } else {
    engine().log.Error("soil slot " + eng::Quoted(s.gameObject().Path()) +
                       " has no child 0 to hold the tool over");
    tool.SetPosition(s.gameObject().position());
  }
  scene().tweens().RotateTo(tool, {0, 0, tilt}, kTiltSeconds);
}

void GardeningManager::ShowEffect(bool shown) {
  if (!currentObject) return;
  if (eng::GameObject* effect = currentObject->GetChild(0)) {
    // A missing child is reported only on showing, so one pour logs it once and not again when the
    // effect is hidden.
    effect->SetActive(shown);
  } else if (shown) {
    engine().log.Error("tool " + eng::Quoted(currentObject->Path()) + " has no child 0 to show");
  }
}

// The flag and the flower's kind are set at once, but the sown soil is drawn only when Delay ends.
// The kind then waits in seedType until Delay2 draws the flower and Cut counts it.
void GardeningManager::Sow(SoilSlot& s) {
  s.gotSeed = true;
  HoldOver(s, kSeedTilt);
  ShowEffect(true);
  s.seedType = GenerateRandomSeed();
  StartRoutine(Delay(kPourSeconds));
}

void GardeningManager::Water(SoilSlot& s) {
  s.gotWater = true;
  HoldOver(s, kWaterTilt);
  ShowEffect(true);
  s.startTimer = true;
  s.plantOnProgress = true;
  StartRoutine(Delay2(kPourSeconds));
  PlaySound(kWaterSound);
}

void GardeningManager::Cut(SoilSlot& s) {
  if (auto* animator = currentObject->GetComponent<eng::Animator>()) {
    animator->SetTrigger(kCutTrigger);
  } else {
    engine().log.Error("scissors " + eng::Quoted(currentObject->Path()) + " have no animator");
  }
  // A cut raises the count even if the kind has no display. At kPerKind the label gives way to the
  // display's child 1; further flowers of that kind still add to the count, unseen.
  if (int32_t* count = CountOf(s.seedType)) {
    ++*count;
    if (eng::GameObject* display = DisplayOf(s.seedType)) {
      eng::GameObject* label = display->GetChild(0);
      if (auto* text = label ? label->GetComponent<eng::Text>() : nullptr) {
        text->text = std::to_string(*count) + "/" + std::to_string(kPerKind);
      }
      if (*count >= kPerKind) {
        if (label) label->SetActive(false);
        if (eng::GameObject* mark = display->GetChild(1)) mark->SetActive(true);
      }
    }
  } else {
    engine().log.Error("soil slot " + eng::Quoted(s.gameObject().Path()) +
                       " was cut with no flower kind (" + std::to_string(s.seedType) + ")");
  }
  // On the last cut neither the slot nor the scissors are reset. obkecyPickedUp therefore stays
  // set, and no tool can be picked up during the congratulation.
  if (!Finished()) {
    PlaySound(kCutSound);
    EmptySlot(s);
    ResetCurrentObject();
    return;
  }
  engine().prefs.SetInt(keys::kLastGame, kLastGameFinished);
  PlaySound(kFinishedSound);
  Delay3();
}

// Undoes what Delay2 did to the slot. The animator goes off first so that it does not keep driving
// the sprite, and scale and box return together because each box is measured for its own scale.
void GardeningManager::EmptySlot(SoilSlot& s) {
  eng::GameObject& o = s.gameObject();
  if (auto* animator = o.GetComponent<eng::Animator>()) animator->SetEnabled(false);
  o.SetLocalScale({1, 1, 1});
  SetBox(o, kSoilOffset, kSoilSize);
  SetSlotSprite(s, kPlainSoil);
  s.Reset();
}

void GardeningManager::Refuse(SoilSlot& s) {
  ResetCurrentObject();
  PlaySound(kWrongSound);
  Shake(&s);
}

// Slots are searched in order, and one that is only growing needs nothing and is passed over. A
// slot dug and sown but dry gives row 2: the can, with words 2.
std::optional<NudgeStep> GardeningManager::NextNudge() const {
  if (obkecyPickedUp || objectOnMove || objectOnReset || leaveRoutine_) return std::nullopt;
  for (const eng::Ref<SoilSlot>& slot : slots) {
    if (!slot) continue;
    const SoilSlot& s = *slot;
    const std::pair<bool, eng::GameObject*> needs[] = {{!s.digged, kurek.get()},
                                                       {!s.gotSeed, tohum.get()},
                                                       {!s.gotWater, su.get()},
                                                       {s.seedDone, makas.get()}};
    // The first thing the patch lacks, in the order the tools are used.
    for (size_t i = 0; i < std::size(needs); ++i) {
      if (!needs[i].first) continue;
      // A tool that is not set ends the search of this slot, not of the garden: a later tool would
      // be refused here anyway.
      if (!needs[i].second) break;
      return NudgeStep{
          .from = needs[i].second, .to = &slot->gameObject(), .words = static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

// Each slot is one base-5 digit, as its four flags add up to 0 to 4. With three flowers cut, slot
// 0 dug and sown and slot 1 dug, the result is 300000 + 2 + 5 = 300007. Up to seven slots stay
// below 100000 (at most 78124); an eighth could run into the flower count.
int GardeningManager::NudgeProgress() const {
  // Every dig, sowing, watering, grown flower and cut changes the sum.
  int progress = (count1 + count2 + count3 + count4) * 100000;
  int weight = 1;
  for (const eng::Ref<SoilSlot>& slot : slots) {
    if (slot) progress += weight * (slot->digged + slot->gotSeed + slot->gotWater + slot->seedDone);
    // Advances for an unset slot too, so each slot keeps the digit of its index.
    weight *= 5;
  }
  return progress;
}

// Shakes the tool the slot is waiting for, not the one just refused: a seed bag dropped on undug
// soil shakes the shovel.
void GardeningManager::Shake(SoilSlot* s) {
  if (!s) return;
  eng::GameObject* tool = nullptr;
  if (!s->digged) {
    tool = kurek.get();
  } else if (!s->gotSeed) {
    tool = tohum.get();
  } else if (!s->gotWater) {
    tool = su.get();
  } else if (s->plantOnProgress) {
    tool = makas.get();
  }
  chore::ShakeExpectedTool(tool);
}

int32_t GardeningManager::GenerateRandomSeed() { return engine().random.Range(1, kKinds + 1); }

// Every way home passes here. Clearing obkecyPickedUp is harmless this early because objectOnReset
// takes over blocking presses until ActivateColliderOfCurrentObject; with no tool there is no
// glide to end, so it is cleared at once.
void GardeningManager::ResetCurrentObject() {
  objectOnReset = true;
  obkecyPickedUp = false;
  if (!currentObject) {
    objectOnReset = false;
    return;
  }
  chore::GlideHomeAtSpeed(*this, *currentObject, startPosition, kReturnSpeed);
  // Started after the move, and newer than a tilt still running: the tool ends upright.
  chore::TurnUpright(*currentObject, kTurnUprightSeconds);
}

// Ends the glide home and lets the next press through. currentObject is kept and stays set until
// Press replaces it.
void GardeningManager::ActivateColliderOfCurrentObject() {
  if (currentObject) chore::SetBoxCollider(*currentObject, true);
  objectOnReset = false;
}

// Ends a sowing. currentSlot still names the sown slot after the wait, since no press is accepted
// during the pour.
eng::Routine GardeningManager::Delay(float delay) {
  co_await eng::WaitSeconds(delay);
  ShowEffect(false);
  ResetCurrentObject();
  if (SoilSlot* s = slots[currentSlot].get()) SetSlotSprite(*s, kSownSoil);
}

// Ends a watering and puts the flower in place of the soil. The tool is sent home before the test
// for a lost slot, or it would stay hanging and block every later press.
eng::Routine GardeningManager::Delay2(float delay) {
  co_await eng::WaitSeconds(delay);
  SoilSlot* s = slots[currentSlot].get();
  if (s) {
    s->gameObject().SetLocalScale({kFlowerScale, kFlowerScale, kFlowerScale});
    SetBox(s->gameObject(), kFlowerOffset, kFlowerSize);
  }
  ShowEffect(false);
  ResetCurrentObject();
  if (!s) co_return;
  const std::string kind = std::to_string(s->seedType);
  SetSlotSprite(*s, kFlowers + kind);
  if (auto* animator = s->gameObject().GetComponent<eng::Animator>()) {
    // The controller is chosen before the animator is enabled, so growth does not start with the
    // one left from an earlier flower.
    animator->SetController(kGrowth + kind);
    animator->SetEnabled(true);
  } else {
    engine().log.Error("soil slot " + eng::Quoted(s->gameObject().Path()) +
                       " has no animator for its flower's growth");
  }
}

// Does not wait itself: it starts the congratulation and keeps its handle in leaveRoutine_, which
// silences NextNudge and lets BackToMenu stop it.
void GardeningManager::Delay3() {
  // The scissors stay where they cut the last flower, drawn among the garden again.
  if (currentObject) chore::SetSortingOrder(*currentObject, chore::kRestingSortingOrder);
  chore::Congratulation c;
  c.panel = tebrikler.get();
  c.canvas = maincanvas.get();
  c.sortingOrder = kCongratulationSortingOrder;
  c.seconds = kCongratulationSeconds;
  c.loadingScreen = loadingCanvas.get();
  c.nextScene = scenes::kMainMenu;
  leaveRoutine_ = chore::Congratulate(*this, c);
}

// A congratulation under way is stopped first, as it would otherwise go on to load the main menu
// as well.
void GardeningManager::BackToMenu() {
  if (leaveRoutine_) {
    StopRoutine(leaveRoutine_);
    leaveRoutine_ = 0;
  }
  chore::BackToMenu(engine(), loadingCanvas.get(), kLastGameLeft);
}

// Kinds run from 1 to 4 here, in CountOf and in DisplayOf. Raising kKinds needs a new case in all
// three: an unknown kind counts as 0 and would keep Finished from ever holding.
int32_t GardeningManager::Count(int kind) const {
  switch (kind) {
    case 1:
      return count1;
    case 2:
      return count2;
    case 3:
      return count3;
    case 4:
      return count4;
    default:
      return 0;
  }
}

// Points at the member itself so that Cut can raise it; null tells Cut that the slot holds no
// known kind.
int32_t* GardeningManager::CountOf(int kind) {
  switch (kind) {
    case 1:
      return &count1;
    case 2:
      return &count2;
    case 3:
      return &count3;
    case 4:
      return &count4;
    default:
      return nullptr;
  }
}

eng::GameObject* GardeningManager::DisplayOf(int kind) const {
  switch (kind) {
    case 1:
      return count1GO.get();
    case 2:
      return count2GO.get();
    case 3:
      return count3GO.get();
    case 4:
      return count4GO.get();
    default:
      return nullptr;
  }
}

// Every kind must reach kPerKind by itself; a surplus of one does not make up for another.
bool GardeningManager::Finished() const {
  for (int kind = 1; kind <= kKinds; ++kind) {
    if (Count(kind) < kPerKind) return false;
  }
  return true;
}

void GardeningManager::SetSlotSprite(SoilSlot& s, const std::string& path) {
  auto* sprite = s.GetComponent<eng::SpriteRenderer>();
  if (!sprite) {
    engine().log.Error("soil slot " + eng::Quoted(s.gameObject().Path()) + " has no sprite");
    return;
  }
  // Relies on LoadSprite returning an object even on failure, marked missing. That one is logged
  // and still assigned, so the slot does not go on showing its previous stage.
  const eng::Sprite* loaded = engine().resources.LoadSprite(path);
  if (loaded->missing) {
    engine().log.Error("soil slot " + eng::Quoted(s.gameObject().Path()) + ": no sprite " +
                       eng::Quoted(path));
  }
  sprite->sprite = loaded;
}

void GardeningManager::PlaySound(int id) {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(id);
}

}  // namespace evc
