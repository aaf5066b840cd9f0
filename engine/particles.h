// Particle systems: an emitter that sends out sprites with a lifetime and a speed.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/type_info.h"

namespace eng {

class ParticleSystem : public Component {
 public:
  /// Particles sent out by one Play (a burst), or per second while playing when looping.
  int count = 20;
  float lifetime = 1;
  float speed = 2;
  /// Each particle leaves at speed × (1 - a random part of this, 0..1): a burst that is
  /// not a perfect ring.
  float speedSpread = 0;
  float size = 0.3f;
  const Sprite* sprite = nullptr;
  Color color;
  bool looping = false;
  float gravity = 0;
  int sortingOrder = 500;
  bool playOnAwake = false;
  /// Scatters its particles with random numbers of its own: a burst added to a scene then
  /// leaves what the game draws next (where the balloons rise, which arrows come) as the
  /// seed had it.
  bool ownRandom = false;

  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
  };

  static void Describe(TypeInfo<ParticleSystem>& t);
  void Awake() override;
  void Update() override;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  bool isEmitting() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void Emit(int n);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitDebt_ = 0;
  Random own_;
};

}  // namespace eng
