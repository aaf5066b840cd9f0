// BaloonScript: one coloured ball of the shooter. It finds the group of same-coloured
// balls it touches; a fired ball that lands stops where it is and, when its group has
// three balls or more, takes the whole group out of play. Balls are never destroyed by
// the game's rules: out of play they wait under their pool's parent, which the manager
// hands out again.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/shooter/static_ball_type.h"

namespace evc {

class BrickBrakerManager;

class BaloonScript : public eng::Component {
 public:
  eng::Ref<BrickBrakerManager> man;
  StaticBallType::BallColor ballColor = StaticBallType::BallColor::Red;
  /// Already taken into the group being searched.
  bool isCounted = false;
  /// Set in the scene: search and destroy this ball's group every physics step.
  bool test = false;
  /// The ball was fired: it reacts when it lands.
  bool check = false;
  bool setFalseIfFinal = false;

  /// How far from a ball's centre another ball's collider must come to touch it.
  static constexpr float kTouchRadius = 0.69f;
  /// The reach of the layer-bound search of Check.
  static constexpr float kCheckRadius = 0.7f;
  /// A group of more than this many goes.
  static constexpr size_t kLeastGroup = 2;
  static constexpr char kBorderTag[] = "Border";
  static constexpr char kLowerBorderTag[] = "LowerBorder";
  static constexpr char kManagerName[] = "BrickBrakerManager";

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(eng::Collider2D& other) override;
  void OnApplicationQuit() override;

  /// The connected group of same-coloured balls this ball belongs to, each once, every
  /// member marked isCounted.
  std::vector<eng::GameObject*> CountBalls();
  /// Takes `t` out of play: local (0, 0, 10) under its parent.
  void FakeDestroy(eng::GameObject* t);
  /// A second group search, over the layer "ball" only, into the manager's list.
  void Check();
  /// The ball's body goes, if it has one: it stays where it is.
  void RemoveBody();

  static void Describe(eng::TypeInfo<BaloonScript>& t);
};

}  // namespace evc
