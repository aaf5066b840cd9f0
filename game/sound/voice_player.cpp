#include "game/sound/voice_player.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/shell/keys.h"
#include "game/sound/music_manager.h"

namespace evc {

std::optional<std::map<std::string, std::string>> ReadVoiceIndex(const std::string& text) {
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (!data.is_object()) return std::nullopt;
  auto list = data.find("clips");
  if (list == data.end() || !list->is_object()) return std::nullopt;
  std::map<std::string, std::string> clips;
  for (auto& [said, clip] : list->items())
    if (clip.is_string()) clips[said] = clip.get<std::string>();
  return clips;
}

void VoicePlayer::Describe(eng::TypeInfo<VoicePlayer>& t) {
  t.Field("index", &VoicePlayer::index).Field("musicDuck", &VoicePlayer::musicDuck);
}

VoicePlayer& VoicePlayer::Of(const eng::Component& from) {
  eng::Scene& scene = from.scene();
  VoicePlayer* found = nullptr;
  scene.ForEachObject([&](eng::GameObject& o) {
    if (!found && !o.destroyRequested()) found = o.GetComponent<VoicePlayer>();
  });
  if (found) return *found;
  eng::GameObject* voice = scene.CreateObject("Voice");
  voice->AddComponent<eng::AudioSource>();
  return *voice->AddComponent<VoicePlayer>();
}

eng::AudioSource& VoicePlayer::Source() {
  if (auto* source = GetComponent<eng::AudioSource>()) return *source;
  return *gameObject().AddComponent<eng::AudioSource>();
}

const eng::AudioClip* VoicePlayer::ClipFor(const std::string& text) {
  if (!indexRead_) {
    indexRead_ = true;
    if (auto raw = engine().resources.ReadText(index)) {
      if (auto clips = ReadVoiceIndex(*raw)) {
        clips_ = std::move(*clips);
      } else {
        engine().log.Error(index + ": not a voice index (an object with \"clips\")");
      }
    }
  }
  auto it = clips_.find(text);
  if (it == clips_.end()) {
    if (reported_.insert(text).second) engine().log.Info("voice: no clip says '" + text + "'");
    return nullptr;
  }
  return engine().resources.LoadClip(it->second);
}

bool VoicePlayer::On(const eng::Preferences& prefs) {
  const int sound = prefs.GetInt(keys::kSound, keys::kSoundDefault);
  return prefs.GetInt(keys::kVoice, sound) == keys::kOn;
}

void VoicePlayer::Say(const std::string& text) {
  Stop();
  if (!On(engine().prefs)) return;
  const eng::AudioClip* clip = ClipFor(text);
  if (!clip || clip->missing) return;
  eng::AudioSource& source = Source();
  source.loop = false;
  source.clip = clip;
  source.Play();
  speaking_ = text;
  DuckMusic();
}

void VoicePlayer::Stop() {
  if (auto* source = GetComponent<eng::AudioSource>()) source->Stop();
  speaking_.clear();
  RestoreMusic();
}

bool VoicePlayer::IsSpeaking() const {
  auto* source = GetComponent<eng::AudioSource>();
  return !speaking_.empty() && source && source->isPlaying();
}

void VoicePlayer::Update() {
  if (!speaking_.empty() && !IsSpeaking()) {
    speaking_.clear();
    RestoreMusic();
  }
}

void VoicePlayer::OnDisable() { Stop(); }

// Music that outlives the scene is given its volume back when the voice goes with it.
void VoicePlayer::OnDestroy() { RestoreMusic(); }

void VoicePlayer::DuckMusic() {
  if (ducked_) return;
  auto* music = scene().FindObjectOfType<MusicManager>();
  eng::AudioSource* source = music ? music->GetComponent<eng::AudioSource>() : nullptr;
  if (!source) return;
  ducked_ = source;
  duckedFrom_ = source->volume;
  source->SetVolume(duckedFrom_ * musicDuck);
}

void VoicePlayer::RestoreMusic() {
  if (ducked_) ducked_->SetVolume(duckedFrom_);
  ducked_ = nullptr;
}

}  // namespace evc
