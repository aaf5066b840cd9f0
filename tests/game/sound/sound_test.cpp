// The sound players obey the child's switches, never read past their clip lists, and a
// persistent sound root outlives the scene that made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/audio.h"
#include "game/sound/music_manager.h"
#include "game/sound/other_sounds.h"
#include "game/sound/sound_and_music.h"
#include "game/sound/sound_manager.h"
#include "tests/harness.h"

namespace {

using evc::MusicManager;
using evc::OtherSounds;
using evc::PlayerIn;
using evc::SoundManager;

// A sound root like the games carry, its persistence chosen per test.
std::string SoundScene(bool persistent, const char* name = "SoundRoot") {
  // The name goes into the JSON as it stands, so it must hold no quote or backslash. The tests of
  // persistence load two roots and need different names to tell them apart. By id, SFX holds pop
  // at 0 and success at 1, and Music has just id 0.
  return std::string(R"({"name": "SoundFixture", "objects": [{"name": ")") + name +
         R"(", "components": [{"type": "SoundAndMusic", "isPersistant": )" +
         (persistent ? "true" : "false") +
         R"(}], "children": [
      {"name": "SFX", "components": [{"type": "AudioSource"},
        {"type": "SoundManager", "sounds": ["sounds/common/pop.wav", "sounds/common/success.wav"]}]},
      {"name": "Other", "components": [{"type": "AudioSource"},
        {"type": "OtherSounds", "sounds": ["sounds/common/pick.wav", "sounds/common/wrong.wav"]}]},
      {"name": "Music", "components": [{"type": "AudioSource", "loop": true, "music": true},
        {"type": "MusicManager", "sounds": ["music/menu.wav"]}]}]}]})";
}

const std::vector<std::string>& Played(evc_test::Harness& h) {
  // The cast to a reference throws std::bad_cast if the harness runs another audio backend. The
  // result refers to the backend's own list, so it grows with later plays and must not outlive the
  // harness.
  return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
}

TEST(SoundSwitchTest, EveryPlayerPlaysOnlyWhenItsSwitchReadsOne) {
  struct Case {
    std::optional<int> value;
    bool heard;
  };
  // A missing switch counts as on. The values 2 and -1 show that the players compare with one
  // rather than take any nonzero value as on.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? std::to_string(*c.value) : "absent");
    evc_test::Harness h;
    // The switches are set before the scene loads, because the music player asks for its track
    // while it is being created; set later, they would miss that first request.
    if (c.value) {
      h.prefs().SetInt("Sound", *c.value);
      h.prefs().SetInt("Music", *c.value);
    }
    ASSERT_TRUE(h.LoadFixture(SoundScene(false)));
    auto* root = h.Find("SoundRoot");
    auto* sfx = PlayerIn<SoundManager>(root);
    auto* other = PlayerIn<OtherSounds>(root);
    auto* music = PlayerIn<MusicManager>(root);
    // The music player asks for track 0 when it is created.
    EXPECT_EQ(music->Source()->isPlaying(), c.heard);
    // With the switch on, the music is already playing from its creation. Stopping it first makes
    // the check below depend on PlayMusic(0) and not on that earlier start.
    music->StopSound();
    sfx->PlaySound(1);
    other->PlaySound(0);
    music->PlayMusic(0);
    EXPECT_EQ(sfx->Source()->isPlaying(), c.heard);
    EXPECT_EQ(other->Source()->isPlaying(), c.heard);
    EXPECT_EQ(music->Source()->isPlaying(), c.heard);
    // success.wav is in the SFX list alone, at id 1, so this count follows the one sfx request and
    // no other player's.
    EXPECT_EQ(std::count(Played(h).begin(), Played(h).end(), "sounds/common/success.wav"),
              c.heard ? 1 : 0);
  }
}

TEST(SoundSwitchTest, StopWorksWithTheSwitchOff) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(SoundScene(false)));
  auto* sfx = PlayerIn<SoundManager>(h.Find("SoundRoot"));
  auto* other = PlayerIn<OtherSounds>(h.Find("SoundRoot"));
  sfx->PlaySound(1);
  other->PlaySound(1);
  h.prefs().SetInt("Sound", 0);
  sfx->PlaySound(0);  // silent: the clip already playing goes on
  EXPECT_TRUE(sfx->Source()->isPlaying());
  EXPECT_EQ(sfx->Source()->clip->path, "sounds/common/success.wav");
  sfx->StopSound();
  other->StopSound();
  EXPECT_FALSE(sfx->Source()->isPlaying());
  EXPECT_FALSE(other->Source()->isPlaying());
}

