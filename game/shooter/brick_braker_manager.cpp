#include "game/shooter/brick_braker_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/chore/ending.h"
#include "game/chore/pointer.h"
#include "game/shell/loading_screen.h"
#include "game/shell/scene_flow.h"
#include "game/shooter/baloon_script.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

eng::Vec3 PointerScreen(const eng::Engine& engine) {
  eng::Vec2 p = engine.input.PointerPosition();
  return {p.x, p.y, 0};
}

}  // namespace

void BrickBrakerManager::Describe(eng::TypeInfo<BrickBrakerManager>& t) {
  t.Field("loadingCanvas", &BrickBrakerManager::loadingCanvas)
      .Field("blackBaloonParent", &BrickBrakerManager::blackBaloonParent)
      .Field("yellowBaloonParent", &BrickBrakerManager::yellowBaloonParent)
      .Field("redBaloonParent", &BrickBrakerManager::redBaloonParent)
      .Field("blueBaloonParent", &BrickBrakerManager::blueBaloonParent)
      .Field("layer1", &BrickBrakerManager::layer1)
      .Field("layer2", &BrickBrakerManager::layer2)
      .Field("pivot", &BrickBrakerManager::pivot)
      .Field("gunPoint", &BrickBrakerManager::gunPoint)
      .Field("gun", &BrickBrakerManager::gun)
      .Field("spawnPos", &BrickBrakerManager::spawnPos)
      .Field("soundManager", &BrickBrakerManager::soundManager)
      .Field("tutorialManager", &BrickBrakerManager::tutorialManager)
      .Field("tebrikler", &BrickBrakerManager::tebrikler)
      .Field("clearedText", &BrickBrakerManager::clearedText)
      .Method("BackToMenu", &BrickBrakerManager::BackToMenu)
      .Method("RotateRight", &BrickBrakerManager::RotateRight)
      .Method("RotateLeft", &BrickBrakerManager::RotateLeft)
      .Method("ButtonDown", &BrickBrakerManager::ButtonDown);
}

void BrickBrakerManager::Start() {
  flag = true;
  force = kForceField;
  rotateSpeed = kRotateSpeed;
  LoadBaloons(blackBaloonParent.get(), blackBaloons);
  LoadBaloons(yellowBaloonParent.get(), yellowBaloons);
  LoadBaloons(redBaloonParent.get(), redBaloons);
  LoadBaloons(blueBaloonParent.get(), blueBaloons);
  GenerateBaloons();
  SetCurrentBall();
  if (tutorialManager) tutorialManager->ShowTutorial(0);
}

void BrickBrakerManager::LoadBaloons(eng::GameObject* parent,
                                     std::vector<eng::Ref<eng::GameObject>>& array) {
  array.clear();
  if (!parent) return;
  for (size_t i = 0; i < parent->childCount(); ++i) {
    eng::GameObject* ball = parent->GetChild(i);
    auto* script = ball->GetComponent<BaloonScript>();
    // A ball the rules cannot tell the colour of would never join a group: leave it out.
    if (!script || !StaticBallType::Known(script->ballColor)) {
      engine().log.Error("balloon shooter: ball '" + ball->Path() +
                         "' has no colour of the four; it is left out of its pool");
      continue;
    }
    array.emplace_back(ball);
  }
}

bool BrickBrakerManager::Pool(int pool, std::vector<eng::Ref<eng::GameObject>>*& array, int*& index,
                              const char*& name) {
  switch (pool) {
    case 0:
      array = &redBaloons, index = &redIndex, name = "red";
      return true;
    case 1:
      array = &blueBaloons, index = &blueIndex, name = "blue";
      return true;
    case 2:
      array = &yellowBaloons, index = &yellowIndex, name = "yellow";
      return true;
    case 3:
      array = &blackBaloons, index = &blackIndex, name = "black";
      return true;
    default:
      return false;
  }
}

