// A second sound-effect player on its own audio source, so that one effect can go on
// while another plays (cooking uses it); obeys the same switch as SoundManager.
#pragma once
#include "game/sound/clip_player.h"

namespace evc {

class OtherSounds : public ClipPlayer {
 public:
  void PlaySound(int soundId);
  void StopSound();
  static void Describe(eng::TypeInfo<OtherSounds>& t);
};

}  // namespace evc
