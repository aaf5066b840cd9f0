#include "game/sound/sound_manager.h"

#include "game/shell/keys.h"

namespace evc {

void SoundManager::Describe(eng::TypeInfo<SoundManager>& t) {
  t.Inherit<ClipPlayer>()
      .Method("PlaySound", &SoundManager::PlaySound)
      .Method("StopSound", &SoundManager::StopSound);
}

void SoundManager::PlaySound(int soundId) { PlayGated(soundId, keys::kSound, keys::kSoundDefault); }

void SoundManager::StopSound() { StopSource(); }

}  // namespace evc
