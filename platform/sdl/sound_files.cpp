#include "platform/sdl/sound_files.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace eng {

namespace {

// Tells ov_read to give samples in the machine's own byte order, as int16_t needs.
constexpr int kHostBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;

bool IsOgg(const void* bytes, size_t size) {
  return size >= 4 && std::memcmp(bytes, "OggS", 4) == 0;
}

/// Ogg Vorbis through vorbisfile, read from an SDL_RWops (a file, or bytes in memory).
class VorbisStream : public SoundStream {
 public:
  /// Takes `rw` (closed with the reader). False with `error` when it is no Vorbis sound.
  bool Open(SDL_RWops* rw, std::string& error) {
    ov_callbacks io{};
    io.read_func = [](void* to, size_t size, size_t count, void* from) -> size_t {
      return SDL_RWread(static_cast<SDL_RWops*>(from), to, size, count);
    };
    io.seek_func = [](void* from, ogg_int64_t offset, int whence) -> int {
      int how = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
      return SDL_RWseek(static_cast<SDL_RWops*>(from), offset, how) < 0 ? -1 : 0;
    };
    io.close_func = [](void* from) -> int { return SDL_RWclose(static_cast<SDL_RWops*>(from)); };
    io.tell_func = [](void* from) -> long {
      return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(from)));
    };
    if (ov_open_callbacks(rw, &file_, nullptr, 0, io) != 0) {
      SDL_RWclose(rw);
      error = "not a readable Ogg Vorbis sound";
      return false;
    }
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
      error = "an Ogg Vorbis sound with no channels";
      return false;
    }
    if (ov_pcm_total(&file_, -1) == 0) {
      error = "an Ogg Vorbis sound with no samples";
      return false;
    }
    rate_ = static_cast<int>(info->rate);
    sourceChannels_ = info->channels;
    channels_ = std::min(2, sourceChannels_);
    return true;
  }
  ~VorbisStream() override {
    if (open_) ov_clear(&file_);
  }

  /// Up to `frames` frames of one or two channels (more are left out); 0 at the end or on a
  /// fault in the stream.
  int Read(int16_t* to, int frames) override {
    int done = 0;
    while (done < frames) {
      int16_t buffer[4096];
      // Whole frames only, counted in the file's own channels: with 6 channels the buffer holds
      // 4096 / 6 = 682.
      int want = std::min(frames - done, static_cast<int>(std::size(buffer)) / sourceChannels_);
      int section = 0;
      long got = ov_read(&file_, reinterpret_cast<char*>(buffer),
                         want * sourceChannels_ * static_cast<int>(sizeof(int16_t)), kHostBigEndian,
                         2, 1, &section);
      if (got == OV_HOLE) continue;  // a gap in the data: what follows still plays
      if (got <= 0) break;
      // ov_read counts bytes and may give fewer than asked, hence the outer loop. With 6 channels
      // a frame is 12 bytes, so 1200 bytes are 100 frames.
      int n = static_cast<int>(got / (sourceChannels_ * static_cast<long>(sizeof(int16_t))));
      // Keeps the first two channels: of 6, frame 1 is taken from buffer[6] and buffer[7].
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels_; ++c)
          to[(done + i) * channels_ + c] = buffer[i * sourceChannels_ + c];
      done += n;
    }
    return done;
  }
  bool Rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
  int sourceChannels_ = 1;
};

// Built byte by byte, so neither host order nor alignment matters: 44 AC 00 00 gives 68 + 44032 =
// 44100.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

