/*
 * Holds the state flags of a garden patch and counts its growth. Setting startTimer begins the
 * count; Update adds game time each frame until the flower is done.
 */
#include "game/gardening/soil_slot.h"

#include "engine/engine.h"

namespace evc {

void SoilSlot::Describe(eng::TypeInfo<SoilSlot>& t) {
  t.Field("id", &SoilSlot::id)
      .Field("digged", &SoilSlot::digged)
      .Field("gotSeed", &SoilSlot::gotSeed)
      .Field("gotWater", &SoilSlot::gotWater)
      .Field("plantOnProgress", &SoilSlot::plantOnProgress)
      .Field("seedType", &SoilSlot::seedType)
      .Field("seedDone", &SoilSlot::seedDone)
      .Field("startTimer", &SoilSlot::startTimer)
      .Method("Reset", &SoilSlot::Reset);
}

void SoilSlot::Reset() {
  seedDone = false;
  digged = false;
  gotSeed = false;
  gotWater = false;
  plantOnProgress = false;
  seedType = -1;
}

void SoilSlot::Update() {
  if (!startTimer) return;
  timer_ += engine().time.deltaTime;
  // Time and startTimer are cleared together, so the next growth counts from zero.
  if (timer_ > kGrowSeconds) {
    timer_ = 0;
    seedDone = true;
    startTimer = false;
  }
}

}  // namespace evc
