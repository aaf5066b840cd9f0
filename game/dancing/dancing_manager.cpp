/*
 * Runs a swipe-and-arrow dancing game: each frame it judges the child's input, then counts towards
 * the next arrow. SpawnArrow takes an arrow from the pool of a random direction, puts it at the
 * entry mark and starts it. The arrows write the expected direction through SetMove, and Move
 * compares the child's answer with it to change the dance, the score and the sound. ShowT freezes
 * game time for the first hint, and a swipe or BackToMenu sets it running again, so a change to
 * one of them must keep the others in step.
 */
#include "game/dancing/dancing_manager.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/chore/ending.h"
#include "game/dancing/arrow_object.h"
#include "game/shell/grown_up_gate.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/shell/milestone_cheer.h"
#include "game/sound/music_manager.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

namespace {

// Trigger names in the cat's animator; they must match it letter for letter.
constexpr char kDance[] = "Dance";
constexpr char kStop[] = "Stop";

}  // namespace

// spawnTime and moveThreshold are not exposed here because Start overwrites them.
void DancingManager::Describe(eng::TypeInfo<DancingManager>& t) {
  t.Field("loadingCanvas", &DancingManager::loadingCanvas)
      .Field("mostRight", &DancingManager::mostRight)
      .Field("scoreText", &DancingManager::scoreText)
      .Field("milestone", &DancingManager::milestone)
      .Field("rightParent", &DancingManager::rightParent)
      .Field("leftParent", &DancingManager::leftParent)
      .Field("upParent", &DancingManager::upParent)
      .Field("downParent", &DancingManager::downParent)
      .Field("tutorialManager", &DancingManager::tutorialManager)
      .Field("DancerAnimator", &DancingManager::DancerAnimator)
      .Field("catFirstPos", &DancingManager::catFirstPos)
      .Field("cat", &DancingManager::cat)
      .Field("soundManager", &DancingManager::soundManager)
      .Field("up", &DancingManager::up)
      .Field("left", &DancingManager::left)
      .Field("down", &DancingManager::down)
      .Field("right", &DancingManager::right)
      .Method("ShowT", &DancingManager::ShowT)
      .Method("BackToMenu", &DancingManager::BackToMenu);
}

// The swipe threshold follows the screen: at 1000 pixels high it is 1000 * 0.03 = 30 pixels. The
// pools are copied once here, so arrows added under a parent later are not used. The gate may be
// absent, and CheckInput then skips its test.
void DancingManager::Start() {
  spawnTime = kSpawnSeconds;
  moveThreshold = engine().screenSize.y * kSwipeShare;
  gate_ = scene().FindObjectOfType<GrownUpGate>();
  LoadTransforms(rightParent.get(), rightArrows);
  LoadTransforms(leftParent.get(), leftArrows);
  LoadTransforms(upParent.get(), upArrows);
  LoadTransforms(downParent.get(), downArrows);
  if (auto* music = PlayerIn<MusicManager>(soundManager.get())) music->PlayMusic(0);
}

// A missing parent leaves the pool empty, which SpawnArrow reports when that direction is drawn.
void DancingManager::LoadTransforms(const eng::GameObject* parent,
                                    std::vector<eng::Ref<eng::GameObject>>& array) {
  array.clear();
  if (!parent) return;
  for (size_t i = 0; i < parent->childCount(); ++i) array.emplace_back(parent->GetChild(i));
}

void DancingManager::Update() {
  CheckInput();
  spawnTimer += engine().time.deltaTime;
  if (spawnTimer >= spawnTime) {
    spawnTimer = 0;
    SpawnArrow();
  }
}

