/*
 * Turns pointer input into progress on the cat's bath, frame by frame. Update reads the pointer
 * first: a press picks the due tool, holding it over the cat moves the bar, and letting go sends
 * the tool home. objectOnMove and objectOnReset split a tool's trip into carried and gliding, and
 * a new press counts only when both are off. Passing a mark merely notes that the step is done;
 * currentType advances in ActivateColliderOfCurrentObject, at the end of the glide. The towel is
 * the exception: it ends the game from within Rub.
 */
#include "game/petcare/pet_care_manager.h"

#include <utility>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/chore/chore.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

namespace {

// State and trigger names must match those in the animator controllers; the code compares and
// fires them as plain strings.
constexpr char kCatState[] = "cat";
constexpr char kCatTrigger[] = "catAnimation";
constexpr char kSoapState[] = "soap";
constexpr char kSoapTrigger[] = "Soap";
constexpr char kShowerState[] = "1";
constexpr char kShowerTrigger[] = "s";
constexpr int kFirstHint = 0;

}  // namespace

void PetCareManager::Describe(eng::TypeInfo<PetCareManager>& t) {
  t.Field("loadingCanvas", &PetCareManager::loadingCanvas)
      .Field("bar", &PetCareManager::bar)
      .Field("catAnimator", &PetCareManager::catAnimator)
      .Field("tutorialManager", &PetCareManager::tutorialManager)
      .Field("particleEffect", &PetCareManager::particleEffect)
      .Field("soundManager", &PetCareManager::soundManager)
      .Field("mainCanvas", &PetCareManager::mainCanvas)
      .Field("sabun", &PetCareManager::sabun)
      .Field("havlu", &PetCareManager::havlu)
      .Field("tarak", &PetCareManager::tarak)
      .Field("fon", &PetCareManager::fon)
      .Field("dus", &PetCareManager::dus)
      .Field("tebrikler", &PetCareManager::tebrikler)
      .Method("BackToMenu", &PetCareManager::BackToMenu)
      .Method("Shake", &PetCareManager::Shake)
      .Method("ResetCurrentObjectPosition", &PetCareManager::ResetCurrentObjectPosition)
      .Method("ActivateColliderOfCurrentObject", &PetCareManager::ActivateColliderOfCurrentObject)
      .Method("GameDone", &PetCareManager::GameDone);
}

void PetCareManager::Start() {
  CheckScene();
  if (tutorialManager) tutorialManager->ShowTutorial(kFirstHint);
}

void PetCareManager::CheckScene() {
  // The cat is found by its tag alone: without it no rubbing would ever count.
  if (!scene().FindWithTag(kPetTag))
    engine().log.Error("no cat: nothing in the scene has the tag " + eng::Quoted(kPetTag) +
                       " (PetCareManager on " + eng::Quoted(gameObject().Path()) + ")");
  // The tools are told apart by their names alone: one named otherwise could never be
  // picked, and the child would hear nothing but the wrong sound.
  const std::pair<const char*, eng::GameObject*> tools[] = {
      {"tarak", tarak.get()}, {"sabun", sabun.get()}, {"dus", dus.get()}, {"havlu", havlu.get()}};
  const std::string manager = " on " + eng::Quoted(gameObject().Path());
  // The step doubles as the index into the table, so its rows must stay in step order: comb, soap,
  // shower, towel.
  for (int step = kComb; step <= kTowel; ++step) {
    const auto& [field, tool] = tools[step];
    const std::string where = std::string("PetCareManager.") + field + manager;
    if (!tool) {
      engine().log.Error("no tool for step " + std::to_string(step) + " (" + where + ")");
    } else if (tool->name() != std::to_string(step)) {
      engine().log.Error("tool " + eng::Quoted(tool->Path()) + " (" + where + ") is named " +
                         eng::Quoted(tool->name()) + ", not " + eng::Quoted(std::to_string(step)) +
                         ": it can never be picked");
    }
  }
}

std::optional<NudgeStep> PetCareManager::NextNudge() const {
  // The range check also guards the array below: once the cat is done currentType is -1, which
  // would index before its start.
  if (objectOnMove || objectOnReset || currentType < kComb || currentType > kTowel)
    return std::nullopt;
  eng::GameObject* const tools[] = {tarak.get(), sabun.get(), dus.get(), havlu.get()};
  eng::GameObject* tool = tools[currentType];
  if (!tool) return std::nullopt;
  return NudgeStep{.from = tool, .to = scene().FindWithTag(kPetTag), .words = currentType};
}

void PetCareManager::Update() {
  RayCheck();
  // Runs after RayCheck, so a tool picked this frame already follows the pointer and one just let
  // go is no longer pulled along.
  if (objectOnMove && currentObject) chore::CarryToPointer(*currentObject);
}

