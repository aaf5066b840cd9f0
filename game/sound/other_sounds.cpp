#include "game/sound/other_sounds.h"

#include "game/shell/keys.h"

namespace evc {

void OtherSounds::Describe(eng::TypeInfo<OtherSounds>& t) {
  t.Inherit<ClipPlayer>()
      .Method("PlaySound", &OtherSounds::PlaySound)
      .Method("StopSound", &OtherSounds::StopSound);
}

void OtherSounds::PlaySound(int soundId) { PlayGated(soundId, keys::kSound, keys::kSoundDefault); }

void OtherSounds::StopSound() { StopSource(); }

}  // namespace evc
