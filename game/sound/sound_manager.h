// The scene's sound-effect player. Games reach it among the children of their sound root.
#pragma once
#include "game/sound/clip_player.h"

namespace evc {

class SoundManager : public ClipPlayer {
 public:
  /// Plays clip `soundId` when sound effects are switched on.
  void PlaySound(int soundId);
  /// Stops the clip playing, whatever the switch says (a looping effect let go).
  void StopSound();
  static void Describe(eng::TypeInfo<SoundManager>& t);
};

}  // namespace evc
