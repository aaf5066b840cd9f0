/*
 * Runs the balloon game from two pools of balloons that are reused, never created or destroyed
 * here. Start fills the pools; after that each Update advances the launch timer, handles a tap and
 * then refreshes the hint's hand. A launch takes the next balloon of a pool, places it on the
 * launch line and activates its BaloonObject, which handles the flight. Both kinds of tap end in
 * Pop, which shows baloonCount and passes it to the milestone, so the count has to be changed
 * before Pop is called.
 */
#include "game/balloonpop/baloon_manager.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/balloonpop/baloon_object.h"
#include "game/chore/ending.h"
#include "game/chore/pointer.h"
#include "game/shell/loading_screen.h"
#include "game/shell/milestone_cheer.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

namespace {

// Rebuilds the set from the direct children, so their order in the scene is the launch order.
// Clearing first lets it be called again without duplicates, and a null parent leaves the set
// empty, which NextOf reports at the first launch that needs it.
void FillFrom(const eng::GameObject* parent, std::vector<eng::Ref<eng::GameObject>>& set) {
  set.clear();
  if (!parent) return;
  set.reserve(parent->childCount());
  for (size_t i = 0; i < parent->childCount(); ++i) set.emplace_back(parent->GetChild(i));
}

// A hint step counts as passed once its key no longer reads 1; a scene without the
// step has nothing to wait for.
bool HintPassed(const TutorialManager* hints, size_t step, const eng::Preferences& prefs) {
  if (!hints || step >= hints->tutorials.size()) return true;
  return !hints->tutorials[step].IsActive(prefs);
}

}  // namespace

void BaloonManager::Describe(eng::TypeInfo<BaloonManager>& t) {
  t.Field("parentObjectGood", &BaloonManager::parentObjectGood)
      .Field("parentObjectBad", &BaloonManager::parentObjectBad)
      .Field("leftMost", &BaloonManager::leftMost)
      .Field("rightMost", &BaloonManager::rightMost)
      .Field("baloonCounterText", &BaloonManager::baloonCounterText)
      .Field("tutorialManager", &BaloonManager::tutorialManager)
      .Field("soundManager", &BaloonManager::soundManager)
      .Field("goodBurst", &BaloonManager::goodBurst)
      .Field("badBurst", &BaloonManager::badBurst)
      .Field("loadingCanvas", &BaloonManager::loadingCanvas)
      .Field("noSign", &BaloonManager::noSign)
      .Field("milestone", &BaloonManager::milestone)
      .Method("SpawnBaloons", &BaloonManager::SpawnBaloons)
      .Method("UpdateBaloonCount", &BaloonManager::UpdateBaloonCount)
      .Method("BackToMenu", &BaloonManager::BackToMenu);
}

// Sets the launch interval and the ratios from the constants, so values given to those fields
// before Start are lost. The timer is not touched: from its initial 0, the first launch comes
// after a full interval.
void BaloonManager::Start() {
  LoadGoodBaloons();
  LoadBadBaloons();
  baloonSpawnTime = kSpawnSeconds;
  goodBaloonRatio = kGoodRatio;
  badBaloonRatio = 1 - kGoodRatio;
}

void BaloonManager::LoadGoodBaloons() { FillFrom(parentObjectGood.get(), goodBaloons); }
void BaloonManager::LoadBadBaloons() { FillFrom(parentObjectBad.get(), badBaloons); }

void BaloonManager::Update() {
  baloonSpawnTimer += engine().time.deltaTime;
  if (baloonSpawnTimer >= baloonSpawnTime) {
    // Time beyond the interval is dropped, not carried over: a single frame of 2.5 seconds
    // launches one balloon, not two.
    baloonSpawnTimer = 0;
    SpawnBaloons();
  }
  RayCheck();
  // Comes after RayCheck, which may pass a hint, so the hand follows the tutorial step as this
  // frame's tap left it.
  ShowNoOnHand();
}

void BaloonManager::ShowNoOnHand() {
  const bool no = tutorialManager && tutorialManager->currentTutorial == BaloonObject::kBadHint;
  // SetActive is called only when the state has to change, not on every frame.
  if (noSign && noSign->activeSelf() != no) noSign->SetActive(no);
  if (!tutorialManager || !tutorialManager->tutorialIndicator) return;
  // On real time, like the rest of the hand.
  const float wag =
      no ? kWagDegrees * std::sin(2 * 3.14159265f * kWagsPerSecond *
                                  static_cast<float>(engine().time.realtimeSinceStartup))
         : 0;
  // Set on every frame, with 0 outside the bad hint, so the hand straightens once that hint is
  // over. At 1.5 wags a second a full swing takes two thirds of a second, and the first peak of 14
  // degrees falls at one sixth.
  tutorialManager->tutorialIndicator->SetEulerAngles({0, 0, wag});
}

