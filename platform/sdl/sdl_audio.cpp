#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

/// Lets SDL go once the last of its parts that this front end started has stopped.
void QuitAudioSubsystem() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(bool mute, std::shared_ptr<AssetErrors> errors,
                                         std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    QuitAudioSubsystem();
    return nullptr;
  }
  // Music in OGG needs its decoder up front; effects load theirs when first used.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    QuitAudioSubsystem();
    return nullptr;
  }
  return std::unique_ptr<SdlAudio>(new SdlAudio(mute, std::move(errors)));
}

SdlAudio::SdlAudio(bool mute, std::shared_ptr<AssetErrors> errors)
    : mute_(mute), errors_(std::move(errors)) {
  Uint16 format = MIX_DEFAULT_FORMAT;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  bytesPerSample_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
  allocated_ = Mix_AllocateChannels(kChannels);
  channelOwner_.assign(static_cast<size_t>(allocated_), 0);
  if (mute_) {
    // The master volume silences every effect; music has a volume of its own.
    Mix_MasterVolume(0);
    Mix_VolumeMusic(0);
  }
}

SdlAudio::~SdlAudio() {
  if (decoder_) {
    {
      std::lock_guard lock(decodeMutex_);
      decodeStop_ = true;
    }
    decodeWake_.notify_one();
    SDL_WaitThread(decoder_, nullptr);
  }
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  voices_.clear();
  // The clips may outlive the device on AudioClip::native; they keep empty slots.
  auto release = [](Clip& clip) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
    clip.chunk = nullptr;
    clip.music = nullptr;
  };
  for (auto& [key, clip] : clips_) release(*clip);
  for (auto& clip : retired_) release(*clip);
  clips_.clear();
  retired_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  QuitAudioSubsystem();
}

std::shared_ptr<SdlAudio::Clip> SdlAudio::ClipFor(const AudioClip& clip) {
  auto& slot = clips_[&clip];
  // A clip that died and left its address to another one carries a different token; the
  // old sounds stay with the voices still using them and are freed with the device.
  if (!slot || clip.native.get() != slot.get()) {
    if (slot) retired_.push_back(slot);
    slot = std::make_shared<Clip>();
    clip.native = slot;
  }
  return slot;
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip, const std::shared_ptr<Clip>& shared) {
  Clip& c = *shared;
  if (!c.queued) {
    c.queued = true;
    c.file = clip.file;
    c.path = clip.path;
    if (!decoder_) {
      decoder_ = SDL_CreateThread(
          [](void* self) {
            static_cast<SdlAudio*>(self)->DecodeLoop();
            return 0;
          },
          "sound decoder", this);
    }
    if (!decoder_) {
      // No thread to be had: decoded here, as it must be played.
      Decode(c);
      return Decoded(c);
    }
    {
      std::lock_guard lock(decodeMutex_);
      decodeQueue_.push_back(shared);
    }
    decodeWake_.notify_one();
    return nullptr;
  }
  return Decoded(c);
}

Mix_Chunk* SdlAudio::Decoded(Clip& c) {
  if (c.chunkFailed || !c.decoded.load(std::memory_order_acquire)) return nullptr;
  if (!c.chunk) {
    c.chunkFailed = true;
    errors_->Once(c.file, "cannot load sound '" + c.path + "' (" + c.file + "): " + c.error);
    return nullptr;
  }
  if (c.lengthMs == 0) {
    double bytesPerSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
    c.lengthMs = static_cast<Uint32>(c.chunk->alen / bytesPerSecond * 1000);
  }
  return c.chunk;
}

void SdlAudio::DecodeLoop() {
  for (;;) {
    std::shared_ptr<Clip> c;
    {
      std::unique_lock lock(decodeMutex_);
      decodeWake_.wait(lock, [this] { return decodeStop_ || !decodeQueue_.empty(); });
      if (decodeStop_) return;
      c = std::move(decodeQueue_.front());
      decodeQueue_.pop_front();
    }
    Decode(*c);
  }
}

void SdlAudio::Decode(Clip& c) {
  SDL_RWops* rw = SDL_RWFromFile(c.file.c_str(), "rb");
  c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!c.chunk) c.error = Mix_GetError();
  c.decoded.store(true, std::memory_order_release);
}