/// Plain PCM WAV (8 or 16 bits, one or two channels), read from the file as it plays.
class WavStream : public SoundStream {
 public:
  ~WavStream() override {
    if (rw_) SDL_RWclose(rw_);
  }
  /// Takes `rw`. False with `error` when the file is no WAV this stream reads.
  bool Open(SDL_RWops* rw, std::string& error) {
    rw_ = rw;
    uint8_t head[12];
    if (SDL_RWread(rw_, head, 1, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
      error = "not a WAV sound";
      return false;
    }
    bool format = false;
    for (;;) {
      uint8_t chunk[8];
      if (SDL_RWread(rw_, chunk, 1, 8) != 8) {
        error = "a WAV sound with no samples";
        return false;
      }
      uint32_t size = Le32(chunk + 4);
      Sint64 next = SDL_RWtell(rw_) + size + (size & 1);
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        uint8_t fmt[40] = {};
        size_t n = std::min<size_t>(size, sizeof fmt);
        if (n < 16 || SDL_RWread(rw_, fmt, 1, n) != n) {
          error = "a WAV sound with a broken format";
          return false;
        }
        uint16_t tag = Le16(fmt);
        // WAVE_FORMAT_EXTENSIBLE names its real format in the first bytes of its GUID.
        if (tag == 0xFFFE && n >= 26) tag = Le16(fmt + 24);
        channels_ = Le16(fmt + 2);
        rate_ = static_cast<int>(Le32(fmt + 4));
        bits_ = Le16(fmt + 14);
        if (tag != 1 || (bits_ != 8 && bits_ != 16) || channels_ < 1 || channels_ > 2 ||
            rate_ < 1) {
          error = "a WAV sound that is not plain PCM";
          return false;
        }
        if (bits_ == 8 &&
            SDL_BuildAudioCVT(&widen_, AUDIO_U8, static_cast<Uint8>(channels_), rate_, AUDIO_S16SYS,
                              static_cast<Uint8>(channels_), rate_) < 0) {
          error = SDL_GetError();
          return false;
        }
        if (bits_ == 8) scratch_.resize(kWidenSamples * static_cast<size_t>(widen_.len_mult));
        format = true;
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        if (!format) {
          error = "a WAV sound with its samples before their format";
          return false;
        }
        dataStart_ = SDL_RWtell(rw_);
        const uint32_t frameBytes = static_cast<uint32_t>(channels_ * bits_ / 8);
        // A file cut short plays the whole frames it holds; one cut to its header holds none.
        Sint64 total = SDL_RWsize(rw_);
        uint64_t held = total > dataStart_ ? static_cast<uint64_t>(total - dataStart_) : 0;
        if (size <= held && size % frameBytes != 0) {
          error = "a WAV sound whose samples are not whole frames (" + std::to_string(size) +
                  " bytes, frames of " + std::to_string(frameBytes) + ")";
          return false;
        }
        dataFrames_ = std::min<uint64_t>(size, held) / frameBytes;
        if (dataFrames_ == 0) {
          error = "a WAV sound with no samples";
          return false;
        }
        return true;
      }
      if (SDL_RWseek(rw_, next, RW_SEEK_SET) < 0) {
        error = "a WAV sound cut short";
        return false;
      }
    }
  }

  int Read(int16_t* to, int frames) override {
    // Stops at the end of the data chunk, so that chunks after it are not played as sound.
    int n = static_cast<int>(std::min<uint64_t>(frames, dataFrames_ - read_));
    if (n <= 0) return 0;
    size_t samples = static_cast<size_t>(n) * static_cast<size_t>(channels_);
    size_t got;
    if (bits_ == 16) {
      got = SDL_RWread(rw_, to, sizeof(int16_t), samples);
      for (size_t i = 0; i < got; ++i) to[i] = static_cast<int16_t>(SDL_SwapLE16(to[i]));
    } else {
      // 8-bit samples are widened by SDL, as when the file is decoded whole, a piece at a
      // time in a buffer with room for SDL's steps between.
      got = 0;
      while (got < samples) {
        // At 8 bits a sample is a byte: 2500 samples go as 1024, 1024 and 452.
        size_t piece = std::min(samples - got, kWidenSamples);
        size_t read = SDL_RWread(rw_, scratch_.data(), 1, piece);
        widen_.buf = scratch_.data();
        widen_.len = static_cast<int>(read);
        if (read == 0 || SDL_ConvertAudio(&widen_) != 0) break;
        std::memcpy(to + got, scratch_.data(), read * sizeof(int16_t));
        got += read;
        if (read < piece) break;
      }
    }
    int framesGot = static_cast<int>(got / static_cast<size_t>(channels_));
    read_ += static_cast<uint64_t>(framesGot);
    // A file shorter than its header says ends where it ends.
    if (framesGot < n) dataFrames_ = read_;
    return framesGot;
  }
  bool Rewind() override {
    // dataFrames_ stays as it is, so an early end found by Read holds for the next pass too.
    read_ = 0;
    return SDL_RWseek(rw_, dataStart_, RW_SEEK_SET) >= 0;
  }

 private:
  SDL_RWops* rw_ = nullptr;
  int bits_ = 16;
  static constexpr size_t kWidenSamples = 1024;
  SDL_AudioCVT widen_{};  ///< 8 bits to 16
  std::vector<Uint8> scratch_;
  Sint64 dataStart_ = 0;
  // Both count frames, not bytes. read_ never passes dataFrames_, or the unsigned subtraction in
  // Read would wrap.
  uint64_t dataFrames_ = 0, read_ = 0;
};

