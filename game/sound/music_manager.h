// The scene's music player; starts track 0 when it is created with music switched on.
#pragma once
#include "game/sound/clip_player.h"

namespace evc {

class MusicManager : public ClipPlayer {
 public:
  void Awake() override;
  /// Plays track `soundId` from its beginning when music is switched on.
  void PlayMusic(int soundId);
  void StopSound();
  static void Describe(eng::TypeInfo<MusicManager>& t);
};

}  // namespace evc
