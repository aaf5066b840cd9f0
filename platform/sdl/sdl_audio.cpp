#include "platform/sdl/sdl_audio.h"

#include <algorithm>

namespace eng {

namespace {

/// Lets SDL go once the last of its parts that this front end started has stopped.
void QuitAudioSubsystem() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

/// The whole sound in `file`, decoded; nullptr with the reason in `error`.
std::shared_ptr<const Samples> ReadSound(const std::string& file, std::string& error) {
  std::string bytes;
  auto samples = std::make_shared<Samples>();
  if (!ReadAssetFile(file, bytes, error) || !DecodeSound(bytes, *samples, error)) return nullptr;
  return samples;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(bool mute, std::shared_ptr<AssetErrors> errors,
                                         std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    QuitAudioSubsystem();
    return nullptr;
  }
  // 16-bit stereo at the game's rate whatever the device: SDL converts if it must.
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudio::Fill;
  // The device's thread may call back before the object is made: it starts paused.
  auto audio = std::unique_ptr<SdlAudio>(new SdlAudio(mute, std::move(errors)));
  want.userdata = audio.get();
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    error = SDL_GetError();
    audio.reset();
    return nullptr;
  }
  audio->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return audio;
}

SdlAudio::SdlAudio(bool mute, std::shared_ptr<AssetErrors> errors)
    : mixer_(kRate), errors_(std::move(errors)) {
  // Every voice still plays its course, so the game behaves as it would with sound.
  if (mute) mixer_.SetMaster(0);
}

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (decoder_) {
    {
      std::lock_guard lock(decodeMutex_);
      decodeStop_ = true;
    }
    decodeWake_.notify_one();
    SDL_WaitThread(decoder_, nullptr);
  }
  QuitAudioSubsystem();
}

void SdlAudio::Fill(void* self, Uint8* stream, int len) {
  // SDL holds the device's lock around this call.
  static_cast<SdlAudio*>(self)->mixer_.Render(reinterpret_cast<int16_t*>(stream),
                                              len / static_cast<int>(2 * sizeof(int16_t)));
}

std::shared_ptr<SdlAudio::Clip> SdlAudio::ClipFor(const AudioClip& clip) {
  auto& slot = clips_[&clip];
  // A clip that died and left its address to another one carries a different token; the
  // old sound stays with the voices still using it.
  if (!slot || clip.native.get() != slot.get()) {
    slot = std::make_shared<Clip>();
    clip.native = slot;
  }
  return slot;
}

