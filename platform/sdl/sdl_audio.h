// Sound on SDL's audio device through our own mixer: every sound a voice of its own, music
// read from its file as it plays. Effects are read through SDL's file layer (WAV and Ogg
// Vorbis) and kept decoded on the clip at the file's own rate. An effect is decoded on a
// thread of its own the first time it is played (a spoken hint takes milliseconds to decode,
// too long for the frame of the press that asked for it): the sound counts as playing at once
// and starts in the first Update after its decoding ends. Voice numbers handed to the engine
// are never reused, so a stale number cannot stop a later sound.
#pragma once
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "platform/sdl/asset_errors.h"
#include "platform/sdl/mixer.h"

namespace eng {

class SdlAudio : public AudioBackend {
 public:
  /// Opens the default sound device; nullptr with the reason in `error` when there is none.
  /// `mute` keeps the device at volume 0, leaving the game's own sound settings alone.
  static std::unique_ptr<SdlAudio> Open(bool mute, std::shared_ptr<AssetErrors> errors,
                                        std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int Play(const AudioClip& clip, bool loop, float volume, bool music) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetLooping(int channel, bool loop) override;
  void SetVolume(int channel, float volume) override;
  void Update(float realDelta) override;
  void SetPaused(bool paused) override;

  /// A decoded effect not played for this long is let go (decoded again when next played),
  /// so that the hints of the scenes a child went through do not pile up in memory.
  static constexpr Uint32 kKeepIdleMs = 20000;
  /// The rate every sound of the game is made at: mixed at it, nothing is resampled by the
  /// mixer, and SDL (or the system) brings the sum to the hardware's rate with its own filter.
  static constexpr int kRate = 22050;
  void SetKeepIdleMs(Uint32 ms) { keepIdleMs_ = ms; }

  /// What the mixer has in hand: sounds it is playing now, one's volume, the master volume.
  int sounding() const;
  float MixerVolume(int channel) const;
  float master() const;

 private:
  struct Clip {
    std::shared_ptr<const Samples> samples;  ///< written by the decoder until `decoded` is set
    bool failed = false;                     ///< the effect could not be decoded (reported once)
    bool musicFailed = false;                ///< the music could not be read (reported once)
    bool queued = false;                     ///< handed to the decoder (main thread only)
    std::atomic<bool> decoded{false};        ///< the decoder is done with it
    std::string file, path;                  ///< what the decoder reads, what a failure names
    std::string error;                       ///< why the decoding failed
    Uint32 lastPlayed = 0;                   ///< ticks of the last play of the effect
  };
  struct Voice {
    std::shared_ptr<Clip> clip;
    bool music = false;
    bool waiting = false;  ///< its clip is still being decoded; not in the mixer yet
    bool loop = false;     ///< what to start it with once it is
    float volume = 1;
  };
  /// Holds the device's lock: the mixer's thread is kept out while the game changes voices.
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

  SdlAudio(bool mute, std::shared_ptr<AssetErrors> errors);
  static void Fill(void* self, Uint8* stream, int len);
  std::shared_ptr<Clip> ClipFor(const AudioClip& clip);
  /// The clip's decoded sound; nullptr while the decoder is at it (it is queued the first
  /// time) or when it failed (`c.failed`, reported once).
  std::shared_ptr<const Samples> Effect(const AudioClip& clip, const std::shared_ptr<Clip>& c);
  /// The decoded sound once the decoder is done with the clip (the failure reported then).
  std::shared_ptr<const Samples> Decoded(Clip& c);
  void DecodeLoop();
  /// Reads and decodes the clip's file (on the decoder's thread).
  static void Decode(Clip& c);
  int PlayMusic(const AudioClip& clip, Voice& v, int id);
  /// Starts a waiting voice whose clip is ready; false when it is to be dropped.
  bool StartWaiting(Voice& v, int id);
  /// Lets go of the decoded effects no voice uses that were not played for keepIdleMs_.
  void ForgetIdleSounds();

  SDL_AudioDeviceID device_ = 0;  ///< set once the device is open
  Mixer mixer_;                   ///< under the device's lock
  std::shared_ptr<AssetErrors> errors_;
  std::map<int, Voice> voices_;
  int musicId_ = 0;  ///< the music voice; a new tune ends the one before
  // Keyed by address, checked against the token on AudioClip::native (see SpriteTextures).
  std::unordered_map<const AudioClip*, std::shared_ptr<Clip>> clips_;
  int nextId_ = 1;
  bool paused_ = false;
  Uint32 keepIdleMs_ = kKeepIdleMs;
  Uint32 lastSweep_ = 0;
  // The decoder: clips queued by Effect, decoded one after the other.
  std::mutex decodeMutex_;
  std::condition_variable decodeWake_;
  std::deque<std::shared_ptr<Clip>> decodeQueue_;
  bool decodeStop_ = false;
  // An SDL thread, so that SDL's per-thread error text goes with it.
  SDL_Thread* decoder_ = nullptr;
};

}  // namespace eng