TEST(SoundSwitchTest, ANewClipCutsOffTheOneBefore) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(SoundScene(false)));
  auto* sfx = PlayerIn<SoundManager>(h.Find("SoundRoot"));
  sfx->PlaySound(1);
  sfx->PlaySound(0);
  EXPECT_EQ(sfx->Source()->clip->path, "sounds/common/pop.wav");
  // If success were still playing under pop, the source would still be busy after these 0.3
  // seconds.
  h.StepSeconds(0.3f);  // longer than pop, shorter than success
  EXPECT_FALSE(sfx->Source()->isPlaying());
}

TEST(SoundSwitchTest, AnIdPastTheListIsIgnoredAndLogged) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(SoundScene(false)));
  auto* sfx = PlayerIn<SoundManager>(h.Find("SoundRoot"));
  auto* music = PlayerIn<MusicManager>(h.Find("SoundRoot"));
  sfx->PlaySound(1);
  // Keeps the number and not the reference: Played returns the live list, and comparing it with
  // itself later would prove nothing.
  const size_t before = Played(h).size();
  sfx->PlaySound(2);
  // Ids start at 0, so -1 falls off the other end of the list.
  sfx->PlaySound(-1);
  music->PlayMusic(1);
  EXPECT_EQ(Played(h).size(), before);
  EXPECT_TRUE(sfx->Source()->isPlaying());  // the request did not stop what was playing
  EXPECT_TRUE(h.log().Contains("error: no sound 2 on 'SoundRoot/SFX' (it has 2)"));
  EXPECT_TRUE(h.log().Contains("error: no sound 1 on 'SoundRoot/Music' (it has 1)"));
}

TEST(SoundSwitchTest, APlayerWithoutAnAudioSourceIsReported) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(R"({"name": "F", "objects": [{"name": "Lone",
      "components": [{"type": "SoundManager", "sounds": ["sounds/common/pop.wav"]}]}]})"));
  h.Find("Lone")->GetComponent<SoundManager>()->PlaySound(0);
  EXPECT_TRUE(h.log().Contains("error: no AudioSource beside the player on 'Lone'"));
}

TEST(SingletonTest, APersistentRootOutlivesItsSceneAndALaterCopyGivesWay) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(SoundScene(true, "FirstRoot")));
  auto* first = h.Find("FirstRoot")->GetComponent<evc::SoundAndMusic>();
  ASSERT_EQ(evc::SoundAndMusic::Instance(), first);
  auto* music = PlayerIn<MusicManager>(&first->gameObject());
  ASSERT_TRUE(music->Source()->isPlaying());

  ASSERT_TRUE(h.LoadFixture(SoundScene(true, "SecondRoot")));
  EXPECT_NE(h.Find("SecondRoot"), nullptr);  // goes at the end of the frame
  h.Step();
  EXPECT_EQ(h.Find("SecondRoot"), nullptr);
  ASSERT_NE(h.Find("FirstRoot"), nullptr);
  EXPECT_EQ(evc::SoundAndMusic::Instance(), first);
  // The same component pointer is used as before the second load; it is still good because the
  // first root was kept.
  EXPECT_TRUE(music->Source()->isPlaying());
  // With no root to offer, Live falls back on the surviving instance.
  EXPECT_EQ(evc::SoundAndMusic::Live(nullptr), &first->gameObject());
}

// Neither root persists here, so the second load must leave Instance on the newer one and not on a
// component of the scene that is gone.
TEST(SingletonTest, ANonPersistentRootTakesOverAndGoesWithItsScene) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(SoundScene(false, "FirstRoot")));
  ASSERT_TRUE(h.LoadFixture(SoundScene(false, "SecondRoot")));
  h.Step();
  EXPECT_EQ(h.Find("FirstRoot"), nullptr);
  auto* second = h.Find("SecondRoot");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(evc::SoundAndMusic::Instance(), second->GetComponent<evc::SoundAndMusic>());
  EXPECT_EQ(evc::SoundAndMusic::Live(second), second);
}

}  // namespace