/// `bytes` with its data chunk saying no more than the file holds (`cut` then). SDL sets
/// aside what the header says before it reads (gigabytes, for a file of a few bytes) and then
/// finds the file cut short: a file shorter than its header says holds what it holds.
std::string WithDataSizeHeld(const std::string& bytes, bool& cut) {
  cut = false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  uint64_t at = 0;
  if (bytes.size() >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0) {
    at = 12;
  } else if (bytes.size() >= 4 && std::memcmp(p, "WAVE", 4) == 0) {
    at = 4;  // SDL reads a WAVE form without its RIFF header too
  } else {
    return bytes;
  }
  while (at + 8 <= bytes.size()) {
    const uint32_t size = Le32(p + at + 4);
    if (std::memcmp(p + at, "data", 4) == 0) {
      const uint64_t held = bytes.size() - (at + 8);
      if (size <= held) return bytes;
      cut = true;
      std::string fixed = bytes;
      for (int i = 0; i < 4; ++i)
        fixed[at + 4 + static_cast<uint64_t>(i)] = static_cast<char>(held >> (8 * i));
      return fixed;
    }
    at += 8 + uint64_t{size} + (size & 1);
  }
  return bytes;
}

bool DecodeWav(const std::string& file, Samples& out, std::string& error) {
  bool cut = false;
  const std::string bytes = WithDataSizeHeld(file, cut);
  SDL_AudioSpec layout;  // the file's rate, sample format and channels
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &layout, &buffer, &length)) {
    error = SDL_GetError();
    return false;
  }
  const Uint32 frameBytes =
      static_cast<Uint32>(layout.channels) * SDL_AUDIO_BITSIZE(layout.format) / 8;
  // A file cut short may end within a frame: it plays the whole frames it holds.
  if (cut && frameBytes > 0) length -= length % frameBytes;
  // SDL hands back no buffer at all for a data chunk with no bytes.
  if (!buffer || length == 0) {
    SDL_FreeWAV(buffer);
    error = "a WAV sound with no samples";
    return false;
  }
  // A block align too small for the channels gives a part of a frame at the end: the file's
  // layout is wrong, and what it holds cannot be trusted to be the sound.
  if (frameBytes == 0 || length % frameBytes != 0) {
    SDL_FreeWAV(buffer);
    error = "a WAV sound whose samples are not whole frames (" + std::to_string(length) +
            " bytes, frames of " + std::to_string(frameBytes) + ")";
    return false;
  }
  int channels = std::min<int>(2, layout.channels);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), layout.freq) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(buffer);
    return false;
  }
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
  size_t got = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  out.rate = layout.freq;
  out.channels = channels;
  // Whole frames only: a mix-down of an odd layout may leave a part of one at the end.
  const size_t frameSize = static_cast<size_t>(channels) * sizeof(int16_t);
  out.data.resize(got / frameSize * static_cast<size_t>(channels));
  if (out.data.empty()) {
    error = "a WAV sound with no samples";
    return false;
  }
  std::memcpy(out.data.data(), work.data(), out.data.size() * sizeof(int16_t));
  return true;
}

}  // namespace

bool DecodeSound(const std::string& bytes, Samples& out, std::string& error) {
  if (!IsOgg(bytes.data(), bytes.size())) return DecodeWav(bytes, out, error);
  VorbisStream reader;
  // SDL reads `bytes` in place without a copy, so they must outlive the reader, which ends with
  // this function.
  if (!reader.Open(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), error))
    return false;
  out.rate = reader.rate();
  out.channels = reader.channels();
  out.data.clear();
  constexpr int kFrames = 4096;
  for (;;) {
    size_t at = out.data.size();
    // Grows by a full block, then trims to what came: in stereo 8192 values are added, and 1000
    // frames read leave 2000.
    out.data.resize(at + static_cast<size_t>(kFrames * out.channels));
    int got = reader.Read(out.data.data() + at, kFrames);
    out.data.resize(at + static_cast<size_t>(got * out.channels));
    if (got == 0) break;
  }
  out.data.shrink_to_fit();
  if (out.data.empty()) {
    error = "an Ogg Vorbis sound with no samples";
    return false;
  }
  return true;
}

std::unique_ptr<SoundStream> OpenSoundStream(const std::string& file, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  char magic[4] = {};
  size_t got = SDL_RWread(rw, magic, 1, 4);
  // Both Open methods expect to start at the first byte.
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  if (IsOgg(magic, got)) {
    auto stream = std::make_unique<VorbisStream>();
    // No close on failure: the stream already owns `rw` and closes it.
    if (stream->Open(rw, error)) return stream;
    return nullptr;
  }
  auto stream = std::make_unique<WavStream>();
  if (stream->Open(rw, error)) return stream;
  return nullptr;
}

}  // namespace eng
