#include "game/sound/music_manager.h"

#include "engine/engine.h"
#include "game/shell/keys.h"

namespace evc {

void MusicManager::Describe(eng::TypeInfo<MusicManager>& t) {
  t.Inherit<ClipPlayer>()
      .Method("PlayMusic", &MusicManager::PlayMusic)
      .Method("StopSound", &MusicManager::StopSound);
}

void MusicManager::Awake() {
  if (engine().prefs.GetInt(keys::kMusic, keys::kMusicDefault) == keys::kOn) PlayMusic(0);
}

void MusicManager::PlayMusic(int soundId) { PlayGated(soundId, keys::kMusic, keys::kMusicDefault); }

void MusicManager::StopSound() { StopSource(); }

}  // namespace evc
