#include "engine/audio.h"

#include <cmath>

#include "engine/engine.h"

namespace eng {

int HeadlessAudio::Play(const AudioClip& clip, bool loop, float volume, bool /*music*/) {
  int channel = next_++;
  voices_[channel] = {clip.length, clip.length, loop, volume};
  played_.push_back(clip.path);
  return channel;
}

void HeadlessAudio::Stop(int channel) { voices_.erase(channel); }

bool HeadlessAudio::IsPlaying(int channel) const {
  auto it = voices_.find(channel);
  return it != voices_.end() && (it->second.loop || it->second.remaining > 0);
}

void HeadlessAudio::SetLooping(int channel, bool loop) {
  auto it = voices_.find(channel);
  if (it != voices_.end()) it->second.loop = loop;
}

void HeadlessAudio::SetVolume(int channel, float volume) {
  auto it = voices_.find(channel);
  if (it != voices_.end()) it->second.volume = volume;
}

float HeadlessAudio::VolumeOf(int channel) const {
  auto it = voices_.find(channel);
  return it != voices_.end() && IsPlaying(channel) ? it->second.volume : 0;
}

void HeadlessAudio::Update(float realDelta) {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    v.remaining -= realDelta;
    if (v.loop && v.length > 0 && v.remaining <= 0) {
      // A looping voice starts its clip over; what is left of the pass counts when the loop
      // is switched off later. Taken as a remainder: a clip far shorter than a frame would
      // otherwise be counted out pass by pass, or for ever once a pass is below the float
      // step of what is left.
      v.remaining = std::fmod(v.remaining, v.length);
      if (v.remaining <= 0) v.remaining += v.length;
    }
    if (!v.loop && v.remaining <= 0) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("music", &AudioSource::music)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
  Stop();
  if (!clip || clip->missing) return;
  channel_ = engine().audio().Play(*clip, loop, volume, music);
}

void AudioSource::Stop() {
  if (channel_ < 0) return;
  engine().audio().Stop(channel_);
  channel_ = -1;
}

bool AudioSource::isPlaying() const {
  return channel_ >= 0 && engine().audio().IsPlaying(channel_);
}

void AudioSource::SetLoop(bool l) {
  loop = l;
  if (channel_ >= 0) engine().audio().SetLooping(channel_, l);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (channel_ >= 0) engine().audio().SetVolume(channel_, v);
}

}  // namespace eng
