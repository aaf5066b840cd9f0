#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.h"
#include "engine/random.h"

namespace eng {

namespace {

// Elapsed time is summed frame by frame in floats: sixty steps of 1/60 s add up to a hair
// under one second. A delay or a tween counts as over within this share of its length, so
// a 1 s tween ends on the sixtieth frame and its callback does not slip a frame late.
constexpr float kEndSlack = 1e-4f;

bool IsMove(Tween::Kind k) { return k == Tween::Kind::Move || k == Tween::Kind::MoveLocal; }
bool IsRotation(Tween::Kind k) { return k == Tween::Kind::Rotate || k == Tween::Kind::PingPong; }

// The turn from `from` to `to` the short way round, in (-180, 180].
float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Vec3 ShortestDelta(Vec3 from, Vec3 to) {
  return {ShortestDelta(from.x, to.x), ShortestDelta(from.y, to.y), ShortestDelta(from.z, to.z)};
}

// The same angle as `angle`, taken nearest to `centre` (an arm at 350 degrees that swings
// between -20 and 20 starts at -10, not a full turn away).
float NearestTurn(float angle, float centre) { return centre + ShortestDelta(centre, angle); }

float Jitter(Random& random, float amplitude) {
  return amplitude > 0 ? random.Range(-amplitude, amplitude) : 0.0f;
}

}  // namespace

float EaseOutExpo(float t) { return t >= 1 ? 1.0f : 1.0f - std::exp2(-10.0f * t); }

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutExpo:
      return EaseOutExpo(t);
  }
  return t;
}

Tween& Tween::Speed(float unitsPerSecond) {
  // Zero, negative or NaN speeds mean "no speed": the duration stands.
  speed_ = unitsPerSecond > 0 ? unitsPerSecond : 0;
  measured_ = false;
  return *this;
}

Tween& Tween::Time(float seconds) {
  time_ = seconds > 0 ? seconds : 0;
  measured_ = false;
  return *this;
}

Tween& Tween::Delay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(GameObject& target, std::string method) {
  Ref<GameObject> ref(&target);
  onComplete_ = [ref, method = std::move(method)] {
    if (GameObject* o = ref.get()) o->SendMessage(method);
  };
  return *this;
}

float Tween::duration() const {
  if (kind_ == Kind::PingPong) return std::numeric_limits<float>::infinity();
  if (!IsMove(kind_) || speed_ <= 0) return time_;
  // The distance is fixed when the move starts; before that it is the distance from here.
  if (started_) return Distance(from_, to_) / speed_;
  GameObject* o = target_.get();
  if (!o) return 0;
  Vec3 here = kind_ == Kind::Move ? o->position() : o->localPosition();
  return Distance(here, to_) / speed_;
}

Tweens::~Tweens() = default;

Tween& Tweens::Add(Tween::Kind kind, GameObject& object, Vec3 to, float seconds) {
  auto t = std::make_unique<Tween>();
  t->kind_ = kind;
  t->target_.Reset(&object);
  t->to_ = to;
  t->Time(seconds);
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

Tween& Tweens::MoveTo(GameObject& object, Vec3 target, float seconds) {
  return Add(Tween::Kind::Move, object, target, seconds);
}

Tween& Tweens::MoveLocalTo(GameObject& object, Vec3 target, float seconds) {
  return Add(Tween::Kind::MoveLocal, object, target, seconds);
}

Tween& Tweens::RotateTo(GameObject& object, Vec3 target, float seconds) {
  // A newer turn takes over at once: the tool ends at the newer target, whatever the older
  // turn was still doing. Moves and shakes of the object carry on.
  for (auto& t : tweens_)
    if (IsRotation(t->kind_) && t->target() == &object) t->killed_ = sweep_ = true;
  return Add(Tween::Kind::Rotate, object, target, seconds);
}

Tween& Tweens::ShakeRotation(GameObject& object, Vec3 amount, float seconds) {
  // Two shakes on top of each other would make the newer one take the older one's wobble
  // as its rest and leave the tool askew. Put the object back to the older rest first.
  for (auto& t : tweens_) {
    if (t->kind_ != Tween::Kind::Shake || t->target() != &object || t->killed_ || t->finished_)
      continue;
    if (t->started_) object.SetLocalEulerAngles(t->from_);
    t->killed_ = sweep_ = true;
  }
  Tween& t = Add(Tween::Kind::Shake, object, {}, seconds);
  t.amount_ = {std::fabs(amount.x), std::fabs(amount.y), std::fabs(amount.z)};
  return t;
}

Tween& Tweens::RotatePingPong(GameObject& object, float fromZ, float toZ, float degreesPerSecond) {
  for (auto& t : tweens_)
    if (IsRotation(t->kind_) && t->target() == &object) t->killed_ = sweep_ = true;
  Tween& t = Add(Tween::Kind::PingPong, object, {0, 0, toZ}, 0);
  t.from_ = {0, 0, fromZ};
  t.speed_ = std::isfinite(degreesPerSecond) ? std::fabs(degreesPerSecond) : 0;
  return t;
}

void Tweens::Kill(GameObject& object) {
  for (auto& t : tweens_)
    if (t->target() == &object) t->killed_ = sweep_ = true;
}

bool Tweens::IsTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    return !t->killed_ && !t->finished_ && t->target() == &object;
  });
}

