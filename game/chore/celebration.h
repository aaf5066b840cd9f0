// Celebration: the praise a child gets for a thing done (a dish served, a house built):
// bursts of confetti and sparkles, a cheer, and a panel whose words are said aloud. It
// never holds the game up: the panel takes no touch and goes away by itself.
//
// Scene content: `panel` (hidden, a SayOnShow on it for its words), `bursts` (particle
// systems, placed where they should burst), and an OtherSounds beside it whose sound 0 is
// the cheer.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_info.h"

namespace eng {
class ParticleSystem;
}

namespace evc {

class Celebration : public eng::Component {
 public:
  eng::Ref<eng::GameObject> panel;
  std::vector<eng::Ref<eng::ParticleSystem>> bursts;
  /// Game seconds the panel stays up.
  float seconds = 2.5f;

  static constexpr int kCheerSound = 0;

  /// Bursts, cheers and shows the panel (from the start again when it is already up).
  void Play();
  /// The panel is up.
  bool IsShowing() const;

  static void Describe(eng::TypeInfo<Celebration>& t);

 private:
  eng::Routine HideLater();
  int hideRoutine_ = -1;
};

}  // namespace evc
