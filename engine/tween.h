// Tweens: moves, rotations and shakes of one object over game (scaled) time.
//
// Defaults: 1 s, no delay, Penner's exponential ease-out. A move given a speed lasts
// distance / speed, whatever duration was passed. A completion callback runs once; Kill
// cancels without callbacks. A newer rotation of an object takes over from an older one.
//
//   scene.tweens().MoveTo(sponge, home, 2).Speed(10).Linear().OnComplete(manager, "PlayTut");
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class GameObject;
class Random;

enum class Ease { OutExpo, Linear };

/// Penner's exponential ease-out: 1 - 2^(-10 t), exactly 1 at t = 1.
float EaseOutExpo(float t);
float Evaluate(Ease ease, float t);

class Tween {
 public:
  enum class Kind { Move, MoveLocal, Rotate, Shake, PingPong };

  /// Units per second; the duration becomes distance / speed (moves only).
  Tween& Speed(float unitsPerSecond);
  Tween& Time(float seconds);
  Tween& Delay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& Linear() { return SetEase(Ease::Linear); }
  /// Runs once when the tween ends (not when it is killed).
  Tween& OnComplete(std::function<void()> callback);
  /// Calls the named operation on `target` by name when the tween ends.
  Tween& OnComplete(GameObject& target, std::string method);

  Kind kind() const { return kind_; }
  GameObject* target() const { return target_.get(); }
  float duration() const;
  bool finished() const { return finished_; }

 private:
  friend class Tweens;
  Kind kind_ = Kind::Move;
  Ref<GameObject> target_;
  Vec3 from_, to_, amount_;
  bool started_ = false;
  float time_ = 1, delay_ = 0, speed_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::OutExpo;
  std::function<void()> onComplete_;
  bool finished_ = false, killed_ = false;
  // ping-pong: angles between from_.z and to_.z at speed_ degrees per second
  float pingPongDir_ = 1;
  // The length once begun, and the elapsed time from which it counts as over (Update).
  bool measured_ = false;
  float length_ = 0, endsAt_ = 0;
};

class Tweens {
 public:
  explicit Tweens(Random& random) : random_(random) {}
  ~Tweens();

  /// Moves the object's world position to `target`.
  Tween& MoveTo(GameObject& object, Vec3 target, float seconds = 1);
  /// Moves the object's local position to `target`.
  Tween& MoveLocalTo(GameObject& object, Vec3 target, float seconds = 1);
  /// Turns the object to the world Euler angles `target` (degrees), the shortest way about
  /// each axis; replaces any earlier rotation of that object.
  Tween& RotateTo(GameObject& object, Vec3 target, float seconds = 1);
  /// Wobbles the rotation by a random offset within ±amount × (1 - elapsed fraction) on
  /// each axis, about its rotation when the shake starts; ends at rest.
  Tween& ShakeRotation(GameObject& object, Vec3 amount, float seconds = 1);
  /// Turns back and forth about z between `fromZ` and `toZ` degrees (local), for ever, at
  /// `degreesPerSecond`; starts from the object's current angle heading for `toZ`.
  Tween& RotatePingPong(GameObject& object, float fromZ, float toZ, float degreesPerSecond);

  /// Cancels every tween of the object at once, without callbacks.
  void Kill(GameObject& object);
  bool IsTweening(const GameObject& object) const;
  size_t Count() const;

  /// Advances every tween by `dt` seconds of game time (called once a frame).
  void Update(float dt);

 private:
  Tween& Add(Tween::Kind kind, GameObject& object, Vec3 to, float seconds);
  void Begin(Tween& t);
  Random& random_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  // A tween was killed or ended since the list was last swept of them.
  bool sweep_ = false;
};

}  // namespace eng
