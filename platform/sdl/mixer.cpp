/*
 * Mixes sounds into 16-bit stereo at one output rate. Add takes samples held whole in memory,
 * AddStream a stream read in pieces, and both hand a voice to Start, which sets its step and first
 * gain. Render sums the voices that have not ended through Mix, which calls Refill when a stream's
 * buffer runs short. FadeOut gives up a voice's id and lets Mix bring it to silence, after which
 * Sweep can drop it.
 */
#include "platform/sdl/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// One source frame in a voice's position: the whole frame is in the upper 32 bits, the fraction in
// the lower 32.
constexpr uint64_t kOne = uint64_t{1} << 32;

// Source frames to advance per output frame. A 22050 Hz sound on a 44100 Hz output steps by half
// of kOne, so each frame spans two output frames.
uint64_t StepFor(int from, int to) {
  return (static_cast<uint64_t>(std::max(1, from)) << 32) / static_cast<uint64_t>(std::max(1, to));
}

float UnitRange(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Mixer::Mixer(int rate)
    : rate_(std::max(1, rate)), glide_(1.0f / std::max(1.0f, kGlideSeconds * rate_)) {
  voices_.reserve(static_cast<size_t>(kMaxVoices));
}

bool Mixer::Start(Voice v, int rate) {
  if (static_cast<int>(voices_.size()) >= kMaxVoices) return false;
  v.step = StepFor(rate, rate_);
  v.volume = UnitRange(v.volume);
  // A sound starts at its volume: its own first samples rise from silence.
  v.gain = v.volume * master_;
  if (Find(v.id)) Remove(v.id);
  voices_.push_back(std::move(v));
  return true;
}

bool Mixer::Add(int id, std::shared_ptr<const Samples> samples, bool loop, float volume) {
  if (!samples) return false;
  Voice v;
  v.id = id;
  v.channels = samples->channels;
  v.loop = loop;
  v.volume = volume;
  v.ended = samples->frames() == 0;
  int rate = samples->rate;
  v.samples = std::move(samples);
  return Start(std::move(v), rate);
}

bool Mixer::AddStream(int id, std::unique_ptr<SoundStream> stream, bool loop, float volume) {
  if (!stream) return false;
  Voice v;
  v.id = id;
  v.channels = stream->channels();
  v.loop = loop;
  v.volume = volume;
  // The extra frame is room for the one Refill carries over from the previous read.
  v.buffer.resize(static_cast<size_t>((kStreamFrames + 1) * v.channels));
  int rate = stream->rate();
  v.stream = std::move(stream);
  // The first frames are read here, so the device's thread starts with something to play.
  v.ended = !Refill(v);
  return Start(std::move(v), rate);
}

void Mixer::Remove(int id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::FadeOut(int id) {
  Voice* v = Find(id);
  if (!v) return;
  v->id = 0;  // no longer anyone's: the number may go to a new sound at once
  v->fading = true;
  v->volume = 0;
}

// Voices that ended under their own id stay until Remove; only those without an id go here.
void Mixer::Sweep() {
  std::erase_if(voices_, [](const Voice& v) { return v.id == 0 && v.ended; });
}

Mixer::Voice* Mixer::Find(int id) {
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(int id) const {
  if (id == 0) return nullptr;
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void Mixer::SetLoop(int id, bool loop) {
  if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::SetVolume(int id, float volume) {
  if (Voice* v = Find(id)) v->volume = UnitRange(volume);
}

bool Mixer::Playing(int id) const {
  const Voice* v = Find(id);
  return v && !v->ended;
}

int Mixer::sounding() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return !v.ended && !v.fading; }));
}

float Mixer::VolumeOf(int id) const {
  const Voice* v = Find(id);
  return v ? v->volume : 0;
}

// Reads the next piece of a stream, keeping the last frame at index 0. With 5 frames buffered and
// the position at 4.25, frame 4 moves to the front and the position becomes 0.25. False means that
// nothing more was read.
bool Mixer::Refill(Voice& v) {
  size_t ch = static_cast<size_t>(v.channels);
  size_t kept = 0;
  if (v.bufferFrames > 0) {
    // The frame played last is the first to blend with those read now.
    std::copy_n(v.buffer.data() + (v.bufferFrames - 1) * ch, ch, v.buffer.data());
    v.pos -= static_cast<uint64_t>(v.bufferFrames - 1) << 32;
    kept = 1;
  }
  int16_t* to = v.buffer.data() + kept * ch;
  int got = v.stream->Read(to, kStreamFrames);
  if (got == 0 && v.loop && v.stream->Rewind()) got = v.stream->Read(to, kStreamFrames);
  v.bufferFrames = kept + static_cast<size_t>(std::max(0, got));
  return got > 0;
}

void Mixer::Mix(Voice& v, float* to, int frames) const {
  const float target = v.volume * master_;
  const size_t ch = static_cast<size_t>(v.channels);
  bool drained = false;
  for (int k = 0; k < frames; ++k) {
    // The min and max land the gain exactly on the target, so this comparison does turn false and
    // a fading voice ends only once it is silent.
    if (v.gain != target) {
      v.gain =
          v.gain < target ? std::min(target, v.gain + glide_) : std::max(target, v.gain - glide_);
    } else if (v.fading) {
      v.ended = true;
      return;
    }
    const float gain = v.gain;
    size_t i = static_cast<size_t>(v.pos >> 32);
    // Blending needs frame i + 1 as well, so the refill comes one frame early. `drained` stops
    // further reads in this call while the last frame plays out.
    if (v.stream && !drained && i + 1 >= v.bufferFrames) {
      drained = !Refill(v);
      i = static_cast<size_t>(v.pos >> 32);
    }
    size_t n = v.frames();
    if (i >= n) {
      if (v.samples && v.loop && n > 0) {
        // The remainder keeps the fraction, so a loop has no jump in timing: 10.5 in a sound of 10
        // frames becomes 0.5.
        v.pos %= static_cast<uint64_t>(n) << 32;
        i = static_cast<size_t>(v.pos >> 32);
      } else {
        v.ended = true;
        return;
      }
    }
    size_t j = i + 1;
    // The last frame blends into the first when samples loop, otherwise with itself, so nothing
    // past the end is read.
    if (j >= n) j = v.samples && v.loop ? 0 : i;
    const int16_t* d = v.data();
    float f = static_cast<float>(v.pos & (kOne - 1)) * (1.0f / static_cast<float>(kOne));
    float l0 = d[i * ch], l1 = d[j * ch];
    float r0 = ch == 2 ? d[i * ch + 1] : l0, r1 = ch == 2 ? d[j * ch + 1] : l1;
    to[2 * k] += (l0 + (l1 - l0) * f) * gain;
    to[2 * k + 1] += (r0 + (r1 - r0) * f) * gain;
    v.pos += v.step;
  }
}

// Voices are summed as floats and clamped only at the end, so loud ones together clip instead of
// wrapping: 30000 + 10000 gives 32767.
void Mixer::Render(int16_t* out, int frames) {
  constexpr int kBlock = 256;
  float sum[2 * kBlock];
  while (frames > 0) {
    int n = std::min(frames, kBlock);
    std::fill_n(sum, 2 * n, 0.0f);
    for (Voice& v : voices_)
      if (!v.ended) Mix(v, sum, n);
    for (int i = 0; i < 2 * n; ++i)
      out[i] = static_cast<int16_t>(std::clamp(std::lround(sum[i]), -32768L, 32767L));
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace eng
