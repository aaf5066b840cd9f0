// ArrowObject: one arrow of the dancing game. It rests in its direction's pool until the
// manager places it at the entry point and activates it; then it slides left every physics
// step. Crossing the input box it shows its in-box look and tells the manager that its
// move is expected; past the box it shows its finished look and tells the manager that
// nothing is expected; at the exit it goes back to its rest place with its normal look.
//
// The object's tag ("Left", "Up", "Down", "Right") turns its pictures: the in-box and
// finished pictures are drawn pointing up, the normal one pointing left.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/type_info.h"

namespace eng {
class SpriteRenderer;
}

namespace evc {

class DancingManager;
class TutorialManager;

class ArrowObject : public eng::Component {
 public:
  // --- set in the scene ---
  /// The move this arrow asks for: 1 right, 2 down, 3 left, 4 up (its pool's direction).
  int move = 0;
  /// The right and left edges of the input box, and the exit.
  eng::Ref<eng::GameObject> activeRight;
  eng::Ref<eng::GameObject> activeLeft;
  eng::Ref<eng::GameObject> mostLeft;

  // --- the arrow's own state ---
  bool isActivated = false;
  /// Inside the input box, its move the expected one.
  bool isTheMove = false;
  /// World units per physics step.
  float speed = 0;
  /// Its rest place in the pool, and where it was when activated (its lane's y and z).
  eng::Vec3 returnPos;
  eng::Vec3 pos;
  /// The fade-out SetDone starts.
  bool isDone = false;
  float doneCounter = 0;

  // --- set in the scene ---
  const eng::Sprite* finishedMove = nullptr;
  const eng::Sprite* inputBoxArrow = nullptr;
  const eng::Sprite* normalSprite = nullptr;
  eng::Ref<DancingManager> manager;

  eng::Ref<eng::SpriteRenderer> renderer;
  eng::Color color;

  // --- set in the scene ---
  /// When present, the arrow asks `dm` for the swipe hint on entering the box.
  eng::Ref<TutorialManager> tm;
  eng::Ref<DancingManager> dm;
  /// The hint's direction: 0 right, 1 left, 2 up, 3 down.
  int index = 0;

  static constexpr float kSpeed = 0.03f;

  void Awake() override;
  void FixedUpdate() override;

  /// Starts the slide from where the manager has just put the arrow.
  void Activate();
  /// Starts a one-second fade-out, after which the arrow goes home.
  void SetDone();

  static void Describe(eng::TypeInfo<ArrowObject>& t);

 private:
  void Deactivate();
  void InputBoxArrowSprite();
  void FinishedArrowSprite();
  void NormalArrowSPrite();
  /// Turns the arrow for its tag (other tags keep their rotation) and shows `sprite`.
  void Show(const eng::Sprite* sprite, float left, float up, float down, float right);
  void SetCurrentMove(int value);
  /// True when the three marks are set; says once which is not.
  bool MarksSet();

  bool reported_ = false;
};

}  // namespace evc
