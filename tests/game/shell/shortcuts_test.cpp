// The buttons that leave a scene without the loading screen: at the end of the frame once
// their scene has been built ahead, a few frames later before.
#include <gtest/gtest.h>

#include "game/shell/back_to_main_menu.h"
#include "game/shell/deneme.h"
#include "tests/harness.h"

namespace {

TEST(ShortcutTest, EachOperationLoadsItsScene) {
  struct Case {
    const char* method;
    int arg;  // -1: none
    int loaded;
  };
  const Case cases[] = {
      {"ToMainMenuForCleaningScenes", -1, 1},
      {"ToMainMenuForPetCaring", -1, 0},
      {"ToMainMenuForPetDancing", -1, 0},
      {"open", 1, 1},
      {"open", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    evc_test::Harness h;
    h.engine().scenes.LoadBuildTable("scenes/build.json");
    ASSERT_TRUE(h.LoadFixture(R"({"name": "Game", "objects": [{"name": "Buttons",
        "components": [{"type": "BackToMainMenu"}, {"type": "deneme"}]}]})"));
    eng::MethodArg arg;
    if (c.arg >= 0) arg = c.arg;
    ASSERT_TRUE(h.Find("Buttons")->SendMessage(c.method, arg));
    // Tapped at once: the scene is built first, a slice a frame, then loaded.
    for (int frames = 0; h.engine().scenes.pending() >= 0 && frames < 100; ++frames) h.Step();
    EXPECT_EQ(h.scene().buildIndex(), c.loaded);
  }
}

TEST(ShortcutTest, ASceneNotInTheBuildIsLoggedAndTheGameGoesOn) {
  evc_test::Harness h;
  h.engine().scenes.LoadBuildTable("scenes/build.json");
  ASSERT_TRUE(h.LoadFixture(
      R"({"name": "Game", "objects": [{"name": "B", "components": [{"type": "deneme"}]}]})"));
  h.Find("B")->GetComponent<evc::deneme>()->open(42);
  h.Step();
  EXPECT_EQ(h.scene().name(), "Game");
  EXPECT_TRUE(h.log().Contains("error: no scene with build index 42"));
}

}  // namespace
