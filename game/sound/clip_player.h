// What the three sound players share: an audio source on the same object, a numbered
// clip list filled in the scene, and the child's on/off switch stored under a key.
#pragma once
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/resources.h"
#include "engine/type_info.h"

namespace evc {

class ClipPlayer : public eng::Component {
 public:
  std::vector<const eng::AudioClip*> sounds;
  bool isSoundActive = false;

  static void Describe(eng::TypeInfo<ClipPlayer>& t);
  /// The player's own audio source (nullptr, logged, when the scene left it out).
  eng::AudioSource* Source();

 protected:
  /// Plays `sounds[id]` from the start, cutting off the clip playing, when `switchKey`
  /// reads 1; otherwise leaves the source alone. An id past the list is ignored (logged).
  void PlayGated(int id, const char* switchKey, int switchDefault);
  void StopSource();
};

/// The player of kind P on the sound root `root` or among its children (inactive ones
/// too), or nullptr: how games reach the players of their scene.
template <class P>
P* PlayerIn(const eng::GameObject* root) {
  return root ? root->GetComponentInChildren<P>(true) : nullptr;
}

}  // namespace evc