// Draws one of the four move codes and uses the next arrow of that pool. Whatever is missing is
// reported once and costs this turn; the timer has already been reset, so the next try comes a
// full interval later.
void DancingManager::SpawnArrow() {
  const int k = engine().random.Range(kRight, kUp + 1);
  std::vector<eng::Ref<eng::GameObject>>* pool = nullptr;
  int* poolIndex = nullptr;
  const char* name = "";
  switch (k) {
    case kRight:
      pool = &rightArrows, poolIndex = &rightIndex, name = "right";
      break;
    case kDown:
      pool = &downArrows, poolIndex = &downIndex, name = "down";
      break;
    case kLeft:
      pool = &leftArrows, poolIndex = &leftIndex, name = "left";
      break;
    default:
      pool = &upArrows, poolIndex = &upIndex, name = "up";
      break;
  }
  const std::string direction = name;
  if (pool->empty()) {
    ReportOnce(std::string("the ")
                   .append(direction)
                   .append(" arrow pool is empty: no ")
                   .append(direction)
                   .append(" arrow comes"));
    return;
  }
  // The wrap at the end of this method goes by the parent's child count, while the pool was filled
  // in Start. If the two differ, the index could lie past the pool's end, so it is checked again
  // before use.
  if (*poolIndex < 0 || *poolIndex >= static_cast<int>(pool->size())) *poolIndex = 0;
  currentArrow = (*pool)[*poolIndex];
  // Advances even when the arrow turns out to be unusable, so one bad entry does not block the
  // rest of its pool.
  ++*poolIndex;

  if (!mostRight) {
    ReportOnce("the dancing game has no mostRight mark: no arrow comes");
  } else if (!currentArrow) {
    ReportOnce(
        std::string("an arrow of the ").append(direction).append(" pool is gone: it is skipped"));
  } else if (auto* arrow = currentArrow->GetComponent<ArrowObject>()) {
    // The position comes first: the arrow starts its slide, and takes its lane, from where it
    // stands when activated.
    currentArrow->SetPosition(mostRight->position());
    arrow->Activate();
  } else {
    ReportOnce(std::string("'")
                   .append(currentArrow->Path())
                   .append("' has no ArrowObject: it is skipped"));
  }

  // Each pool starts over once every arrow of it has been used.
  const std::pair<int*, const eng::GameObject*> pools[] = {{&rightIndex, rightParent.get()},
                                                           {&leftIndex, leftParent.get()},
                                                           {&upIndex, upParent.get()},
                                                           {&downIndex, downParent.get()}};
  for (auto [index, parent] : pools) {
    // With four children, using the arrow at index 3 moves the index to 4, and it goes back to 0
    // here.
    if (!parent || *index >= static_cast<int>(parent->childCount())) *index = 0;
  }
}

void DancingManager::CheckInput() {
  const eng::Input& input = engine().input;
  if (gate_ && (gate_->GateOpen() || gate_->CornerOpen())) {
    // A finger still down when the question closes does not dance until it is lifted.
    moveFlag = input.PointerHeld();
    // Forgets the press, and the return also skips the arrow keys below.
    fp = lp = {0, 0, 0};
    return;
  }
  const eng::Vec2 pointer = input.PointerPosition();
  if (input.PointerPressed()) {
    fp = lp = {pointer.x, pointer.y, 0};
  } else if (input.PointerHeld() && !moveFlag) {
    lp = {pointer.x, pointer.y, 0};
    const float dx = lp.x - fp.x, dy = lp.y - fp.y;
    // Either axis alone can pass the threshold. With a threshold of 30, a drag of 40 across and 10
    // down is a swipe; 25 across and 25 down is not, though it is about 35 long.
    if (std::fabs(dy) > moveThreshold || std::fabs(dx) > moveThreshold) {
      if (tutorialManager) tutorialManager->PassTutorial();
      engine().prefs.SetInt(keys::kDanceTut, 1);
      // Ends the freeze ShowT may have started. A wrong swipe does this too, and the hint then
      // counts as done on this device.
      engine().time.timeScale = 1;
      // The longer side of the swipe wins; a perfect diagonal counts as sideways.
      int direction = 0;
      if (std::fabs(dy) > std::fabs(dx)) {
        direction = lp.y > fp.y ? kUp : kDown;
      } else {
        // For example, 50 to the left and 40 up gives left.
        direction = lp.x > fp.x ? kRight : kLeft;
      }
      Move(direction);
      // One swipe a press: this must come after Move, which clears the flag on a right answer.
      moveFlag = true;
      fp = lp = {0, 0, 0};
    }
  } else if (input.PointerReleased()) {
    moveFlag = false;
    if (!correctMove && DancerAnimator) DancerAnimator->SetTrigger(kStop);
  }

  if (input.KeyPressed(eng::Key::Right)) Move(kRight);
  if (input.KeyPressed(eng::Key::Left)) Move(kLeft);
  if (input.KeyPressed(eng::Key::Up)) Move(kUp);
  if (input.KeyPressed(eng::Key::Down)) Move(kDown);
}

void DancingManager::Move(int dir) {
  // The callers pass codes 1 to 4, so with an empty box (0) the comparison fails and the move
  // counts as wrong. currentMove is not cleared here; that is left to the arrows.
  if (dir == currentMove) {
    moveFlag = false;
    if (DancerAnimator) DancerAnimator->SetTrigger(kDance);
    correctMove = true;
    KeepDancing();
    score += kPoints;
    PlaySound(kRightSound);
  } else {
    // The score moves in steps of kPoints from 0, so testing for zero is enough to keep it from
    // going negative.
    if (score != 0) score -= kPoints;
    correctMove = false;
    StopDancing();
    PlaySound(kWrongSound);
  }
  UpdateScore();
}

