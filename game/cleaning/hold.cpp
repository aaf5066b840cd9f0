#include "game/cleaning/hold.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/chore/chore.h"
#include "game/shell/loading_screen.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

namespace {

constexpr char kDirtyTag[] = "Dirty";
constexpr char kCleanerTag[] = "Cleaner";
constexpr char kCleaningObjectTag[] = "CleaningObject";
// Handed to the glide as text, so it must match the method name registered in Describe.
constexpr char kPlayTut[] = "PlayTut";

eng::Vec3 PointerScreen(const eng::Engine& engine) {
  eng::Vec2 p = engine.input.PointerPosition();
  return {p.x, p.y, 0};
}

}  // namespace

void Hold::Describe(eng::TypeInfo<Hold>& t) {
  t.Field("loadingCanvas", &Hold::loadingCanvas)
      .Field("particleEffect", &Hold::particleEffect)
      .Field("soundManager", &Hold::soundManager)
      .Field("cleaner", &Hold::cleaner)
      .Field("tm", &Hold::tm)
      .Field("su", &Hold::su)
      .Field("dirtCleaned", &Hold::dirtCleaned)
      .Field("numberOfDirt", &Hold::numberOfDirt)
      .Field("cleanerTH", &Hold::cleanerTH)
      .Field("cleanerIndex", &Hold::cleanerIndex)
      .Field("tebrikler", &Hold::tebrikler)
      .Field("maincanvas", &Hold::maincanvas)
      .Method("BackToMenu", &Hold::BackToMenu)
      .Method("ResetCurrentObjectPosition", &Hold::ResetCurrentObjectPosition)
      .Method("ActivateColliderOfCurrentObject", &Hold::ActivateColliderOfCurrentObject)
      .Method("PlayTut", &Hold::PlayTut)
      .Method("CheckDone", &Hold::CheckDone);
}

void Hold::Start() {
  if (tm) tm->ShowTutorial(kFirstHint);
}

void Hold::Update() {
  // A hint that freezes the room freezes the child's hand too; what is carried still
  // follows the finger.
  if (engine().time.timeScale >= kLeastTimeScale) RayCheck();
  if (objectOnMove && currentObject) chore::CarryToPointer(*currentObject);
}

void Hold::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

std::optional<NudgeStep> Hold::NextNudge() const {
  if (objectOnMove || objectOnReset || obkecyPickedUp || leaveRoutine_) return std::nullopt;
  if (cleanerIndex > cleanerTH) return NudgeStep{.from = su.get(), .to = cleaner.get(), .words = 1};
  if (!cleaner) return std::nullopt;
  // The spot nearest the sponge: the shortest way to show.
  eng::GameObject* nearest = nullptr;
  for (eng::GameObject* spot : scene().FindAllWithTag(kDirtyTag)) {
    if (!nearest || eng::Distance(spot->position(), cleaner->position()) <
                        eng::Distance(nearest->position(), cleaner->position()))
      nearest = spot;
  }
  return NudgeStep{.from = cleaner.get(), .to = nearest, .words = 0};
}

void Hold::RayCheck() {
  const eng::Input& input = engine().input;
  // All three branches need objectOnReset to be false, so nothing can be grabbed, wiped or
  // released during a glide home. The obkecyPickedUp test also covers the spraying, when neither
  // of the other flags is set.
  if (input.PointerPressed() && !objectOnMove && !objectOnReset && !obkecyPickedUp) {
    PickUp(chore::ObjectUnderPointer(scene()));
  } else if (input.PointerHeld() && objectOnMove && !objectOnReset) {
    Wipe(chore::ObjectUnderPointer(scene()));
  } else if (input.PointerReleased() && objectOnMove && !objectOnReset) {
    Release(chore::ObjectUnderPointer(scene()));
  }
}