void PetCareManager::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

void PetCareManager::RayCheck() {
  const eng::Input& input = engine().input;
  // At most one branch runs per frame, so the frame of the press does not rub yet. While a tool
  // glides home none of them runs, and the press is dropped, not queued.
  if (input.PointerPressed() && !objectOnMove && !objectOnReset) {
    Press(chore::ObjectUnderPointer(scene()));
  } else if (input.PointerHeld() && objectOnMove && !objectOnReset) {
    Rub(chore::ObjectUnderPointer(scene()));
  } else if (input.PointerReleased() && objectOnMove && !objectOnReset) {
    Release();
  }
}

void PetCareManager::Press(eng::GameObject* hit) {
  if (!hit) return;
  // With currentType at 2 only an object named "2" passes. After the end it is -1, so the tools
  // "0" to "3" all count as wrong.
  if (hit->name() != std::to_string(currentType)) {
    PlaySound(kWrongSound);
    Shake();
    return;
  }
  if (tutorialManager) tutorialManager->PassTutorial();
  objectOnMove = true;
  currentObject = hit;
  // A tool still shaking from a wrong press stops where it is and is carried upright.
  scene().tweens().Kill(*hit);
  // Kept until the release, when it becomes the end point of the glide home.
  objectStartPos = chore::PickUp(*hit);
  if (currentType == kShower) PlaySound(kShowerSound);
}

void PetCareManager::Rub(eng::GameObject* hit) {
  // Away from the cat the tool is only carried: the bar waits.
  if (!hit || !hit->CompareTag(kPetTag)) return;
  if (catAnimator) {
    // Rub runs each frame of the hold, so the trigger is set only while the cat is outside that
    // state.
    if (!catAnimator->IsInState(kCatState)) catAnimator->SetTrigger(kCatTrigger);
  } else {
    ReportOnce("the cat has no animator (PetCareManager.catAnimator on " +
               eng::Quoted(gameObject().Path()) + ")");
  }
  const float dt = engine().time.deltaTime;
  switch (currentType) {
    case kComb:
      // Asked each frame: the sound starts again only after the last one has ended, which keeps it
      // going while the rubbing lasts.
      if (!SoundPlaying()) PlaySound(kRubSound);
      FillBar(dt);
      break;
    case kSoap:
      SoapStep();
      if (!SoundPlaying()) PlaySound(kRubSound);
      FillBar(dt);
      break;
    case kShower:
      ShowerStep();
      FillBar(dt);
      break;
    case kTowel:
      barTimer += dt;
      SetFill(Fill() + (1 - Fill()) * eng::Clamp01(barTimer * 0.25f * dt));
      if (Fill() >= kTowelEnd) {
        // Clears objectOnMove, so neither Rub nor Release runs again for this hold and GameDone is
        // reached once. The towel never sets updateCurrentTypeOnReset, so its arrival home does
        // not raise currentType from -1 back to 0.
        ResetCurrentObjectPosition();
        currentType = kDone;
        GameDone();
      }
      break;
    default:
      break;
  }
}

void PetCareManager::SoapStep() {
  eng::Animator* soap = ToolAnimator();
  // Already lathering means nothing to start; without this the sound and the particles would be
  // restarted on each frame of rubbing.
  if (!soap || soap->IsInState(kSoapState)) return;
  PlaySound(kLatherSound);
  if (particleEffect) particleEffect->Play();
  soap->SetTrigger(kSoapTrigger);
}

void PetCareManager::ShowerStep() {
  eng::Animator* shower = ToolAnimator();
  if (!shower || shower->IsInState(kShowerState)) return;
  if (particleEffect) particleEffect->Stop();
  shower->SetTrigger(kShowerTrigger);
}

void PetCareManager::FillBar(float dt) {
  barTimer += dt;
  // The share of the way taken each frame grows with the time rubbed: the bar creeps,
  // then hurries, like 1 - e^(-t²/8) at any frame rate.
  if (downgradeFlag) {
    // Draining is slower than filling: two seconds past the mark leave about e^(-0.2), or 82%, of
    // the fill. The step stays done however far the bar falls; the next tool just starts from a
    // lower bar.
    SetFill(Fill() + (0 - Fill()) * eng::Clamp01(barTimer / 10 * dt));
    return;
  }
  // The comb aims at 0.25 with its mark at 0.24, since an approach by shares slows down near its
  // target and might never quite reach it. From an empty bar that takes about 5 seconds of
  // unbroken rubbing.
  SetFill(Fill() + (Target(currentType) - Fill()) * eng::Clamp01(barTimer * 0.25f * dt));
  if (Fill() > Mark(currentType)) {
    // The drain starts from zero speed as well, so the bar does not drop abruptly at the mark.
    barTimer = 0;
    updateCurrentTypeOnReset = true;
    downgradeFlag = true;
  }
}

