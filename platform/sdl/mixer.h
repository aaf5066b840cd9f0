// The game's sound mixer: every playing sound a voice of its own, resampled from its file's
// rate to the device's (linear between neighbouring frames), mono spread to both sides,
// scaled by its volume and the master volume and summed into 16-bit stereo. A voice loops
// or ends with its pass; switching its looping off lets the pass under way finish. A change
// of volume glides over a few milliseconds and a sound stopped fades out as quickly, so
// neither clicks. No call allocates once its voice is in, so Render can run in the sound
// device's own thread (the caller keeps the two threads apart, with SDL's device lock).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/sound_files.h"

namespace eng {

class Mixer {
 public:
  /// Voices playing at once; a sound asked for past this is not played.
  static constexpr int kMaxVoices = 256;
  /// Frames of a music stream read from its file at a time.
  static constexpr int kStreamFrames = 4096;
  /// Seconds a change of volume takes from silence to full, and a stopped sound to fade out.
  static constexpr float kGlideSeconds = 0.005f;

  /// Mixes for a device playing `rate` frames a second.
  explicit Mixer(int rate);

  /// Starts a voice `id` for decoded samples; false when kMaxVoices are playing.
  bool Add(int id, std::shared_ptr<const Samples> samples, bool loop, float volume);
  /// Starts a voice `id` read from `stream` as it plays; false when kMaxVoices are playing.
  bool AddStream(int id, std::unique_ptr<SoundStream> stream, bool loop, float volume);
  /// Ends voice `id` at once.
  void Remove(int id);
  /// Ends voice `id` with a fade of kGlideSeconds; its number is free at once, and Sweep
  /// lets go of the voice once faded.
  void FadeOut(int id);
  /// Lets go of the voices faded out (call it now and then, outside the device's thread).
  void Sweep();
  void SetLoop(int id, bool loop);
  void SetVolume(int id, float volume);
  /// 0 silences every voice; they still play their course.
  void SetMaster(float gain) { master_ = gain; }
  float master() const { return master_; }
  /// True while voice `id` has samples left (always, when looping).
  bool Playing(int id) const;
  /// The voices that have not ended.
  int sounding() const;
  /// Voices in hand, those fading out and not yet swept included.
  size_t voices() const { return voices_.size(); }
  /// Voice `id`'s volume (0 when there is none).
  float VolumeOf(int id) const;

  /// Writes `frames` stereo frames (left, right) of everything playing and moves on.
  void Render(int16_t* out, int frames);

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<const Samples> samples;
    std::unique_ptr<SoundStream> stream;
    std::vector<int16_t> buffer;  ///< a stream's frames read so far, from `pos`'s frame on
    size_t bufferFrames = 0;
    int channels = 1;
    uint64_t pos = 0;   ///< 32.32 fixed point, in the sound's frames
    uint64_t step = 0;  ///< advance per device frame
    float volume = 1;   ///< what the voice is heading for
    float gain = 1;     ///< what it plays at now, volume times master once it has glided there
    bool loop = false;
    bool ended = false;
    bool fading = false;  ///< stopped: ends once silent
    const int16_t* data() const { return samples ? samples->data.data() : buffer.data(); }
    size_t frames() const { return samples ? samples->frames() : bufferFrames; }
  };

  Voice* Find(int id);
  const Voice* Find(int id) const;
  bool Start(Voice v, int rate);
  /// A stream's next frames, the last one read kept in front of them; false at its end.
  static bool Refill(Voice& v);
  void Mix(Voice& v, float* to, int frames) const;

  int rate_;
  float glide_;  ///< gain moved per frame at most
  float master_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace eng