eng::GameObject* BrickBrakerManager::GetBaloon(int pool) {
  std::vector<eng::Ref<eng::GameObject>>* array = nullptr;
  int* index = nullptr;
  const char* name = "";
  if (!Pool(pool, array, index, name)) return nullptr;
  const size_t p = static_cast<size_t>(pool);
  if (array->empty()) {
    if (!reportedEmpty_[p]) {
      reportedEmpty_[p] = true;
      engine().log.Error(std::string("balloon shooter: the ") + name +
                         " pool is empty; its balls are left out");
    }
    return nullptr;
  }
  if (*index < 0 || *index >= static_cast<int>(array->size())) *index = 0;
  eng::GameObject* ball = (*array)[static_cast<size_t>(*index)].get();
  *index = (*index + 1) % static_cast<int>(array->size());
  if (laying_ && *index == 0 && !reportedReuse_[p]) {
    reportedReuse_[p] = true;
    engine().log.Error(std::string("balloon shooter: the ") + name +
                       " pool is smaller than the rows need; its balls are used again");
  }
  if (!ball) return nullptr;
  // A ball handed out again starts afresh. One fired before would still act as fired:
  // waiting at the gun, a shot coming back down that bumps it would take it, and its
  // group, out of play while it is the loaded ball.
  if (auto* script = ball->GetComponent<BaloonScript>()) {
    script->isCounted = false;
    script->check = false;
  }
  return ball;
}

void BrickBrakerManager::GenerateBaloons() {
  if (!pivot) return;
  const eng::Vec3 p = pivot->position();
  laying_ = true;
  for (int row = 0; row < kRows; ++row) {
    // The middle row sits half a ball to the right and is one ball longer.
    const bool middle = row == 1;
    const int first = middle ? 0 : 1, last = 11;
    for (int k = first; k <= last; ++k) {
      eng::GameObject* ball = GetBaloon(engine().random.Range(0, kPools));
      if (!ball) continue;
      ball->SetPosition(
          {p.x + (middle ? 0.5f : 0) + static_cast<float>(k), p.y - static_cast<float>(row), 0});
    }
  }
  laying_ = false;
}

void BrickBrakerManager::SetCurrentBall() {
  eng::GameObject* ball = GetBaloon(engine().random.Range(0, kPools));
  if (!ball || !spawnPos) {
    // Nothing to load from that pool: try another draw after the usual wait.
    StartRoutine(Check());
    return;
  }
  currentBall = ball;
  ball->SetPosition(spawnPos->position());
  auto* body = ball->GetComponent<eng::Rigidbody2D>();
  if (!body) body = ball->AddComponent<eng::Rigidbody2D>();
  body->SetEnabled(true);
  body->bodyType = eng::Rigidbody2D::BodyType::Dynamic;
  // It waits where it is loaded, and flies straight where it is aimed.
  body->gravityScale = 0;
  body->SetVelocity({0, 0});
  flag = true;
  if (!CheckBaloon() || LoadingSpotBlocked()) {
    engine().log.Info("1");
    // It will not be fired: it stays in the gun, not pushed off by what crowds it.
    body->SetEnabled(false);
    gameover = true;
    StartRoutine(GameOver());
  }
}

bool BrickBrakerManager::LoadingSpotBlocked() {
  if (!currentBall) return false;
  const auto* own = currentBall->GetComponent<eng::CircleCollider2D>();
  // Another ball's collider within the loaded ball's own radius of its middle touches it
  // (a hair more: the physics counts a touch a little before the outlines meet).
  const float radius = (own ? own->radius : BaloonScript::kTouchRadius) + kTouchMargin;
  for (eng::Collider2D* c :
       scene().physics().OverlapCircleAll(currentBall->position().xy(), radius)) {
    eng::GameObject& other = c->gameObject();
    if (&other != currentBall.get() && other.GetComponent<BaloonScript>()) return true;
  }
  return false;
}

