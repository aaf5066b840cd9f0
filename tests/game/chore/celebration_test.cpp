// The praise of a chore done, on a small scene: what the child sees and hears when a
// celebration plays (confetti, the cheer, the words shown and said), that it goes away by
// itself, that it starts over when played again, that it obeys the sound switch, and that
// it never takes the child's touch.
#include "game/chore/celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/ui.h"
#include "game/shell/keys.h"
#include "game/sound/voice_player.h"
#include "tests/harness.h"

namespace {

// The same path goes into the scene's OtherSounds and into the counts of clips played, so the two
// cannot drift apart.
constexpr char kCheer[] = "sounds/common/cheer.wav";
// Words that have a clip in assets/voice/.
constexpr char kWords[] = "Aferin, çok güzel!";

// Builds the scene as JSON text. The Celebration finds its banner and its two confetti sources by
// path, so renaming an object here means changing "panel" or "bursts" too. The banner starts
// inactive, which lets a test see it come up.
std::string Fixture(bool withCheer = true) {
  using nlohmann::json;
  // Two sources of 6 give the 12 pieces counted later. A lifetime of 1 s is shorter than the
  // banner's 2 s, so no piece is left when the banner goes.
  json burst = {{"type", "ParticleSystem"}, {"count", 6}, {"lifetime", 1.0}, {"speed", 3}};
  json scene = {
      {"name", "CelebrationFixture"},
      {"objects",
       {{{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -10}},
         {"components", {{{"type", "Camera"}, {"orthographicSize", 5.4}}}}},
        {{"name", "Kutlama"},
         {"components",
          {{{"type", "AudioSource"}},
           {{"type", "OtherSounds"}, {"sounds", {kCheer}}},
           {{"type", "Celebration"},
            {"panel", "Canvas/Afis"},
            {"bursts", {"Kutlama/Left", "Kutlama/Right"}},
            {"seconds", 2}}}},
         {"children",
          {{{"name", "Left"}, {"position", {-3, 2}}, {"components", {burst}}},
           {{"name", "Right"}, {"position", {3, 2}}, {"components", {burst}}}}}},
        {{"name", "Canvas"},
         {"components", {{{"type", "Canvas"}, {"sortingOrder", 40}}}},
         {"children",
          {{{"name", "Afis"},
            {"active", false},
            {"components",
             {{{"type", "RectTransform"}, {"size", {860, 258}}},
              {{"type", "SayOnShow"}, {"text", kWords}}}},
            {"children",
             {{{"name", "Text"}, {"components", {{{"type", "Text"}, {"text", kWords}}}}}}}}}}}}}};
  // Removes by position: object 1 is Kutlama and its component 1 is OtherSounds. Reordering either
  // list above would take out something else.
  if (!withCheer) scene["objects"][1]["components"].erase(1);
  return scene.dump();
}

class CelebrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadFixture(Fixture()));
    celebration = h.Find("Kutlama")->GetComponent<evc::Celebration>();
    ASSERT_NE(celebration, nullptr);
    h.Step();
  }
  const std::vector<std::string>& Played() {
    // The cast is to a reference, so an engine running on other audio throws std::bad_cast here
    // instead of giving an empty list.
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }
  long Count(const std::string& clip) { return std::count(Played().begin(), Played().end(), clip); }
  eng::GameObject& Panel() { return *h.Path("Canvas/Afis"); }
  // Adds up the live particles of both sources, so it falls back to 0 only when both are empty.
  size_t Confetti() {
    size_t n = 0;
    for (const char* side : {"Kutlama/Left", "Kutlama/Right"})
      n += h.Path(side)->GetComponent<eng::ParticleSystem>()->particles().size();
    return n;
  }

  evc_test::Harness h;
  // Points into the scene that h loaded and owns nothing.
  evc::Celebration* celebration = nullptr;
};

TEST_F(CelebrationTest, BurstsCheersAndSaysItsWordsThenGoesAwayByItself) {
  EXPECT_FALSE(Panel().activeSelf());
  celebration->Play();
  h.Step();
  EXPECT_TRUE(Panel().activeInHierarchy());
  EXPECT_TRUE(celebration->IsShowing());
  EXPECT_EQ(Confetti(), 12u);
  EXPECT_EQ(Count(kCheer), 1);
  EXPECT_EQ(evc::VoicePlayer::Of(*celebration).Speaking(), kWords);
  // One frame has already run, so this stops just short of the 2 s; the 0.2 s after it passes
  // them.
  h.StepSeconds(1.9f);
  EXPECT_TRUE(Panel().activeSelf());
  h.StepSeconds(0.2f);
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_EQ(Confetti(), 0u) << "the confetti has fallen";
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(CelebrationTest, PlayedAgainWhileUpItStartsOverAndStaysItsFullTime) {
  celebration->Play();
  h.StepSeconds(1.5f);
  celebration->Play();
  h.Step();
  EXPECT_EQ(Count(kCheer), 2);
  EXPECT_EQ(evc::VoicePlayer::Of(*celebration).Speaking(), kWords);
  // Now about 3 s after the first play but 1.5 s after the second. An end still timed from the
  // first would have hidden the banner at 2 s.
  h.StepSeconds(1.5f);
  EXPECT_TRUE(Panel().activeSelf()) << "the first play's end does not cut the second short";
  h.StepSeconds(0.6f);
  EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(CelebrationTest, WithSoundsOffItStillShowsButDoesNotCheer) {
  // Set before Play, so the switch is already off when the celebration starts.
  h.prefs().SetInt(evc::keys::kSound, 0);
  celebration->Play();
  h.Step();
  EXPECT_TRUE(Panel().activeSelf());
  EXPECT_EQ(Count(kCheer), 0);
}

TEST_F(CelebrationTest, ItTakesNoTouchFromTheGameUnderIt) {
  celebration->Play();
  h.Down({960, 210});  // on the banner
  h.Step();
  EXPECT_FALSE(h.engine().input.PointerTaken());
}

// A plain TEST with its own harness, because the fixture's SetUp loads the scene that has the
// cheer.
TEST(CelebrationFaultTest, WithoutACheerPlayerItSaysSoAndStillShows) {
  evc_test::Harness h;
  const std::string scene = Fixture(false);
  ASSERT_TRUE(h.LoadFixture(scene));
  h.Step();
  h.Find("Kutlama")->GetComponent<evc::Celebration>()->Play();
  h.Step();
  EXPECT_TRUE(h.Path("Canvas/Afis")->activeSelf());
  // An ASSERT, since the next check indexes the first line and must not run on an empty log.
  ASSERT_FALSE(h.log().Lines().empty());
  EXPECT_NE(h.log().Lines()[0].find("has no OtherSounds to cheer with"), std::string::npos)
      << h.log().Lines()[0];
}

}  // namespace