void PetCareManager::Release() {
  ResetCurrentObjectPosition();
  if (soundManager) soundManager->StopSound();
  // The fill is kept but the speed is lost: after a new pick-up the bar creeps again before it
  // hurries.
  barTimer = 0;
  downgradeFlag = false;
}

void PetCareManager::ResetCurrentObjectPosition() {
  objectOnMove = false;
  if (!currentObject) {
    // With no tool there is no glide whose end could clear the flag, and leaving it set would
    // block presses for good.
    objectOnReset = false;
    return;
  }
  objectOnReset = true;
  chore::TurnUpright(*currentObject, kTurnUprightSeconds);
  chore::GlideHomeAtSpeed(*this, *currentObject, objectStartPos, kReturnSpeed);
}

void PetCareManager::ActivateColliderOfCurrentObject() {
  // Advancing here and not at the mark keeps the tool in hand the current one until it is home, so
  // Rub goes on treating it as its own step.
  if (updateCurrentTypeOnReset) {
    barTimer = 0;
    updateCurrentTypeOnReset = false;
    ++currentType;
  }
  objectOnReset = false;
  if (!currentObject) return;
  chore::SetSortingOrder(*currentObject, chore::kRestingSortingOrder);
  // A press finds objects by their colliders, so this is what makes the tool pickable again.
  chore::SetBoxCollider(*currentObject, true);
}

void PetCareManager::Shake() {
  eng::GameObject* tool = nullptr;
  switch (currentType) {
    case 0:
      tool = tarak.get();
      break;
    case 1:
      tool = sabun.get();
      break;
    case 2:
      tool = dus.get();
      break;
    case 3:
      tool = havlu.get();
      break;
    case 4:
      tool = fon.get();
      break;
    default:
      break;
  }
  // After the end no case matches and the tool passed on is null.
  chore::ShakeExpectedTool(tool);
}

void PetCareManager::GameDone() {
  PlaySound(kDoneSound);
  engine().prefs.SetInt(keys::kLastGame, kLastGame);
  chore::Congratulation c;
  c.panel = tebrikler.get();
  // Two different gaps: a scene without mainCanvas goes on quietly with no canvas, while an object
  // that lacks the component is logged.
  c.canvas = mainCanvas ? mainCanvas->GetComponent<eng::Canvas>() : nullptr;
  if (mainCanvas && !c.canvas) {
    engine().log.Error(eng::Quoted(mainCanvas->Path()) + " has no canvas to raise");
  }
  c.sortingOrder = kCongratulationSortingOrder;
  c.seconds = kCongratulationSeconds;
  c.loadingScreen = loadingCanvas.get();
  c.nextScene = scenes::kMainMenu;
  // The routine's id is kept so that BackToMenu can stop it.
  delayRoutine_ = chore::Congratulate(*this, c);
}

void PetCareManager::BackToMenu() {
  // Leaving during the congratulation: one load of the menu, not two.
  if (delayRoutine_) {
    StopRoutine(delayRoutine_);
    delayRoutine_ = 0;
  }
  chore::BackToMenu(engine(), loadingCanvas.get(), kLastGame);
}

float PetCareManager::Fill() const { return bar ? bar->fillAmount() : fill_; }

void PetCareManager::SetFill(float fill) {
  // Without its bar the game still counts, so the cat can be finished.
  if (!bar)
    ReportOnce("no progress bar (PetCareManager.bar on " + eng::Quoted(gameObject().Path()) + ")");
  // Stored even when there is a bar, though Fill then reads the bar itself.
  fill_ = eng::Clamp01(fill);
  if (bar) bar->SetFillAmount(fill_);
}

eng::Animator* PetCareManager::ToolAnimator() {
  if (!currentObject) return nullptr;
  auto* animator = currentObject->GetComponent<eng::Animator>();
  // An animator without a controller has no states to ask about, so it is treated like a missing
  // one.
  if (!animator || !animator->controller) {
    ReportOnce("tool " + eng::Quoted(currentObject->Path()) + " has no animation");
    return nullptr;
  }
  return animator;
}

void PetCareManager::PlaySound(int id) {
  if (soundManager) soundManager->PlaySound(id);
}

bool PetCareManager::SoundPlaying() {
  eng::AudioSource* source = soundManager ? soundManager->Source() : nullptr;
  return source && source->isPlaying();
}

void PetCareManager::ReportOnce(const std::string& what) {
  // insert reports true only for a text not seen before. Callers such as Rub and SetFill run each
  // frame and would otherwise flood the log with the same line.
  if (reported_.insert(what).second) engine().log.Error(what);
}

}  // namespace evc