void BrickBrakerManager::BallsCleared(int count) {
  cleared += count;
  PlaySound(kGroupSound);
}

bool BrickBrakerManager::CheckBaloon() {
  if (!currentBall) return true;
  return scene()
             .physics()
             .OverlapCircleAll(currentBall->position().xy(), BaloonScript::kTouchRadius)
             .size() < kCrowded;
}

std::optional<NudgeStep> BrickBrakerManager::NextNudge() const {
  if (gameover || check || !currentBall || !tutorialManager || tutorialManager->tutorials.empty())
    return std::nullopt;
  const TutorialFragment& aim = tutorialManager->tutorials[0];
  return NudgeStep{.from = aim.Target.get(), .to = aim.DragTarget.get(), .words = 0};
}

void BrickBrakerManager::Update() {
  const eng::Input& input = engine().input;
  if (!gameover && check) {
    if (input.PointerHeld() && currentBall) {
      latePosition = PointerScreen(engine());
      deltaValueX = latePosition.x - currentPos.x;
      if (std::abs(deltaValueX) > kDeadZonePixels && gun) {
        float z = gun->eulerAngles().z - deltaValueX * rotateSpeed * kTurnScale;
        gun->SetEulerAngles({0, 0, std::clamp(z, kLeastAim, kMostAim)});
      }
    } else if (input.PointerReleased()) {
      if (currentBall) {
        deltaValueX = 0;
        Fire();
      } else {
        // A drag that ended during the reload is over: the next one must start on the
        // platform again, or a press anywhere would aim and fire.
        check = false;
      }
    }
  }
  RayCheck();
}

void BrickBrakerManager::RayCheck() {
  const eng::Input& input = engine().input;
  if (!input.PointerPressed() || check) return;
  engine().log.Info("2");
  eng::GameObject* hit = chore::ObjectUnderPointer(scene());
  if (hit && hit->name() == kPlatformName) {
    if (tutorialManager) tutorialManager->PassTutorial();
    check = true;
    currentPos = PointerScreen(engine());
  }
}

void BrickBrakerManager::Fire() {
  eng::GameObject* ball = currentBall.get();
  if (ball && gun) {
    if (auto* script = ball->GetComponent<BaloonScript>()) script->check = true;
    ball->SetLayer(eng::LayerFromName("current"));
    // A ball that touched something while it waited has lost its body: it still flies.
    auto* body = ball->GetComponent<eng::Rigidbody2D>();
    if (!body || !body->enabled()) {
      body = ball->AddComponent<eng::Rigidbody2D>();
      body->gravityScale = 0;
    }
    const float a = gun->eulerAngles().z * kDegrees;
    body->AddForce({kFireForce * std::cos(a), kFireForce * std::sin(a)});
    PlaySound(kShotSound);
  }
  currentBall = nullptr;
  StartRoutine(Check());
  check = false;
}

eng::Routine BrickBrakerManager::Check() {
  co_await eng::WaitSeconds(kReloadSeconds);
  SetCurrentBall();
}

eng::Routine BrickBrakerManager::GameOver() {
  // The round ends on praise: what was cleared, "Tebrikler!" (said as it shows) and a
  // cheer, a little while before the loading screen.
  if (clearedText) clearedText->text = std::to_string(cleared);
  if (tebrikler) tebrikler->SetActive(true);
  PlaySound(kRoundEndSound);
  co_await eng::WaitSeconds(tebrikler ? kRoundEndSeconds : kGameOverSeconds);
  BackToMenu();
}

void BrickBrakerManager::BackToMenu() {
  gameover = true;
  chore::BackToMenu(engine(), loadingCanvas.get(), kLastGame);
}

void BrickBrakerManager::PlaySound(int id) {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(id);
}

void BrickBrakerManager::OnApplicationPause(bool /*paused*/) { PauseReset(engine()); }

}  // namespace evc
