// VoicePlayer: says the game's words aloud (the hints, the menu's questions, the praise) for
// children who cannot read yet. It speaks on an audio source of its own, so sound effects
// and the voice never cut each other off, obeys its own "Voice" switch (the grown-ups'
// corner; "Sound" while that was never set), and turns the music down while it speaks. The clips
// and the texts they say are listed in assets/voice/index.json (made by tools/make_voice.py).
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {
class Preferences;
}

namespace evc {

/// The texts and their clips of a voice index ({"clips": {TEXT: CLIP, ...}}); nothing when
/// the text is no such object. Entries whose clip is no string are left out.
std::optional<std::map<std::string, std::string>> ReadVoiceIndex(const std::string& text);

class VoicePlayer : public eng::Component {
 public:
  /// The index of texts and clips, under assets/.
  std::string index = "voice/index.json";
  /// The share of its volume the music keeps while the voice speaks.
  float musicDuck = 0.35f;

  static void Describe(eng::TypeInfo<VoicePlayer>& t);

  /// The voice of the scene `from` is in: the scene's own VoicePlayer, or one made on an
  /// object "Voice" of its own the first time the scene speaks.
  static VoicePlayer& Of(const eng::Component& from);

  /// The voice is switched on in `prefs`.
  static bool On(const eng::Preferences& prefs);

  /// Says `text` from its start, cutting off what the voice was saying. Silent when the
  /// voice is switched off; a text with no clip is logged once and stays silent.
  void Say(const std::string& text);
  /// Stops speaking (nothing when silent).
  void Stop();
  bool IsSpeaking() const;
  /// The text being said, "" when silent.
  const std::string& Speaking() const { return speaking_; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  eng::AudioSource& Source();
  const eng::AudioClip* ClipFor(const std::string& text);
  void DuckMusic();
  void RestoreMusic();

  bool indexRead_ = false;
  std::map<std::string, std::string> clips_;
  std::set<std::string> reported_;
  std::string speaking_;
  eng::Ref<eng::AudioSource> ducked_;
  float duckedFrom_ = 1;
};

}  // namespace evc
