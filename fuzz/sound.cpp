// Sound files (WAV, Ogg Vorbis), decoded whole as effects are and read as they play as music
// is: a sound that is accepted has one or two channels, a rate, and whole frames, at least
// one; a stream gives whole frames and no more than asked. Then the mixer plays it, looped
// or not, with its volume changed and faded out.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/sdl/mixer.h"
#include "platform/sdl/sound_files.h"

namespace {

void Play(eng::Mixer& mixer, bool loop) {
  std::vector<int16_t> out(2 * 512);
  for (int block = 0; block < 6; ++block) {
    if (block == 2) mixer.SetVolume(1, 0.3f);
    if (block == 3) mixer.SetLoop(1, !loop);
    if (block == 4) mixer.FadeOut(1);
    mixer.Render(out.data(), 512);
    mixer.Sweep();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = evc_fuzz::AsText(data, size);
  const bool loop = size > 0 && (data[size - 1] & 1);

  auto whole = std::make_shared<eng::Samples>();
  std::string error;
  if (eng::DecodeSound(bytes, *whole, error)) {
    FUZZ_CHECK(whole->channels == 1 || whole->channels == 2);
    FUZZ_CHECK(whole->rate > 0);
    FUZZ_CHECK(!whole->data.empty());
    FUZZ_CHECK(whole->data.size() % static_cast<size_t>(whole->channels) == 0);
    eng::Mixer mixer(22050);
    FUZZ_CHECK(mixer.Add(1, whole, loop, 1.0f));
    Play(mixer, loop);
  } else {
    FUZZ_CHECK(!error.empty());
  }

  const auto file = evc_fuzz::Scratch() / "sound" / "tune";
  evc_fuzz::WriteFile(file, bytes);
  error.clear();
  if (auto stream = eng::OpenSoundStream(file.string(), error)) {
    FUZZ_CHECK(stream->channels() == 1 || stream->channels() == 2);
    FUZZ_CHECK(stream->rate() > 0);
    std::vector<int16_t> frames(2 * 1000);
    // Read a little further than any seed holds, so a stream's end is reached.
    for (int i = 0; i < 64; ++i) {
      int got = stream->Read(frames.data(), 1000);
      FUZZ_CHECK(got >= 0 && got <= 1000);
      if (got == 0) break;
    }
    stream->Rewind();
    eng::Mixer mixer(44100);
    FUZZ_CHECK(mixer.AddStream(1, std::move(stream), loop, 0.8f));
    Play(mixer, loop);
  } else {
    FUZZ_CHECK(!error.empty());
  }
  return 0;
}