eng::GameObject* BaloonManager::NextOf(std::vector<eng::Ref<eng::GameObject>>& set, int& index,
                                       const char* kind, bool& reported) {
  if (set.empty()) {
    if (!reported) {
      reported = true;
      engine().log.Error(std::string("balloon pop: no ") + kind +
                         " balloons in the scene; their launches are skipped");
    }
    return nullptr;
  }
  // The index is a public field and the set can be refilled with fewer balloons, so a value out of
  // range starts again from the first.
  if (index < 0 || index >= static_cast<int>(set.size())) index = 0;
  eng::GameObject* balloon = set[static_cast<size_t>(index)].get();
  // Moves on even when the reference taken above is null, so one lost balloon costs one launch and
  // does not block the rest. In a set of 3, index 2 is followed by 0.
  index = (index + 1) % static_cast<int>(set.size());
  return balloon;
}

void BaloonManager::SpawnBaloons() {
  if (!leftMost || !rightMost) return;
  eng::Random& random = engine().random;
  // Compared with goodBaloonRatio to choose the kind: at 0.66, a draw of 0.5 launches a good
  // balloon and 0.8 a bad one.
  const float r = random.Value();
  const eng::Vec3 right = rightMost->position();
  const float x = random.Range(leftMost->position().x, right.x);
  eng::GameObject* balloon = r < goodBaloonRatio
                                 ? NextOf(goodBaloons, goodBaloonIndex, "good", reportedNoGood_)
                                 : NextOf(badBaloons, badBaloonIndex, "bad", reportedNoBad_);
  if (!balloon) return;  // a set gone from the scene (the Ref let go of it) is skipped too
  // The balloon is placed before Activate, so its flight begins with the balloon already on the
  // launch line.
  balloon->SetPosition({x, right.y, right.z});
  if (auto* flight = balloon->GetComponent<BaloonObject>()) flight->Activate();
}

void BaloonManager::RayCheck() {
  if (!engine().input.PointerPressed()) return;
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  if (!hit) return;
  // A child who cannot read the bubble does what the hand shows: a tap on the balloon it
  // points at passes that hint. A smiling balloon then pops and counts; the spiky one the
  // hand said no to is left alone.
  const auto* flight = hit->GetComponent<BaloonObject>();
  // Read before PassTutorial, because passing the hint may change which balloon the hand points
  // at.
  const int pointed = flight ? flight->HintPointingHere() : -1;
  if (pointed >= 0) tutorialManager->PassTutorial();
  // Has to come before the tag tests: the bad hint has just been passed, so HintPassed could now
  // let this same tap pop the balloon and clear the count.
  if (pointed == BaloonObject::kBadHint) return;
  if (hit->CompareTag(BaloonObject::kBadTag) &&
      HintPassed(tutorialManager.get(), BaloonObject::kBadHint, engine().prefs)) {
    baloonCount = 0;
    Pop(*hit, badBurst.get(), kBadPopSound);
  } else if (hit->CompareTag(BaloonObject::kGoodTag) &&
             HintPassed(tutorialManager.get(), BaloonObject::kGoodHint, engine().prefs)) {
    ++baloonCount;
    Pop(*hit, goodBurst.get(), kGoodPopSound);
  }
}

// Shared ending of both kinds of pop. The burst is moved to the balloon before Explode, while the
// balloon is still where it was tapped. Each kind has a single burst, so a quick second pop moves
// that same one.
void BaloonManager::Pop(eng::GameObject& balloon, eng::ParticleSystem* burst, int sound) {
  if (burst) {
    burst->gameObject().SetPosition(balloon.position());
    burst->Play();
  }
  if (auto* flight = balloon.GetComponent<BaloonObject>()) flight->Explode();
  UpdateBaloonCount();
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(sound);
}

// Picks the lowest good balloon that is activated, active in the scene and within the height band,
// whose two limits count as inside. With balloons at -5, -1 and 2 it picks the one at -1, since -5
// is below the band.
std::optional<NudgeStep> BaloonManager::NextNudge() const {
  eng::GameObject* lowest = nullptr;
  for (const eng::Ref<eng::GameObject>& balloon : goodBaloons) {
    const auto* flight = balloon ? balloon->GetComponent<BaloonObject>() : nullptr;
    if (!flight || !flight->isActivated || !balloon->activeInHierarchy()) continue;
    const float y = balloon->position().y;
    if (y < kNudgeLowest || y > kNudgeHighest) continue;
    if (!lowest || y < lowest->position().y) lowest = balloon.get();
  }
  if (!lowest) return std::nullopt;
  return NudgeStep{.from = lowest, .words = BaloonObject::kGoodHint};
}

void BaloonManager::UpdateBaloonCount() {
  if (baloonCounterText) baloonCounterText->text = std::to_string(baloonCount);
  // Told after every pop, including the 0 that follows a bad balloon, so the milestone also learns
  // that the row was broken.
  if (milestone) milestone->Reached(baloonCount);
}

void BaloonManager::BackToMenu() { chore::BackToMenu(engine(), loadingCanvas.get(), kLastGame); }

}  // namespace evc
