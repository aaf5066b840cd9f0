// Sound files as the mixer plays them: 16-bit samples at the file's own rate, one or two
// channels. An effect is decoded whole (WAV of any kind SDL reads, or Ogg Vorbis); music is
// read a little at a time while it plays (PCM WAV or Ogg Vorbis), so a long tune takes a few
// kilobytes rather than megabytes.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A decoded sound: frames of `channels` interleaved samples at `rate` frames a second.
struct Samples {
  int rate = 44100;
  int channels = 1;  ///< 1 or 2
  std::vector<int16_t> data;
  size_t frames() const { return data.size() / static_cast<size_t>(channels); }
  size_t bytes() const { return data.size() * sizeof(int16_t); }
};

/// A sound read while it plays.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  int rate() const { return rate_; }
  int channels() const { return channels_; }
  /// Reads up to `frames` frames into `to`; fewer only at the end of the sound (0 there).
  virtual int Read(int16_t* to, int frames) = 0;
  /// Back to the first frame; false when the file cannot be read again.
  virtual bool Rewind() = 0;

 protected:
  int rate_ = 44100;
  int channels_ = 1;
};

/// Decodes `bytes`, a WAV or Ogg Vorbis file's content. False with the reason in `error`.
bool DecodeSound(const std::string& bytes, Samples& out, std::string& error);

/// Opens `file` to be read as it plays: nullptr with `error` when it cannot be. A WAV whose
/// samples are not plain 8- or 16-bit PCM cannot be streamed; DecodeSound reads it whole.
std::unique_ptr<SoundStream> OpenSoundStream(const std::string& file, std::string& error);

}  // namespace eng
