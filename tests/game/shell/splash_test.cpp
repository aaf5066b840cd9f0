// The launch scene: the splash animation starts, the menu's art is asked for, and the menu
// opens after 2.3 s of game time.
#include "game/shell/splash.h"

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "tests/harness.h"

namespace {

TEST(SplashTest, PlaysTheSplashAndOpensTheMenuAfterTwoPointThreeSeconds) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadScene(0));
  h.Step();  // the splash starts in its first frame
  auto* animator = h.Find("Splash")->GetComponent<eng::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
  const double started = h.engine().time.time;
  // The menu is asked for a moment before it opens, so that it is built and its pictures are
  // made while the splash still shows.
  auto menuArtAsked = [&] {
    for (const eng::Sprite* s : h.engine().resources.shownSprites())
      if (s->path == "sprites/shell/bg_garden.svg") return true;
    return false;
  };
  EXPECT_FALSE(menuArtAsked());
  while (h.engine().time.time < started + evc::Splash::kSeconds - evc::Splash::kMenuArtLead - 0.02)
    h.Step();
  EXPECT_FALSE(menuArtAsked());
  EXPECT_FALSE(h.engine().scenes.preparing());
  h.Step(2);
  // From then on the menu is built ahead, a slice a frame, its art asked for as it is met.
  EXPECT_TRUE(h.engine().scenes.preparing() || menuArtAsked());
  // Built in slices of the machine's time: a slow one (a sanitiser's build, a loaded core)
  // may still be building when the menu opens, and the menu's load finishes it then.
  while (h.engine().scenes.preparing() &&
         h.engine().time.time < started + evc::Splash::kSeconds - 0.02)
    h.Step();
  if (!h.engine().scenes.preparing()) {
    EXPECT_TRUE(menuArtAsked());
  }
  EXPECT_EQ(h.scene().buildIndex(), 0);

  while (h.engine().time.time < started + evc::Splash::kSeconds - 0.02) h.Step();
  EXPECT_EQ(h.scene().buildIndex(), 0);
  h.Step(2);
  EXPECT_EQ(h.scene().buildIndex(), 1);
  for (const std::string& line : h.log().Lines()) EXPECT_NE(line.rfind("error", 0), 0u) << line;
}

TEST(SplashTest, WaitsInGameTime) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadScene(0));
  h.engine().time.timeScale = 0;
  h.StepSeconds(5);
  EXPECT_EQ(h.scene().buildIndex(), 0);
  h.engine().time.timeScale = 1;
  h.StepSeconds(2.4f);
  EXPECT_EQ(h.scene().buildIndex(), 1);
}

TEST(SplashTest, ASceneWithoutAnAnimatorIsReportedAndStillOpensTheMenu) {
  evc_test::Harness h;
  h.engine().scenes.LoadBuildTable("scenes/build.json");
  ASSERT_TRUE(h.LoadFixture(
      R"({"name": "Bare", "objects": [{"name": "S", "components": [{"type": "Splash"}]}]})"));
  h.StepSeconds(2.4f);
  EXPECT_TRUE(h.log().Contains("error: Splash on 'S' has no Animator"));
  EXPECT_EQ(h.scene().buildIndex(), 1);
}

}  // namespace