void DancingManager::KeepDancing() {
  if (correctMove && DancerAnimator) DancerAnimator->SetTrigger(kDance);
}

void DancingManager::StopDancing() {
  if (DancerAnimator) DancerAnimator->SetTrigger(kStop);
  if (cat) {
    if (auto* sprite = cat->GetComponent<eng::SpriteRenderer>()) sprite->sprite = catFirstPos;
  }
}

void DancingManager::UpdateScore() {
  if (scoreText) scoreText->text = std::to_string(score);
  if (milestone) milestone->Reached(score);
}

void DancingManager::ShowT(int index) {
  // Any value but 0 means the hint was done; CheckInput stores 1 at the first swipe.
  if (engine().prefs.GetInt(keys::kDanceTut, keys::kDanceTutDefault) != 0) return;
  // Without a hint to show (the child is leaving, or the step was passed) freezing would
  // leave the child with a still game and nothing to do.
  if (!tutorialManager) return;
  engine().time.timeScale = 0;
  // Ordered by the hint's index, not by move code; NextNudge lists the same marks in move-code
  // order.
  const eng::Ref<eng::GameObject> marks[] = {right, left, up, down};
  if (index >= 0 && index < 4) {
    if (tutorialManager->tutorials.empty() || !tutorialManager->tutorials[0].DragTarget) {
      ReportOnce("the dancing hint has no step 0 with a DragTarget to aim");
    } else if (marks[index]) {
      tutorialManager->tutorials[0].DragTarget->SetPosition(marks[index]->position());
    } else {
      static constexpr const char* kNames[] = {"right", "left", "up", "down"};
      ReportOnce(std::string("the dancing game has no ")
                     .append(kNames[index])
                     .append(" mark: the hint's hand slides where it did before"));
    }
  }
  // The target is moved before this call so that the hint opens aimed at the right mark.
  tutorialManager->ShowTutorial(0);
  // If no hint came up, nothing would invite the swipe that ends the freeze, so time runs again at
  // once.
  if (!tutorialManager->IsTutorialActive()) engine().time.timeScale = 1;
}

std::optional<NudgeStep> DancingManager::NextNudge() const {
  if (!tutorialManager || tutorialManager->tutorials.empty()) return std::nullopt;
  int move = currentMove;
  if (move == kNoMove) {
    // The arrows slide leftwards: the nearest one still to come is the leftmost of those
    // right of the box.
    float nearest = 0;
    const float box = tutorialManager->tutorials[0].GetTargetPos().x;
    for (const auto* pool : {&rightArrows, &leftArrows, &upArrows, &downArrows}) {
      for (const eng::Ref<eng::GameObject>& arrow : *pool) {
        const auto* a = arrow ? arrow->GetComponent<ArrowObject>() : nullptr;
        if (!a || !a->isActivated || a->isDone || arrow->position().x < box) continue;
        // The first candidate is taken whatever its place, so the starting value of nearest does
        // not matter. With the box at -2 and arrows at 5, 1 and -3, the one at 1 is chosen.
        if (move == kNoMove || arrow->position().x < nearest) {
          move = a->move;
          nearest = arrow->position().x;
        }
      }
    }
  }
  const eng::Ref<eng::GameObject> marks[] = {right, down, left, up};
  // Move codes start at 1, hence the shift: left is 3 and finds marks[2]. With no arrow found,
  // move is still 0 and there is no nudge.
  if (move < kRight || move > kUp || !marks[move - kRight]) return std::nullopt;
  return NudgeStep{.from = tutorialManager->tutorials[0].Target.get(),
                   .to = marks[move - kRight].get(),
                   .words = 0};
}

void DancingManager::SetMove(int dir, ArrowObject* /*arrowScript*/) { currentMove = dir; }

// The time scale belongs to the engine, not to this game, so a freeze must be lifted before
// leaving. Without the tutorial manager a late ShowT returns before it can freeze again.
void DancingManager::BackToMenu() {
  engine().time.timeScale = 1;
  if (tutorialManager) scene().Destroy(tutorialManager.get());
  spawnTime = kNoMoreSpawns;
  chore::BackToMenu(engine(), loadingCanvas.get(), kLastGame);
}

void DancingManager::PlaySound(int id) {
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(id);
}

void DancingManager::ReportOnce(const std::string& message) {
  // insert tells whether the text was new, so a repeated message is dropped.
  if (reported_.insert(message).second) engine().log.Error(message);
}

}  // namespace evc
