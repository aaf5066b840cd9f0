/*
 * Checks sound timing at two levels: HeadlessAudio stepped by hand through Update, and AudioSource
 * played through the engine, whose frames move the same back end on. Nothing is heard; a voice
 * counts as playing until its clip's length has passed, and played() keeps the paths in the order
 * they were started. Checks sit a little before and a little after each expected end, so rounding
 * of frame times does not matter.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include "tests/engine/bare_engine.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;
using eng::HeadlessAudio;
using evc_test::BareEngine;

// Sets the length by hand, so the back-end tests need neither a sound file nor an engine.
AudioClip Clip(const std::string& path, float length) {
  AudioClip c;
  c.path = path;
  c.length = length;
  return c;
}

TEST(HeadlessAudioTest, AVoicePlaysForTheClipsLength) {
  HeadlessAudio audio;
  AudioClip pop = Clip("sounds/pop.wav", 0.5f), music = Clip("music/loop.ogg", 1);
  int a = audio.Play(pop, false, 1, false);
  int b = audio.Play(music, true, 1, true);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio.IsPlaying(a));
  audio.Update(0.3f);
  EXPECT_TRUE(audio.IsPlaying(a));
  audio.Update(0.25f);
  EXPECT_FALSE(audio.IsPlaying(a));
  // Looping goes on for ever; switched off, the pass under way is the last.
  audio.Update(9.95f);  // 10.5 s: half-way through the eleventh pass
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.SetLooping(b, false);
  // Looping ended at 10.5 s, so the one-second clip may finish its eleventh pass: it still plays
  // at 10.8 s and is over at 11.1 s.
  audio.Update(0.3f);
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.Update(0.3f);
  EXPECT_FALSE(audio.IsPlaying(b));

  int c = audio.Play(pop, false, 1, false);
  audio.Stop(c);
  EXPECT_FALSE(audio.IsPlaying(c));
  EXPECT_FALSE(audio.IsPlaying(-1));
  audio.Stop(12345);  // unknown channels are harmless
  // A voice that was stopped early still counts as played.
  EXPECT_EQ(audio.played(),
            (std::vector<std::string>{"sounds/pop.wav", "music/loop.ogg", "sounds/pop.wav"}));
}

// Only unpaused time counts: 0.4 s, then 0.45 s, then 0.55 s of a 0.5 s clip. The 5 s spent paused
// add nothing, and a paused voice still reports that it is playing.
TEST(HeadlessAudioTest, PausedVoicesHoldTheirPlace) {
  HeadlessAudio audio;
  AudioClip pop = Clip("sounds/pop.wav", 0.5f);
  int a = audio.Play(pop, false, 1, false);
  audio.Update(0.4f);
  audio.SetPaused(true);
  audio.Update(5);
  EXPECT_TRUE(audio.IsPlaying(a));
  audio.SetPaused(false);
  audio.Update(0.05f);
  EXPECT_TRUE(audio.IsPlaying(a));
  audio.Update(0.1f);
  EXPECT_FALSE(audio.IsPlaying(a));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.WriteWav("sounds/pop.wav", 0.5f);
    source = world.scene().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = world.engine().resources.LoadClip("sounds/pop");
  }
  // A cast to a reference throws if the engine runs another back end, so a wrong setup fails at
  // once.
  HeadlessAudio& audio() { return dynamic_cast<HeadlessAudio&>(world.engine().audio()); }

  BareEngine world;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysThroughTheBackEndForTheClipsLength) {
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio().played(), std::vector<std::string>{"sounds/pop"});
  for (int i = 0; i < 27; ++i) world.Frame();  // 0.45 s
  EXPECT_TRUE(source->isPlaying());
  // 31 frames in all, about 0.517 s, just past the clip's end.
  for (int i = 0; i < 4; ++i) world.Frame();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndStopSilences) {
  source->Play();
  for (int i = 0; i < 24; ++i) world.Frame();  // 0.4 s into the clip
  source->Play();
  // 0.8 s after the first Play but only 0.4 s after the second, so the sound is still on only if
  // the second call started it afresh.
  for (int i = 0; i < 24; ++i) world.Frame();  // the first play would have ended by now
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio().played().size(), 2u);
}

TEST_F(AudioSourceTest, LoopingCanBeSwitchedWhilePlaying) {
  source->SetLoop(true);
  source->Play();
  for (int i = 0; i < 120; ++i) world.Frame();
  EXPECT_TRUE(source->isPlaying());
  source->SetLoop(false);
  EXPECT_FALSE(source->loop);
  // About 0.517 s is longer than one whole pass, so the last pass is over wherever in the loop the
  // switch came.
  for (int i = 0; i < 31; ++i) world.Frame();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MissingOrNoClipPlaysNothing) {
  source->clip = world.engine().resources.LoadClip("sounds/none");
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // Neither a missing clip nor a null one may reach the back end.
  EXPECT_TRUE(audio().played().empty());
}

// Covers both ways of going silent, hiding the object and disabling the component. The sound loops
// and no frame runs, so only those calls can have ended it.
TEST_F(AudioSourceTest, HidingTheObjectSilencesItsSound) {
  source->SetLoop(true);
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().SetActive(true);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectWakes) {
  auto* hidden = world.scene().CreateObject("Music");
  // Hidden first, so that the clip and playOnAwake are set before the object wakes; nothing may
  // start until it is shown.
  hidden->SetActive(false);
  auto* music = hidden->AddComponent<AudioSource>();
  music->clip = source->clip;
  music->playOnAwake = true;
  EXPECT_TRUE(audio().played().empty());
  hidden->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
