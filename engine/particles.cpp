/*
 * Moves particles by the frame's delta time and sends out new ones from the object's world
 * position in random directions. Play emits one burst of count or, when looping, turns on a flow
 * that Update feeds; Stop ends the flow, while living particles age out.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace eng {

namespace {
// A scene asking for absurd numbers must not eat the device's memory.
constexpr size_t kMaxParticles = 10000;
}  // namespace

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
  t.Field("count", &ParticleSystem::count)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("speedSpread", &ParticleSystem::speedSpread)
      .Field("size", &ParticleSystem::size)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("color", &ParticleSystem::color)
      .Field("looping", &ParticleSystem::looping)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("ownRandom", &ParticleSystem::ownRandom)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  emitDebt_ = 0;
  if (looping) {
    playing_ = true;
  } else {
    Emit(count);
  }
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitDebt_ = 0;
}

void ParticleSystem::Update() {
  float dt = engine().time.deltaTime;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_ && count > 0) {
    // The fraction is carried over: with count 20 and dt 0.03 the debt is 0.6 and none leaves; the
    // next frame makes it 1.2, sends one and keeps about 0.2.
    emitDebt_ += static_cast<float>(count) * dt;
    int n = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
}

void ParticleSystem::Emit(int n) {
  Vec2 origin = gameObject().position().xy();
  Random& random = ownRandom ? own_ : engine().random;
  // Particles beyond the cap are dropped, not owed to a later frame.
  for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
    float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    Particle p;
    p.position = origin;
    const float spread = std::clamp(speedSpread, 0.0f, 1.0f);
    // Speed 2 with spread 0.5 gives speeds between 1 and 2. Without spread no random number is
    // drawn, which leaves the generator's sequence alone.
    const float s = speed * (1 - (spread > 0 ? random.Range(0.0f, spread) : 0.0f));
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * s;
    p.life = lifetime;
    particles_.push_back(p);
  }
}

}  // namespace eng
