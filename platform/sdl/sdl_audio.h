// Sound through SDL2_mixer: every effect on a channel of its own, music on the mixer's
// music stream. Sounds are read through SDL's file layer (WAV and OGG) and kept decoded
// on the clip. An effect is decoded on a thread of its own the first time it is played (a
// spoken hint takes milliseconds to decode, too long for the frame of the press that
// asked for it): the sound counts as playing at once and starts in the first Update after
// its decoding ends. Channel numbers handed to the engine are never reused, so a stale number
// cannot stop a sound that a later play put on the same mixer channel.
#pragma once
#include <SDL_mixer.h>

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

namespace eng {

class SdlAudio : public AudioBackend {
 public:
  /// Mixer channels to start with; more are added when every one is busy.
  static constexpr int kChannels = 32;
  static constexpr int kMaxChannels = 256;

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
  void SetKeepIdleMs(Uint32 ms) { keepIdleMs_ = ms; }

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;  ///< written by the decoder until `decoded` is set
    Mix_Music* music = nullptr;
    bool chunkFailed = false, musicFailed = false;
    Uint32 lengthMs = 0;
    bool queued = false;              ///< handed to the decoder (main thread only)
    std::atomic<bool> decoded{false};  ///< the decoder is done with it
    std::string file, path;           ///< what the decoder reads, what a failure names
    std::string error;                ///< the mixer's reason when the decoding failed
    Uint32 lastPlayed = 0;            ///< ticks of the last play of the effect
  };
  struct Voice {
    std::shared_ptr<Clip> clip;
    bool music = false;
    int channel = -1;      ///< mixer channel; -1 for music
    bool loop = false;     ///< as the game wants it
    bool looping = false;  ///< as the mixer was told when it started
    Uint32 started = 0;    ///< ticks when the current play began, pauses left out
    double lastPosition = 0;
    bool waiting = false;  ///< its clip is still being decoded; no channel yet
    float volume = 1;      ///< the volume to start at once it is
  };

  SdlAudio(bool mute, std::shared_ptr<AssetErrors> errors);
  std::shared_ptr<Clip> ClipFor(const AudioClip& clip);
  /// The clip's decoded sound; nullptr while the decoder is at it (it is queued the first
  /// time) or when it failed (`c.chunkFailed`, reported once).
  Mix_Chunk* Chunk(const AudioClip& clip, const std::shared_ptr<Clip>& c);
  /// The decoded sound once the decoder is done with the clip (the failure reported then).
  Mix_Chunk* Decoded(Clip& c);
  void DecodeLoop();
  /// Reads and decodes the clip's file (on the decoder's thread).
  static void Decode(Clip& c);
  /// Starts a waiting voice whose clip is ready; false when it is to be dropped.
  bool StartWaiting(Voice& v, int id);
  Mix_Music* Music(const AudioClip& clip, Clip& c);
  int FreeChannel();
  bool Owns(const Voice& v, int id) const;
  int StartChunk(Voice& v, int channel);
  /// Lets go of the decoded effects no voice uses that were not played for keepIdleMs_.
  void ForgetIdleSounds();

  bool mute_;
  std::shared_ptr<AssetErrors> errors_;
  int frequency_ = 44100, channels_ = 2, bytesPerSample_ = 2;
  int allocated_ = 0;
  std::vector<int> channelOwner_;  ///< mixer channel → the id of the voice last put on it
  int musicOwner_ = 0;
  std::map<int, Voice> voices_;
  // Keyed by address, checked against the token on AudioClip::native (see SpriteTextures).
  std::unordered_map<const AudioClip*, std::shared_ptr<Clip>> clips_;
  std::vector<std::shared_ptr<Clip>> retired_;
  int nextId_ = 1;
  bool paused_ = false;
  Uint32 pausedAt_ = 0;
  Uint32 keepIdleMs_ = kKeepIdleMs;
  Uint32 lastSweep_ = 0;
  // The decoder: clips queued by Chunk, decoded one after the other.
  std::mutex decodeMutex_;
  std::condition_variable decodeWake_;
  std::deque<std::shared_ptr<Clip>> decodeQueue_;
  bool decodeStop_ = false;
  // An SDL thread, so that SDL's per-thread error text goes with it.
  SDL_Thread* decoder_ = nullptr;
};

}  // namespace eng
