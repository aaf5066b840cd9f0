#include "game/shell/milestone_cheer.h"

#include "engine/particles.h"
#include "game/sound/other_sounds.h"

namespace evc {

void MilestoneCheer::Describe(eng::TypeInfo<MilestoneCheer>& t) {
  t.Field("every", &MilestoneCheer::every)
      .Field("burst", &MilestoneCheer::burst)
      .Field("cheerSound", &MilestoneCheer::cheerSound);
}

void MilestoneCheer::Reached(int count) {
  if (count <= 0) {
    // Started again from nothing: every mark is worth a cheer again.
    lastCheered_ = 0;
    return;
  }
  if (every <= 0 || count % every != 0 || count <= lastCheered_) return;
  lastCheered_ = count;
  ++cheers_;
  if (burst) burst->Play();
  if (cheerSound) cheerSound->PlaySound(0);
}

}  // namespace evc