Mix_Music* SdlAudio::Music(const AudioClip& clip, Clip& c) {
  if (c.music || c.musicFailed) return c.music;
  SDL_RWops* rw = SDL_RWFromFile(clip.file.c_str(), "rb");
  // The stream keeps reading from the file while it plays.
  c.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!c.music) {
    c.musicFailed = true;
    errors_->Once(clip.file,
                  "cannot load music '" + clip.path + "' (" + clip.file + "): " + Mix_GetError());
  }
  return c.music;
}

bool SdlAudio::Owns(const Voice& v, int id) const {
  if (v.waiting) return true;
  if (v.music) return musicOwner_ == id;
  return channelOwner_[static_cast<size_t>(v.channel)] == id;
}

int SdlAudio::FreeChannel() {
  for (int ch = 0; ch < allocated_; ++ch) {
    if (Mix_Playing(ch)) continue;
    // A looping sound between two passes (restarted in Update) still holds its channel.
    auto owner = voices_.find(channelOwner_[static_cast<size_t>(ch)]);
    if (owner != voices_.end() && owner->second.loop) continue;
    return ch;
  }
  if (allocated_ >= kMaxChannels) return -1;
  int first = allocated_;
  allocated_ = Mix_AllocateChannels(std::min(allocated_ * 2, kMaxChannels));
  channelOwner_.resize(static_cast<size_t>(allocated_), 0);
  return first < allocated_ ? first : -1;
}

int SdlAudio::StartChunk(Voice& v, int channel) {
  v.looping = v.loop;
  v.started = SDL_GetTicks();
  int result = Mix_PlayChannel(channel, v.clip->chunk, v.loop ? -1 : 0);
  if (result >= 0 && paused_) Mix_Pause(channel);
  return result;
}

int SdlAudio::Play(const AudioClip& clip, bool loop, float volume, bool music) {
  if (clip.file.empty()) return -1;
  Voice v;
  v.clip = ClipFor(clip);
  v.music = music;
  v.loop = loop;
  int id = nextId_++;
  if (music) {
    Mix_Music* m = Music(clip, *v.clip);
    if (!m) return -1;
    Mix_VolumeMusic(mute_ ? 0 : MixerVolume(volume));
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) return -1;
    if (paused_) Mix_PauseMusic();
    v.looping = loop;
    v.started = SDL_GetTicks();
    musicOwner_ = id;
  } else {
    Mix_Chunk* chunk = Chunk(clip, v.clip);
    if (!chunk && v.clip->chunkFailed) return -1;
    v.clip->lastPlayed = SDL_GetTicks();
    if (!chunk) {
      // Counted as playing from now on; started when its decoding is done.
      v.waiting = true;
      v.volume = volume;
      voices_[id] = std::move(v);
      return id;
    }
    int channel = FreeChannel();
    if (channel < 0) return -1;
    // Set before the start so the first samples already play at this volume.
    Mix_Volume(channel, MixerVolume(volume));
    v.channel = channel;
    if (StartChunk(v, channel) < 0) return -1;
    channelOwner_[static_cast<size_t>(channel)] = id;
  }
  voices_[id] = std::move(v);
  return id;
}

void SdlAudio::Stop(int id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (Owns(v, id) && !v.waiting) {
    if (v.music) {
      Mix_HaltMusic();
      musicOwner_ = 0;
    } else {
      Mix_HaltChannel(v.channel);
      channelOwner_[static_cast<size_t>(v.channel)] = 0;
    }
  }
  voices_.erase(it);
}

void SdlAudio::SetVolume(int id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !Owns(it->second, id)) return;
  if (it->second.waiting) {
    it->second.volume = volume;
  } else if (it->second.music) {
    Mix_VolumeMusic(mute_ ? 0 : MixerVolume(volume));
  } else {
    Mix_Volume(it->second.channel, MixerVolume(volume));
  }
}

