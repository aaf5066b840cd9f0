// SoilSlot: one patch of the garden and how far its flower has come. The gardening manager
// reads and writes the flags; the slot itself runs the growth timer: ten seconds of game
// time after watering, the flower is grown and can be cut.
#pragma once
#include <cstdint>

#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class SoilSlot : public eng::Component {
 public:
  /// Set in the scene; the manager finds a slot by its object's name instead.
  int32_t id = 0;
  bool digged = false;
  bool gotSeed = false;
  bool gotWater = false;
  /// A plant grows or stands here, from watering until it is cut.
  bool plantOnProgress = false;
  /// The kind sown, 1 to 4; -1 when nothing is sown.
  int32_t seedType = -1;
  /// The flower has grown and can be cut.
  bool seedDone = false;
  /// The growth timer runs.
  bool startTimer = false;

  /// Seconds of game time from watering to a grown flower.
  static constexpr float kGrowSeconds = 10;

  /// Back to an empty patch (the flags only; the picture is the manager's).
  void Reset();
  void Update() override;
  /// Seconds since the growth timer started; 0 when it is not running.
  float timer() const { return timer_; }

  static void Describe(eng::TypeInfo<SoilSlot>& t);

 private:
  float timer_ = 0;
};

}  // namespace evc
