#include "game/toolorganizing/tool_manager.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/chore/chore.h"
#include "game/chore/tool_target_script.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void ToolManager::Describe(eng::TypeInfo<ToolManager>& t) {
  t.Field("toolSet1", &ToolManager::toolSet1)
      .Field("toolSet2", &ToolManager::toolSet2)
      .Field("toolTargets1", &ToolManager::toolTargets1)
      .Field("toolTargets2", &ToolManager::toolTargets2)
      .Field("loadingCanvas", &ToolManager::loadingCanvas)
      .Field("soundManager", &ToolManager::soundManager)
      .Field("maincanvas", &ToolManager::maincanvas)
      .Field("tebrikler", &ToolManager::tebrikler)
      .Method("BackToMenu", &ToolManager::BackToMenu)
      .Method("ActivateColliderOfCurrentObject", &ToolManager::ActivateColliderOfCurrentObject);
}

void ToolManager::Start() {
  CheckSets();
  tm = gameObject().GetComponent<TutorialManager>();
  if (tm) tm->ShowTutorial(kFirstHint);
  if (toolSet1) toolSet1->SetActive(true);
}

void ToolManager::CheckSets() {
  // The board changes and the game ends only once a set's six are in place: a set of
  // another size would never end, or end early.
  const std::pair<const char*, eng::GameObject*> sets[] = {{"toolSet1", toolSet1.get()},
                                                           {"toolSet2", toolSet2.get()}};
  for (const auto& [field, set] : sets) {
    const std::string where =
        std::string("ToolManager.") + field + " on " + eng::Quoted(gameObject().Path());
    if (!set) {
      engine().log.Error("no tool set (" + where + ")");
    } else if (set->childCount() != static_cast<size_t>(kToolsPerSet)) {
      engine().log.Error("tool set " + eng::Quoted(set->Path()) + " (" + where + ") has " +
                         std::to_string(set->childCount()) + " tools: its board is done once " +
                         std::to_string(kToolsPerSet) + " are in place");
    }
  }
}

void ToolManager::Update() {
  RayCheck();
  if (toolPickedUp && currentToolObject) chore::CarryToPointer(*currentToolObject);
}

void ToolManager::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

std::optional<NudgeStep> ToolManager::NextNudge() const {
  const eng::GameObject* set = secondPhase ? toolSet2.get() : toolSet1.get();
  if (toolPickedUp || objectOnReset || !set) return std::nullopt;
  for (size_t i = 0; i < set->childCount(); ++i) {
    eng::GameObject* tool = set->GetChild(i);
    const auto* target = tool ? tool->GetComponent<toolTargetScript>() : nullptr;
    if (!target || !target->targetPosition) continue;
    if (eng::Distance(tool->position(), target->targetPosition->position()) > 0.01f)
      return NudgeStep{.from = tool, .to = target->targetPosition.get(), .words = kFirstHint};
  }
  return std::nullopt;
}

void ToolManager::RayCheck() {
  const eng::Input& input = engine().input;
  if (input.PointerPressed() && !toolPickedUp && !objectOnReset) {
    // Any press passes the hint, even one on the empty board: the child has seen it.
    if (tm) tm->PassTutorial();
    if (eng::GameObject* hit = chore::ObjectUnderPointer(scene())) PickUp(*hit);
  } else if (input.PointerReleased() && toolPickedUp && !objectOnReset) {
    Release();
  }
}

void ToolManager::PickUp(eng::GameObject& tool) {
  currentToolObject = &tool;
  toolStartPosition = chore::PickUp(tool);
  toolPickedUp = true;
}

void ToolManager::Release() {
  eng::GameObject* tool = currentToolObject.get();
  if (!tool) {
    // The scene took the tool away while it was carried: nothing to bring back.
    toolPickedUp = false;
    return;
  }
  auto* target = tool->GetComponent<toolTargetScript>();
  if (!target || !target->targetPosition) {
    engine().log.Error(
        "tool '" + tool->Path() + "' has no place to go: " +
        (target ? "its toolTargetScript has no targetPosition" : "it has no toolTargetScript"));
    GlideHome();
    return;
  }
  eng::GameObject& place = *target->targetPosition;
  if (eng::Distance(tool->position(), place.position()) < kPlaceDistance) {
    Place(*tool, place, target->targetRotation);
  } else {
    PlaySound(kOopsSound);
    GlideHome();
  }
}

void ToolManager::Place(eng::GameObject& tool, eng::GameObject& place, eng::Vec3 angles) {
  toolPickedUp = false;
  ++numberOfToolsInserted;
  // The collider stays off: a tool in its place is not picked again.
  scene().tweens().MoveTo(tool, place.position(), kSlideInSeconds);
  scene().tweens().RotateTo(tool, angles, kTurnInSeconds);
  StartRoutine(Check());
  PlaySound(kClickSound);
}

void ToolManager::PlaySound(int id) {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(id);
}

void ToolManager::GlideHome() {
  toolPickedUp = false;
  objectOnReset = true;
  chore::GlideHomeOver(*this, *currentToolObject, toolStartPosition, kReturnSeconds);
}

void ToolManager::ActivateColliderOfCurrentObject() {
  if (currentToolObject) {
    chore::SetSortingOrder(*currentToolObject, chore::kRestingSortingOrder);
    chore::SetBoxCollider(*currentToolObject, true);
  }
  objectOnReset = false;
}

eng::Routine ToolManager::Check() {
  // Back among the other tools as it slides in; the next one carried draws over it.
  if (currentToolObject) chore::SetSortingOrder(*currentToolObject, chore::kRestingSortingOrder);
  co_await eng::WaitSeconds(kCheckSeconds);
  if (numberOfToolsInserted != kToolsPerSet) co_return;
  if (!secondPhase) {
    numberOfToolsInserted = 0;
    if (toolSet1) toolSet1->SetActive(false);
    if (toolTargets1) toolTargets1->SetActive(false);
    if (toolSet2) toolSet2->SetActive(true);
    if (toolTargets2) toolTargets2->SetActive(true);
    secondPhase = true;
    co_return;
  }
  co_await eng::WaitSeconds(kBeforeCongratulationSeconds);
  engine().prefs.SetInt(keys::kLastGame, kLastGameFinished);
  Delay3();
}

void ToolManager::Delay3() {
  chore::Congratulation c;
  c.panel = tebrikler.get();
  c.canvas = maincanvas.get();
  c.sortingOrder = kCongratulationSortingOrder;
  c.seconds = kCongratulationSeconds;
  c.loadingScreen = loadingCanvas.get();
  c.nextScene = scenes::kMainMenu;
  chore::Congratulate(*this, c);
}

void ToolManager::BackToMenu() {
  chore::BackToMenu(engine(), loadingCanvas.get(), kLastGameLeaving);
}

}  // namespace evc