bool SdlAudio::IsPlaying(int id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || !Owns(it->second, id)) return false;
  const Voice& v = it->second;
  // A looping sound that the mixer finished once is started again in the next Update.
  if (v.loop || v.waiting) return true;
  return v.music ? Mix_PlayingMusic() != 0 : Mix_Playing(v.channel) != 0;
}

void SdlAudio::SetLooping(int id, bool loop) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.loop == loop) return;
  Voice& v = it->second;
  v.loop = loop;
  if (!Owns(v, id) || v.waiting) return;
  if (v.music) {
    // The music stream cannot change its loop count; Update ends it where the pass ends.
    if (!loop) v.lastPosition = Mix_GetMusicPosition(v.clip->music);
    return;
  }
  if (loop) {
    // Undo an end set earlier; a sound started once is started again when it ends.
    Mix_ExpireChannel(v.channel, 0);
    return;
  }
  if (!v.looping || v.clip->lengthMs == 0) return;
  // The mixer cannot change a playing channel's loop count either: end it with its pass.
  Uint32 now = paused_ ? pausedAt_ : SDL_GetTicks();
  Uint32 intoPass = (now - v.started) % v.clip->lengthMs;
  Mix_ExpireChannel(v.channel, static_cast<int>(std::max<Uint32>(1, v.clip->lengthMs - intoPass)));
}

void SdlAudio::Update(float /*realDelta*/) {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    int id = it->first;
    Voice& v = it->second;
    bool keep = Owns(v, id);
    if (v.waiting) {
      keep = StartWaiting(v, id);
    } else if (keep && v.music) {
      bool playing = Mix_PlayingMusic() != 0;
      if (v.loop && !playing) {
        keep = Mix_PlayMusic(v.clip->music, -1) == 0;
        v.looping = true;
      } else if (!v.loop && v.looping && playing) {
        double position = Mix_GetMusicPosition(v.clip->music);
        // Back at the start: the pass that was playing when looping was switched off is over.
        if (position >= 0 && position + 0.05 < v.lastPosition) {
          Mix_HaltMusic();
          keep = false;
        }
        v.lastPosition = position;
      } else {
        keep = playing;
      }
      if (!keep && musicOwner_ == id) musicOwner_ = 0;
    } else if (keep) {
      bool playing = Mix_Playing(v.channel) != 0;
      if (v.loop && !playing) {
        keep = StartChunk(v, v.channel) >= 0;
      } else {
        keep = playing;
      }
      if (!keep) channelOwner_[static_cast<size_t>(v.channel)] = 0;
    }
    it = keep ? std::next(it) : voices_.erase(it);
  }
  ForgetIdleSounds();
}

void SdlAudio::ForgetIdleSounds() {
  Uint32 now = SDL_GetTicks();
  if (now - lastSweep_ < std::min<Uint32>(keepIdleMs_, 1000)) return;
  lastSweep_ = now;
  std::vector<const Clip*> inUse;
  for (const auto& [id, v] : voices_) inUse.push_back(v.clip.get());
  for (auto& [key, clip] : clips_) {
    Clip& c = *clip;
    // Only once the decoder is done with it; a clip that failed stays failed.
    if (!c.chunk || !c.decoded.load(std::memory_order_acquire) || now - c.lastPlayed < keepIdleMs_ ||
        std::find(inUse.begin(), inUse.end(), &c) != inUse.end())
      continue;
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
    c.lengthMs = 0;
    c.queued = false;
    c.decoded.store(false, std::memory_order_relaxed);
  }
}

bool SdlAudio::StartWaiting(Voice& v, int id) {
  if (!v.clip->decoded.load(std::memory_order_acquire)) return true;
  if (!Decoded(*v.clip)) return false;
  int channel = FreeChannel();
  if (channel < 0) return false;
  v.waiting = false;
  Mix_Volume(channel, MixerVolume(v.volume));
  v.channel = channel;
  if (StartChunk(v, channel) < 0) return false;
  channelOwner_[static_cast<size_t>(channel)] = id;
  return true;
}

void SdlAudio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    pausedAt_ = SDL_GetTicks();
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  Uint32 away = SDL_GetTicks() - pausedAt_;
  for (auto& [id, v] : voices_) v.started += away;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace eng