size_t Tweens::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->killed_ && !t->finished_ && t->target();
  }));
}

void Tweens::Begin(Tween& t) {
  GameObject& o = *t.target();
  t.started_ = true;
  t.measured_ = false;
  switch (t.kind_) {
    case Tween::Kind::Move:
      t.from_ = o.position();
      break;
    case Tween::Kind::MoveLocal:
      t.from_ = o.localPosition();
      break;
    case Tween::Kind::Rotate:
      t.from_ = o.eulerAngles();
      // The turn still to make about each axis, the short way round.
      t.amount_ = ShortestDelta(t.from_, t.to_);
      break;
    case Tween::Kind::Shake:
      t.from_ = o.localEulerAngles();  // the rest
      break;
    case Tween::Kind::PingPong: {
      Vec3 e = o.localEulerAngles();
      float centre = (t.from_.z + t.to_.z) / 2;
      if (std::fabs(e.z - centre) > 180) {
        e.z = NearestTurn(e.z, centre);
        o.SetLocalEulerAngles(e);
      }
      t.pingPongDir_ = 1;  // heading for toZ first
      break;
    }
  }
}

namespace {

// Turns `z` towards the end it heads for by `step` degrees, turning round at the ends and
// carrying what is left of the step into the way back.
float PingPongStep(float z, float step, float fromZ, float toZ, float& dir) {
  float span = std::fabs(toZ - fromZ);
  bool turned = false;
  while (true) {
    float end = dir > 0 ? toZ : fromZ;
    float left = std::fabs(end - z);
    if (step <= left) return z + (end > z ? step : -step);
    if (span <= 0) return end;
    step -= left;
    z = end;
    dir = -dir;
    // A long frame would otherwise walk the swing many times over to the same place.
    if (!turned) step = std::fmod(step, 2 * span);
    turned = true;
  }
}

}  // namespace

void Tweens::Update(float dt) {
  // A frozen game (time scale 0) leaves every tween where it is, callbacks included.
  // Callbacks may start or kill tweens: new ones are appended past `n` and wait for the
  // next frame, killed ones are only marked here, so indices stay valid during the loop.
  const size_t n = dt > 0 ? tweens_.size() : 0;
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.killed_ || t.finished_) continue;
    GameObject* o = t.target();
    if (!o) {
      t.killed_ = sweep_ = true;
      continue;
    }
    t.elapsed_ += dt;
    if (!t.started_) {
      if (t.elapsed_ < t.delay_ - kEndSlack * std::max(1.0f, t.delay_)) continue;
      // What is left of this step after the delay already counts towards the tween.
      t.elapsed_ = std::max(0.0f, t.elapsed_ - t.delay_);
      Begin(t);
    }

    if (t.kind_ == Tween::Kind::PingPong) {
      Vec3 e = o->localEulerAngles();
      e.z = PingPongStep(e.z, t.speed_ * dt, t.from_.z, t.to_.z, t.pingPongDir_);
      o->SetLocalEulerAngles(e);
      continue;
    }

    // The length and where it counts as over stay from frame to frame once the tween began
    // (a move's distance is fixed then), until its time or speed is set again.
    if (!t.measured_) {
      t.length_ = IsMove(t.kind_) && t.speed_ > 0 ? t.duration() : t.time_;
      t.endsAt_ = t.length_ - kEndSlack * std::max(1.0f, t.length_);
      t.measured_ = true;
    }
    const float length = t.length_;
    bool done = t.elapsed_ >= t.endsAt_;
    float p = done ? 1.0f : Clamp01(t.elapsed_ / length);
    switch (t.kind_) {
      case Tween::Kind::Move:
        o->SetPosition(done ? t.to_ : Lerp(t.from_, t.to_, Evaluate(t.ease_, p)));
        break;
      case Tween::Kind::MoveLocal:
        o->SetLocalPosition(done ? t.to_ : Lerp(t.from_, t.to_, Evaluate(t.ease_, p)));
        break;
      case Tween::Kind::Rotate:
        o->SetEulerAngles(done ? t.to_ : t.from_ + t.amount_ * Evaluate(t.ease_, p));
        break;
      case Tween::Kind::Shake: {
        // The wobble dies down linearly whatever the easing, and ends exactly at rest.
        float fade = 1 - p;
        Vec3 a = t.amount_ * fade;
        Vec3 offset =
            done ? Vec3{} : Vec3{Jitter(random_, a.x), Jitter(random_, a.y), Jitter(random_, a.z)};
        o->SetLocalEulerAngles(t.from_ + offset);
        break;
      }
      case Tween::Kind::PingPong:
        break;
    }
    if (!done) continue;
    t.finished_ = sweep_ = true;
    // Moved out first: the callback may start a new tween on this object or kill this one.
    auto callback = std::move(t.onComplete_);
    if (callback) callback();
  }

  // Most frames end no tween: the list is swept only after one ended, or while time stands
  // still (when targets that went are not looked at above).
  if (!sweep_ && n > 0) return;
  sweep_ = false;
  std::erase_if(tweens_, [](const auto& t) { return t->killed_ || t->finished_ || !t->target(); });
}

}  // namespace eng
