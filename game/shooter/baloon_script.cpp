/*
 * Decides what happens when a ball lands. A collision strips the ball's body so that it stays put,
 * then, for a fired ball, CountBalls gathers its colour group through neighbouring balls. A large
 * enough group is moved aside by FakeDestroy and reported to the manager, which adds it to the
 * score and plays the sound; a smaller one stays and has its marks cleared. The isCounted marks
 * are shared by the searches, so one that leaves its balls in play must clear them before the next
 * begins.
 */
#include "game/shooter/baloon_script.h"

#include "engine/layers.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "game/shell/scene_flow.h"
#include "game/shooter/brick_braker_manager.h"

namespace evc {

namespace {

void ClearCounted(const std::vector<eng::GameObject*>& group) {
  for (eng::GameObject* ball : group)
    if (auto* s = ball->GetComponent<BaloonScript>()) s->isCounted = false;
}

}  // namespace

void BaloonScript::Describe(eng::TypeInfo<BaloonScript>& t) {
  t.Field("ballColor", &BaloonScript::ballColor)
      .Field("test", &BaloonScript::test)
      .Method("Check", &BaloonScript::Check);
}

void BaloonScript::Start() {
  if (eng::GameObject* holder = scene().Find(kManagerName))
    man = holder->GetComponent<BrickBrakerManager>();
}

std::vector<eng::GameObject*> BaloonScript::CountBalls() {
  // Marked before looking around, or two touching balls would call each other without end.
  isCounted = true;
  std::vector<eng::GameObject*> group;
  for (eng::Collider2D* c :
       scene().physics().OverlapCircleAll(gameObject().position().xy(), kTouchRadius)) {
    auto* other = c->gameObject().GetComponent<BaloonScript>();
    if (!other || other->isCounted || other->ballColor != ballColor) continue;
    // With A touching B and B touching C, all one colour, A's search returns C, B, A: B skips the
    // already marked A, and each ball adds itself last.
    std::vector<eng::GameObject*> more = other->CountBalls();
    group.insert(group.end(), more.begin(), more.end());
  }
  group.push_back(&gameObject());
  return group;
}

void BaloonScript::RemoveBody() {
  if (auto* body = GetComponent<eng::Rigidbody2D>()) {
    // Off at once, so the ball moves no further in this frame's remaining steps.
    body->SetEnabled(false);
    scene().Destroy(body);
  }
}

void BaloonScript::OnCollisionEnter2D(eng::Collider2D& other) {
  const eng::GameObject& hit = other.gameObject();
  // Leaves before RemoveBody, so a ball that meets a side border keeps its body and flies on.
  if (hit.CompareTag(kBorderTag)) return;
  RemoveBody();
  if (!check) return;
  if (hit.CompareTag(kLowerBorderTag)) {
    FakeDestroy(&gameObject());
    return;
  }
  std::vector<eng::GameObject*> group = CountBalls();
  // Two balls stay, three go. Marks on a cleared group remain until GetBaloon hands each ball out
  // again.
  if (group.size() > kLeastGroup) {
    for (eng::GameObject* ball : group) FakeDestroy(ball);
    if (man) man->BallsCleared(static_cast<int>(group.size()));
  } else {
    ClearCounted(group);
  }
}

void BaloonScript::FixedUpdate() {
  if (!test) return;
  std::vector<eng::GameObject*> group = CountBalls();
  if (group.size() > kLeastGroup) {
    for (eng::GameObject* ball : group) scene().Destroy(ball);
  } else {
    ClearCounted(group);
  }
}

void BaloonScript::FakeDestroy(eng::GameObject* t) {
  if (!t) return;
  if (auto* ball = t->GetComponent<BaloonScript>()) ball->RemoveBody();
  t->SetLocalPosition({0, 0, 10});
}

void BaloonScript::Check() {
  const int ballLayer = eng::LayerFromName("ball");
  const int currentLayer = eng::LayerFromName("current");
  std::vector<eng::Collider2D*> found = scene().physics().OverlapCircleAll(
      gameObject().position().xy(), kCheckRadius, eng::LayerMask(ballLayer));
  if (found.empty() && setFalseIfFinal && man) man->list.emplace_back(&gameObject());
  for (eng::Collider2D* c : found) {
    auto* other = c->gameObject().GetComponent<BaloonScript>();
    if (!other || other->ballColor != ballColor) continue;
    // Leaving the "ball" layer before the recursive call takes this ball out of the searched mask,
    // which keeps the recursion from finding it again.
    other->gameObject().SetLayer(currentLayer);
    other->check = true;
    other->Check();
    other->setFalseIfFinal = true;
    if (man) man->list.emplace_back(&gameObject());
  }
}

void BaloonScript::OnApplicationQuit() { PauseReset(engine()); }

}  // namespace evc