std::shared_ptr<const Samples> SdlAudio::Effect(const AudioClip& clip,
                                                const std::shared_ptr<Clip>& shared) {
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

std::shared_ptr<const Samples> SdlAudio::Decoded(Clip& c) {
  if (c.failed || !c.decoded.load(std::memory_order_acquire)) return nullptr;
  if (!c.samples) {
    c.failed = true;
    errors_->Once(c.file, "cannot load sound '" + c.path + "' (" + c.file + "): " + c.error);
  }
  return c.samples;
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
  c.samples = ReadSound(c.file, c.error);
  c.decoded.store(true, std::memory_order_release);
}

int SdlAudio::PlayMusic(const AudioClip& clip, Voice& v, int id) {
  Clip& c = *v.clip;
  if (c.musicFailed) return -1;
  std::string why;
  // Read as it plays; a WAV that cannot be read so is decoded whole instead.
  std::unique_ptr<SoundStream> stream = OpenSoundStream(clip.file, why);
  std::shared_ptr<const Samples> whole;
  if (!stream && !(whole = ReadSound(clip.file, why))) {
    c.musicFailed = true;
    errors_->Once(clip.file, "cannot load music '" + clip.path + "' (" + clip.file + "): " + why);
    return -1;
  }
  Lock lock(device_);
  // One tune at a time: a new one ends the one before.
  if (musicId_) {
    mixer_.FadeOut(musicId_);
    voices_.erase(musicId_);
    musicId_ = 0;
  }
  bool started = stream ? mixer_.AddStream(id, std::move(stream), v.loop, v.volume)
                        : mixer_.Add(id, std::move(whole), v.loop, v.volume);
  if (!started) return -1;
  musicId_ = id;
  return id;
}

int SdlAudio::Play(const AudioClip& clip, bool loop, float volume, bool music) {
  if (clip.file.empty()) return -1;
  Voice v;
  v.clip = ClipFor(clip);
  v.music = music;
  v.loop = loop;
  v.volume = volume;
  int id = nextId_++;
  if (music) {
    if (PlayMusic(clip, v, id) < 0) return -1;
    voices_[id] = std::move(v);
    return id;
  }
  std::shared_ptr<const Samples> samples = Effect(clip, v.clip);
  if (!samples && v.clip->failed) return -1;
  v.clip->lastPlayed = SDL_GetTicks();
  if (!samples) {
    // Counted as playing from now on; started when its decoding is done.
    v.waiting = true;
  } else {
    Lock lock(device_);
    if (!mixer_.Add(id, std::move(samples), loop, volume)) return -1;
  }
  voices_[id] = std::move(v);
  return id;
}

void SdlAudio::Stop(int id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  if (!it->second.waiting) {
    // Faded out over a few milliseconds: cut short, a sound clicks.
    Lock lock(device_);
    mixer_.FadeOut(id);
  }
  if (musicId_ == id) musicId_ = 0;
  voices_.erase(it);
}

void SdlAudio::SetVolume(int id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (it->second.waiting) return;
  Lock lock(device_);
  mixer_.SetVolume(id, volume);
}

bool SdlAudio::IsPlaying(int id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  if (it->second.waiting) return true;
  Lock lock(device_);
  return mixer_.Playing(id);
}

void SdlAudio::SetLooping(int id, bool loop) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.loop = loop;
  if (it->second.waiting) return;
  // Switched off, the pass under way still ends; switched on, the sound goes round again.
  Lock lock(device_);
  mixer_.SetLoop(id, loop);
}

void SdlAudio::Update(float /*realDelta*/) {
  std::vector<int> ended;
  {
    Lock lock(device_);
    for (auto& [id, v] : voices_)
      if (!v.waiting && !mixer_.Playing(id)) {
        mixer_.Remove(id);
        ended.push_back(id);
      }
    mixer_.Sweep();
  }
  for (int id : ended) {
    voices_.erase(id);
    if (musicId_ == id) musicId_ = 0;
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    bool keep = !it->second.waiting || StartWaiting(it->second, it->first);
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
    // Only once the decoder is done with it; a clip that failed stays failed. A voice
    // playing it keeps its samples alive on its own.
    if (!c.samples || !c.decoded.load(std::memory_order_acquire) ||
        now - c.lastPlayed < keepIdleMs_ ||
        std::find(inUse.begin(), inUse.end(), &c) != inUse.end())
      continue;
    c.samples.reset();
    c.queued = false;
    c.decoded.store(false, std::memory_order_relaxed);
  }
}

bool SdlAudio::StartWaiting(Voice& v, int id) {
  if (!v.clip->decoded.load(std::memory_order_acquire)) return true;
  std::shared_ptr<const Samples> samples = Decoded(*v.clip);
  if (!samples) return false;
  Lock lock(device_);
  if (!mixer_.Add(id, std::move(samples), v.loop, v.volume)) return false;
  v.waiting = false;
  return true;
}

void SdlAudio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // The device stops calling for samples: every voice waits where it is.
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int SdlAudio::sounding() const {
  Lock lock(device_);
  return mixer_.sounding();
}

float SdlAudio::MixerVolume(int id) const {
  Lock lock(device_);
  return mixer_.VolumeOf(id);
}

float SdlAudio::master() const {
  Lock lock(device_);
  return mixer_.master();
}

}  // namespace eng