void Hold::PickUp(eng::GameObject* hit) {
  if (!hit) return;
  if (hit->CompareTag(kDirtyTag)) {
    // A bare finger on a spot: the tool that cleans it wobbles (the bottle when the sponge
    // is worn out), with a soft sound.
    PlaySound(kOopsSound);
    chore::ShakeExpectedTool(cleanerIndex > cleanerTH ? su.get() : cleaner.get());
    return;
  }
  if (tm) tm->PassTutorial();
  obkecyPickedUp = true;
  objectOnMove = true;
  currentObject = hit;
  // Its collider goes off so that the tests under the finger find what lies beneath.
  objectStartPos = chore::PickUp(*hit);
}

void Hold::Wipe(eng::GameObject* hit) {
  if (!hit || !hit->CompareTag(kDirtyTag) || !currentObject ||
      !currentObject->CompareTag(kCleanerTag)) {
    return;
  }
  if (tm) tm->PassTutorial();
  lp = PointerScreen(engine());
  // Resting on a spot does nothing: only moving the sponge scrubs.
  if (eng::Distance(fp, lp) < moveThreshold) return;
  if (dirtFlag) {
    dirtFlag = false;
    PlaySound(kScrubSound);
  }
  fp = PointerScreen(engine());
  lp = fp;
  // Tested before this stroke's wear is added. With the default limit of 0.08, 67 strokes bring
  // the wear to 0.0804, and the 68th sends the sponge home without fading the spot.
  if (cleanerIndex > cleanerTH) {
    SendWornSpongeHome();
    return;
  }
  cleanerIndex += kWearPerStroke;
  engine().log.Info(eng::FormatFloat(cleanerIndex));

  auto* spot = hit->GetComponent<eng::SpriteRenderer>();
  if (!spot) {
    engine().log.Error("dirt spot '" + hit->Path() + "' has no sprite to fade");
    return;
  }
  // The tint becomes white; only the alpha tells how much dirt is left.
  spot->color = {1, 1, 1, spot->color.a - cleanerIndex};
  if (auto* sponge = currentObject->GetComponent<eng::SpriteRenderer>()) {
    // A sixth of the wear per stroke adds up to about 0.46 over 67 strokes, so a white sponge ends
    // near 0.54.
    const float grey = cleanerIndex / 6;
    const eng::Color c = sponge->color;
    sponge->color = {c.r - grey, c.g - grey, c.b - grey, 1};
  }
  if (spot->color.a < kVanishAlpha) RemoveSpot(*hit);
}

void Hold::RemoveSpot(eng::GameObject& spot) {
  dirtFlag = true;
  spot.GetComponent<eng::SpriteRenderer>()->color = {1, 1, 1, 0};
  if (particleEffect) {
    // The spot's position is read here, before the spot is destroyed below.
    particleEffect->gameObject().SetPosition(spot.position());
    particleEffect->Play();
  }
  PlaySound(kSparkleSound);
  scene().Destroy(&spot);
  ++dirtCleaned;
  CheckDone();
}

void Hold::SendWornSpongeHome() {
  dirtFlag = true;
  StopSound();
  // Same trip home as any other object, but PlayTut is called on arrival instead of the plain
  // collider callback.
  GlideHome(kPlayTut);
}

void Hold::Release(eng::GameObject* hit) {
  if (!(hit && hit->CompareTag(kCleanerTag) && currentObject &&
        currentObject->CompareTag(kCleaningObjectTag))) {
    const bool bottleMissed = currentObject && currentObject->CompareTag(kCleaningObjectTag);
    ResetCurrentObjectPosition();
    // The sponge let go anywhere is the end of a scrub; the bottle, a drop that missed.
    if (bottleMissed) PlaySound(kOopsSound);
    return;
  }
  // The bottle was let go on the sponge. The hand stays busy until the bottle is home.
  objectOnMove = false;
  eng::GameObject& bottle = *currentObject;
  if (eng::GameObject* stand = hit->GetChild(0)) {
    bottle.SetPosition(stand->position());
    scene().tweens().RotateTo(bottle, stand->eulerAngles(), kTurnUprightSeconds);
  } else {
    engine().log.Error("sponge '" + hit->Path() + "' has no child 0 to place the bottle at");
    bottle.SetPosition(hit->position());
  }
  StartRoutine(Spray(currentObject));
  cleanerIndex = 0;
}

