#include "game/sound/sound_and_music.h"

namespace evc {

eng::GameObject* SoundAndMusic::Live(eng::GameObject* own) {
  SoundAndMusic* instance = Instance();
  if (instance && instance->isPersistant && !instance->gameObject().destroyRequested())
    return &instance->gameObject();
  return own;
}

}  // namespace evc
