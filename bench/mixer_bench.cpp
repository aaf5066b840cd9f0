// The sound mixer's share of the device's thread: one callback's 512 frames (23 ms of sound
// at 22.05 kHz) with the voices a busy scene has at once: music read from its file, a spoken
// hint and a few effects, some looping.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/mixer.h"

namespace {

/// Plays a long tune from memory as if read from a file, going round at its end.
class ToneStream : public eng::SoundStream {
 public:
  ToneStream() {
    rate_ = 22050;
    channels_ = 1;
  }
  int Read(int16_t* to, int frames) override {
    for (int i = 0; i < frames; ++i) to[i] = static_cast<int16_t>((at_++ % 100) * 300 - 15000);
    return frames;
  }
  bool Rewind() override {
    at_ = 0;
    return true;
  }

 private:
  uint64_t at_ = 0;
};

std::shared_ptr<eng::Samples> Effect(int frames, int seed) {
  auto s = std::make_shared<eng::Samples>();
  s->rate = 22050;
  s->channels = 1;
  for (int i = 0; i < frames; ++i)
    s->data.push_back(static_cast<int16_t>((i * seed) % 20000 - 10000));
  return s;
}

void BM_MixerCallback(benchmark::State& state) {
  const int effects = static_cast<int>(state.range(0));
  eng::Mixer mixer(22050);
  mixer.AddStream(1, std::make_unique<ToneStream>(), true, 0.4f);
  mixer.Add(2, Effect(22050 * 3, 7), true, 1);  // a spoken hint
  for (int i = 0; i < effects; ++i) mixer.Add(10 + i, Effect(4000 + 500 * i, 11 + i), true, 0.8f);
  std::vector<int16_t> out(2 * 512);
  for (auto _ : state) {
    mixer.Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(std::to_string(effects + 2) + " voices");
}
BENCHMARK(BM_MixerCallback)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