eng::Routine Hold::Spray(eng::Ref<eng::GameObject> bottle) {
  eng::Ref<eng::GameObject> mist = bottle->GetChild(0);
  if (mist) mist->SetActive(true);
  PlaySound(kSpraySound);
  co_await eng::WaitSeconds(kSpraySeconds);
  // The mist and the sponge are checked again after the wait, since either may have gone
  // meanwhile.
  if (mist) mist->SetActive(false);
  if (cleaner) {
    if (auto* sponge = cleaner->GetComponent<eng::SpriteRenderer>()) sponge->color = {1, 1, 1, 1};
  }
  ResetCurrentObjectPosition();
}

void Hold::CheckDone() {
  // An exact match, so a count that has already passed numberOfDirt does not finish the room.
  if (dirtCleaned != numberOfDirt) return;
  // Stored before the congratulation, so a finished room counts even if the child
  // leaves during it.
  const int room = scene().buildIndex();
  const int next = FinishCleaningRoom(engine().prefs, room);

  // Done now rather than at the end of the glide, where ActivateColliderOfCurrentObject would do
  // it.
  if (currentObject) chore::SetSortingOrder(*currentObject, chore::kRestingSortingOrder);
  objectOnMove = false;
  ResetCurrentObjectPosition();

  chore::Congratulation c;
  c.panel = tebrikler.get();
  c.canvas = maincanvas.get();
  c.sortingOrder = kCongratulationSortingOrder;
  c.seconds = kCongratulationSeconds;
  c.loadingScreen = loadingCanvas.get();
  c.nextScene = next;
  // The id is kept so that BackToMenu can stop the pending move to the next room.
  leaveRoutine_ = chore::Congratulate(*this, c);
}

void Hold::ResetCurrentObjectPosition() {
  dirtFlag = true;
  StopSound();
  GlideHome(chore::kActivateCollider);
}

void Hold::GlideHome(const char* callback) {
  objectOnMove = false;
  if (!currentObject) {
    // Nothing left to bring back (the scene took it away): the hand is free again.
    objectOnReset = false;
    obkecyPickedUp = false;
    return;
  }
  // Stays set until the arrival callback clears it, so a callback that skips
  // ActivateColliderOfCurrentObject would leave the pointer ignored.
  objectOnReset = true;
  chore::TurnUpright(*currentObject, kTurnUprightSeconds);
  chore::GlideHomeAtSpeed(*this, *currentObject, objectStartPos, kReturnSpeed, callback);
}

void Hold::ActivateColliderOfCurrentObject() {
  if (currentObject) {
    chore::SetSortingOrder(*currentObject, chore::kRestingSortingOrder);
    chore::SetBoxCollider(*currentObject, true);
  }
  // Cleared even when the object is gone, or the hand would stay busy for good.
  objectOnReset = false;
  obkecyPickedUp = false;
}

void Hold::PlayTut() {
  if (tm) tm->ShowTutorial(kSprayHint);
  // This callback replaces the usual one, so it must free the hand and make the sponge pickable
  // itself.
  ActivateColliderOfCurrentObject();
  chore::ShakeExpectedTool(su.get());
}

void Hold::BackToMenu() {
  // A child who leaves during the congratulation goes to the menu, as asked, and not on
  // to the next room when the congratulation ends.
  if (leaveRoutine_) {
    StopRoutine(leaveRoutine_);
    // Zeroed so that a second press does not stop the same routine again.
    leaveRoutine_ = 0;
  }
  chore::BackToMenu(engine(), loadingCanvas.get(), kLastGame);
}

void Hold::PlaySound(int id) {
  // Without a SoundManager under the sound root the room simply plays on in silence.
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(id);
}

void Hold::StopSound() {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->StopSound();
}

}  // namespace evc
