// The game's mixer and its sound files: what a voice sounds like frame by frame, how voices
// add up, loop and end, and sound files read whole or as they play.
#include "platform/sdl/mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sound_files.h"

namespace {

using eng::Mixer;
using eng::Samples;

std::shared_ptr<Samples> Sound(std::vector<int16_t> data, int rate = 22050, int channels = 1) {
  auto s = std::make_shared<Samples>();
  s->rate = rate;
  s->channels = channels;
  s->data = std::move(data);
  return s;
}

/// `frames` stereo frames of what the mixer plays next.
std::vector<int16_t> Render(Mixer& mixer, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(2 * frames), 7);
  mixer.Render(out.data(), frames);
  return out;
}

/// The left side of `out`.
std::vector<int16_t> Left(const std::vector<int16_t>& out) {
  std::vector<int16_t> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  return left;
}

TEST(MixerTest, ASoundPlaysAtItsVolumeOnBothSidesAndThenStops) {
  Mixer mixer(22050);
  ASSERT_TRUE(mixer.Add(1, Sound({1000, -2000, 3000}), false, 0.5f));
  EXPECT_TRUE(mixer.Playing(1));
  auto out = Render(mixer, 5);
  EXPECT_EQ(out, (std::vector<int16_t>{500, 500, -1000, -1000, 1500, 1500, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.Playing(1));
  EXPECT_EQ(mixer.sounding(), 0);

  // Stereo keeps its sides apart.
  ASSERT_TRUE(mixer.Add(2, Sound({100, -100, 200, -200}, 22050, 2), false, 1));
  EXPECT_EQ(Render(mixer, 3), (std::vector<int16_t>{100, -100, 200, -200, 0, 0}));
}

TEST(MixerTest, ASoundAtAnotherRateIsStretchedOrSqueezedToTheDevices) {
  struct Case {
    const char* what;
    int rate;
    bool loop;
    std::vector<int16_t> heard;
  };
  const Case cases[] = {
      // Half the device's rate: every second frame lies between two of the sound's.
      {"half the rate", 11025, false, {0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0}},
      // Going round, the last frame blends into the first.
      {"half the rate, looping", 11025, true, {0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0, 500}},
      {"the same rate", 22050, false, {0, 1000, 2000, 3000, 0, 0, 0, 0, 0, 0}},
      {"twice the rate", 44100, false, {0, 2000, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Mixer mixer(22050);
    ASSERT_TRUE(mixer.Add(1, Sound({0, 1000, 2000, 3000}, c.rate), c.loop, 1));
    EXPECT_EQ(Left(Render(mixer, 10)), c.heard) << c.what;
  }
}

TEST(MixerTest, VoicesAddUpWithinSixteenBitsAndVolumesStopAtOne) {
  Mixer mixer(22050);
  mixer.Add(1, Sound({30000, -30000, 1000, 0}), false, 1);
  mixer.Add(2, Sound({30000, -30000, 1000, 0}), false, 1);
  mixer.Add(3, Sound({-500, 0, 0, 0}), false, 1);
  EXPECT_EQ(Left(Render(mixer, 3)), (std::vector<int16_t>{32767, -32768, 2000}));
  Render(mixer, 1);
  mixer.SetVolume(1, 2);  // volumes stop at 1
  EXPECT_FLOAT_EQ(mixer.VolumeOf(1), 1);
}

/// The largest step between two neighbouring frames of `left`.
int LargestStep(const std::vector<int16_t>& left) {
  int largest = 0;
  for (size_t i = 1; i < left.size(); ++i)
    largest = std::max(largest, std::abs(left[i] - left[i - 1]));
  return largest;
}

TEST(MixerTest, VolumeGlidesAndAStoppedSoundFadesOutSoNeitherClicks) {
  Mixer mixer(22050);
  const int glide = static_cast<int>(Mixer::kGlideSeconds * 22050) + 1;  // frames, silence to full
  const int most = 8000 / (glide - 1) + 2;  // the largest step a glide of 8000 takes
  mixer.Add(1, Sound(std::vector<int16_t>(1000, 8000)), false, 1);
  mixer.SetVolume(1, 0.5f);
  auto halved = Left(Render(mixer, glide));
  EXPECT_LE(LargestStep(halved), most);
  EXPECT_EQ(halved.back(), 4000);

  // The master silences as smoothly, and the sound plays on meanwhile.
  mixer.SetMaster(0);
  auto silenced = Left(Render(mixer, 300));
  EXPECT_LE(LargestStep(silenced), most);
  EXPECT_EQ(silenced[glide], 0);
  EXPECT_TRUE(mixer.Playing(1));
  mixer.SetMaster(1);
  auto back = Left(Render(mixer, 700 - glide));
  EXPECT_EQ(back.back(), 4000) << "it went on playing while silenced";
  EXPECT_EQ(Left(Render(mixer, 1))[0], 0) << "and ended where it would have";
  EXPECT_FALSE(mixer.Playing(1));
  mixer.Remove(1);

  // Stopped, a sound fades out; its number is free at once for the next sound.
  mixer.Add(2, Sound(std::vector<int16_t>(1000, 8000)), true, 1);
  Render(mixer, 10);
  mixer.FadeOut(2);
  EXPECT_FALSE(mixer.Playing(2));
  EXPECT_EQ(mixer.sounding(), 0);
  mixer.Add(2, Sound(std::vector<int16_t>(1000, -3000)), false, 1);
  auto fade = Left(Render(mixer, 2 * glide));
  EXPECT_NEAR(fade[0], 5000 - 8000 / (Mixer::kGlideSeconds * 22050), 1)
      << "the old one fading, the new one at once";
  for (size_t i = 0; i + 1 < fade.size(); ++i) EXPECT_LE(fade[i + 1], fade[i]);
  EXPECT_EQ(fade.back(), -3000);
  EXPECT_EQ(mixer.voices(), 2u);
  mixer.Sweep();
  EXPECT_EQ(mixer.voices(), 1u) << "the faded one let go";
  EXPECT_TRUE(mixer.Playing(2));
}

/// A PCM WAV file of `samples`, 16 or 8 bits, with an odd-length chunk before the samples.
std::string Wav(const std::vector<int16_t>& samples, int channels, int bits, int rate = 22050) {
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  std::string data;
  for (int16_t s : samples) {
    if (bits == 16) {
      data += u16(static_cast<uint16_t>(s));
    } else {
      data += static_cast<char>(static_cast<uint8_t>(s / 256 + 128));
    }
  }
  uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  std::string body = "WAVE";
  body += "fmt " + u32(16) + u16(1) + u16(static_cast<uint32_t>(channels)) +
          u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate) * block) + u16(block) +
          u16(static_cast<uint32_t>(bits));
  body += "LIST" + u32(3) + std::string("abc\0", 4);
  body += "data" + u32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class SoundFileTest : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("evc_mixer_test_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    files_.push_back(path);
    return path.string();
  }
  ~SoundFileTest() override {
    for (const auto& f : files_) std::filesystem::remove(f);
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::vector<std::filesystem::path> files_;
};

TEST_F(SoundFileTest, AStreamReadsWhatTheWholeDecodingDoesAndALoopGoesRoundWithoutAGap) {
  std::vector<int16_t> ramp;
  for (int i = 0; i < 9000; ++i) ramp.push_back(static_cast<int16_t>((i % 200) * 256 - 25600));
  struct Case {
    const char* what;
    std::string file;
    int channels;
  };
  const Case cases[] = {
      {"16-bit mono WAV", Put("mono16.wav", Wav(ramp, 1, 16)), 1},
      {"8-bit stereo WAV", Put("stereo8.wav", Wav(ramp, 2, 8)), 2},
      {"the game's spoken hint (Ogg Vorbis)", std::string(EVC_SOURCE_DIR) + "/assets/voice/tebrikler_214415.ogg",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Samples whole;
    std::string error;
    ASSERT_TRUE(eng::DecodeSound(Read(c.file), whole, error)) << error;
    EXPECT_EQ(whole.channels, c.channels);
    EXPECT_EQ(whole.rate, 22050);
    auto stream = eng::OpenSoundStream(c.file, error);
    ASSERT_NE(stream, nullptr) << error;
    size_t frames = whole.frames();
    ASSERT_GT(frames, 1000u);

    // Played once from memory and twice round from the file, the two sound the same.
    Mixer mixer(22050);
    mixer.Add(1, std::make_shared<Samples>(whole), true, 1);
    auto fromMemory = Render(mixer, static_cast<int>(2 * frames + 10));
    mixer.Remove(1);
    ASSERT_TRUE(mixer.AddStream(2, std::move(stream), true, 1));
    auto fromFile = Render(mixer, static_cast<int>(2 * frames + 10));
    EXPECT_EQ(fromFile, fromMemory);
    // The second pass starts with the first frame right after the last.
    EXPECT_EQ(fromFile[2 * frames], whole.data[0]);
    EXPECT_TRUE(mixer.Playing(2));

    // Looping switched off, the pass under way is the last.
    mixer.SetLoop(2, false);
    auto rest = Render(mixer, static_cast<int>(frames));
    EXPECT_FALSE(mixer.Playing(2));
    EXPECT_EQ(rest[2 * (frames - 11)], whole.data[(frames - 1) * whole.channels]);
    EXPECT_EQ(rest[2 * (frames - 10)], 0);
  }
}

TEST_F(SoundFileTest, FilesThatAreNoSoundSayWhyAndOnlyPlainPcmIsReadAsItPlays) {
  // Two IEEE float samples: SDL decodes them, a stream does not read them.
  std::string floatWav = Wav({0, 0, 0, 0}, 1, 16);
  floatWav[20] = 3;
  floatWav.replace(28, 4, std::string("\x88\x58\x01\x00", 4));  // bytes a second
  floatWav[32] = 4;
  floatWav[34] = 32;
  struct Case {
    const char* what;
    std::string bytes;
    bool decodes, streams;
    const char* why = "";  // part of the reason it is not decoded
  };
  std::string wav = Wav({1, 2, 3}, 1, 16);
  std::string dataFirst = wav;
  dataFirst.replace(12, 4, "junk");  // the format chunk no longer says it is one
  const std::string found = std::string(EVC_SOURCE_DIR) + "/fuzz/reproducers/sound/";
  std::string claimsMore = Wav({1, 2, 3, 4}, 1, 16);
  claimsMore.replace(claimsMore.find("data") + 4, 4, "\xff\xff\xff\x7f");  // 2 GiB of samples
  const Case cases[] = {
      {"an empty file", "", false, false},
      {"a WAV cut after its first bytes", "RIFF but nothing after it", false, false},
      {"a WAV with no format before its samples", dataFirst, false, false},
      {"the start of an Ogg file alone", "OggS\0\0\0\0", false, false},
      {"a WAV of float samples", floatWav, true, false},
      {"a plain WAV", wav, true, true},
      {"a WAV whose samples are none", Wav({}, 2, 16), false, false, "no samples"},
      // SDL hands back no buffer at all for it.
      {"an IMA ADPCM WAV with an empty data chunk", Read(found + "wav-empty-data.wav"), false,
       false, "no samples"},
      // Two channels in a block of two bytes: three samples, one and a half frames.
      {"a block align too small for its channels", Read(found + "wav-half-frame.wav"), false, false,
       "whole frames"},
      {"a WAV cut to its header", Read(found + "wav-header-only.wav"), false, false},
      // Read for what it holds, without setting aside what its header says first.
      {"a WAV whose header says far more than it holds", claimsMore, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Samples s;
    std::string error;
    EXPECT_EQ(eng::DecodeSound(c.bytes, s, error), c.decodes) << error;
    if (!c.decodes) {
      EXPECT_FALSE(error.empty());
      EXPECT_NE(error.find(c.why), std::string::npos) << error;
    } else {
      EXPECT_FALSE(s.data.empty());
      EXPECT_EQ(s.data.size() % static_cast<size_t>(s.channels), 0u) << "whole frames";
    }
    error.clear();
    auto stream = eng::OpenSoundStream(Put("case.wav", c.bytes), error);
    EXPECT_EQ(stream != nullptr, c.streams) << error;
    if (!c.streams) {
      EXPECT_FALSE(error.empty());
    }
  }
  std::string error;
  EXPECT_EQ(eng::OpenSoundStream("/no/such/sound.wav", error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
