#include "game/sound/clip_player.h"

#include <string>

#include "engine/engine.h"
#include "game/shell/keys.h"

namespace evc {

void ClipPlayer::Describe(eng::TypeInfo<ClipPlayer>& t) {
  t.Field("sounds", &ClipPlayer::sounds).Field("isSoundActive", &ClipPlayer::isSoundActive);
}

eng::AudioSource* ClipPlayer::Source() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source)
    engine().log.Error("no AudioSource beside the player on '" + gameObject().Path() + "'");
  return source;
}

void ClipPlayer::PlayGated(int id, const char* switchKey, int switchDefault) {
  if (engine().prefs.GetInt(switchKey, switchDefault) != keys::kOn) return;
  if (id < 0 || static_cast<size_t>(id) >= sounds.size()) {
    engine().log.Error("no sound " + std::to_string(id) + " on '" + gameObject().Path() +
                       "' (it has " + std::to_string(sounds.size()) + ")");
    return;
  }
  eng::AudioSource* source = Source();
  if (!source) return;
  source->Stop();
  source->clip = sounds[static_cast<size_t>(id)];
  source->Play();
}

void ClipPlayer::StopSource() {
  if (eng::AudioSource* source = Source()) source->Stop();
}

}  // namespace evc
