// Sound: audio sources on objects, played through a back end. The headless back end
// plays nothing but keeps each clip "playing" for the clip's length, so code that waits
// for silence behaves as on a device.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/resources.h"
#include "engine/type_info.h"

namespace eng {

/// What a front end offers for sound. Channels are numbers the back end hands out.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` and returns its channel (-1 when it cannot play).
  virtual int Play(const AudioClip& clip, bool loop, float volume, bool music) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  virtual void SetLooping(int channel, bool loop) = 0;
  /// Changes the volume (0 to 1) of a sound that is playing.
  virtual void SetVolume(int /*channel*/, float /*volume*/) {}
  /// Called once a frame with the real time step.
  virtual void Update(float /*realDelta*/) {}
  /// The application went to the background (true) or came back.
  virtual void SetPaused(bool /*paused*/) {}
};

/// Plays nothing; a clip counts as playing for its length (for ever when looping).
class HeadlessAudio : public AudioBackend {
 public:
  int Play(const AudioClip& clip, bool loop, float volume, bool music) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetLooping(int channel, bool loop) override;
  void SetVolume(int channel, float volume) override;
  /// The volume a playing channel was last given (0 when it is not playing).
  float VolumeOf(int channel) const;
  void Update(float realDelta) override;
  /// While paused, voices keep what they have left, as a device's paused channels do.
  void SetPaused(bool paused) override { paused_ = paused; }
  /// Every clip started so far, in order (tests listen with this).
  const std::vector<std::string>& played() const { return played_; }

 private:
  struct Voice {
    float remaining;
    float length;
    bool loop;
    float volume;
  };
  std::map<int, Voice> voices_;
  std::vector<std::string> played_;
  int next_ = 1;
  bool paused_ = false;
};

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  /// Music goes through the back end's music stream.
  bool music = false;

  static void Describe(TypeInfo<AudioSource>& t);
  void Awake() override;
  /// A source switched off or hidden falls silent, as it would on a device.
  void OnDisable() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  bool isPlaying() const;
  /// Changes looping, also of the clip now playing.
  void SetLoop(bool loop);
  /// Changes the volume, also of the clip now playing.
  void SetVolume(float volume);

 private:
  int channel_ = -1;
};

}  // namespace eng
