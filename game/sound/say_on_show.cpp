#include "game/sound/say_on_show.h"

#include "game/sound/voice_player.h"

namespace evc {

void SayOnShow::Describe(eng::TypeInfo<SayOnShow>& t) { t.Field("text", &SayOnShow::text); }

void SayOnShow::OnEnable() {
  if (!text.empty()) VoicePlayer::Of(*this).Say(text);
}

void SayOnShow::OnDisable() {
  VoicePlayer& voice = VoicePlayer::Of(*this);
  if (voice.Speaking() == text) voice.Stop();
}

}  // namespace evc
