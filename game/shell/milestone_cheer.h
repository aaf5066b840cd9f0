// MilestoneCheer: the toy-box games have no end, so their counters get a party of their
// own instead: every `every` counts (10 balloons, 100 points, 10 jumps) a burst of confetti
// and a cheer. A counter that climbs back after falling does not cheer twice for the same
// mark; one that starts again from nothing cheers at each mark again.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {
class ParticleSystem;
}

namespace evc {

class OtherSounds;

class MilestoneCheer : public eng::Component {
 public:
  // --- set in the scene ---
  /// The step between two milestones of the counter.
  int every = 10;
  /// The confetti; may be absent.
  eng::Ref<eng::ParticleSystem> burst;
  /// A player of its own, so the cheer does not cut off the pop or the jump that made
  /// the milestone; its clip 0 is the cheer. May be absent.
  eng::Ref<OtherSounds> cheerSound;

  /// The counter is now `count`: cheers when it has just reached a new milestone.
  void Reached(int count);
  /// The milestones cheered for so far in this visit.
  int cheers() const { return cheers_; }

  static void Describe(eng::TypeInfo<MilestoneCheer>& t);

 private:
  int lastCheered_ = 0;
  int cheers_ = 0;
};

}  // namespace evc
