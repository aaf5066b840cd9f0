// Every scene of the game built ahead of its load (a slice a frame while the loading bar
// runs) comes out as the scene built at its load: the same objects with the same fields, and
// the same art declared for the front end to make ahead. And every way a child goes from one
// scene to the next finds the next one built ahead: no load frame builds a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/chore/ending.h"
#include "game/cleaning/hold.h"
#include "game/shell/back_to_main_menu.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_dump.h"
#include "engine/scene_file.h"
#include "tests/harness.h"

namespace {

using evc_test::Harness;

std::vector<nlohmann::json> Dumps(const eng::Scene& scene) {
  std::vector<nlohmann::json> out;
  scene.ForEachObject([&](const eng::GameObject& o) { out.push_back(eng::DumpObject(o)); });
  return out;
}

std::vector<std::string> ShownPaths(const eng::Resources& resources) {
  std::vector<std::string> paths;
  for (const eng::Sprite* s : resources.shownSprites()) paths.push_back(s->path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(SceneAheadTest, EverySceneOfTheGameBuiltAheadIsTheSceneBuiltAtItsLoad) {
  Harness table;
  ASSERT_TRUE(table.engine().scenes.LoadBuildTable("scenes/build.json"));
  for (const auto& [index, file] : table.engine().scenes.table()) {
    SCOPED_TRACE(file);
    // The builder alone: at once, and one object a step.
    Harness h;
    auto text = h.engine().resources.ReadText(file);
    ASSERT_TRUE(text);
    std::string error;
    auto data = eng::ParseSceneText(*text, file, error);
    ASSERT_TRUE(data) << error;
    eng::SceneBuild atOnce(h.engine(), *data, file);
    atOnce.Finish();
    eng::SceneBuild inSteps(h.engine(), *data, file);
    while (!inSteps.Step(0)) {
    }
    eng::SceneLoadResult a = atOnce.Take(), b = inSteps.Take();
    ASSERT_TRUE(a.scene && b.scene) << a.error << b.error;
    EXPECT_EQ(Dumps(*b.scene), Dumps(*a.scene));

    // Through the scene manager, from the splash: loaded at once, or built ahead first.
    Harness direct, ahead;
    ASSERT_TRUE(direct.LoadScene(0));
    ASSERT_TRUE(ahead.LoadScene(0));
    ahead.engine().scenes.Prefetch(index);
    while (ahead.engine().scenes.preparing()) ahead.Step();
    for (Harness* run : {&direct, &ahead}) {
      run->engine().scenes.LoadScene(index);
      run->Step();
      ASSERT_EQ(run->scene().buildIndex(), index);
    }
    EXPECT_EQ(ShownPaths(ahead.engine().resources), ShownPaths(direct.engine().resources));
    EXPECT_EQ(ahead.scene().roots().size(), direct.scene().roots().size());
  }
}

// Where each way leads and by what: the action runs once the scene has settled, then the
// frames run until the load. A fixture with no build index stands for the few behaviours no
// scene of the game carries yet.
TEST(SceneAheadTest, EveryWayBetweenScenesHasTheNextSceneBuiltAhead) {
  namespace sc = evc::scenes;
  using Action = std::function<void(Harness&)>;
  auto send = [](const char* object, const char* method, eng::MethodArg arg = {}) -> Action {
    return [=](Harness& h) {
      eng::GameObject* o = h.scene().FindPath(object);
      ASSERT_TRUE(o) << object;
      ASSERT_TRUE(o->SendMessage(method, arg));
    };
  };
  // Behaviours no scene of the game carries: a back button and a tester's shortcut.
  const std::string shortcuts = R"({"name": "Shortcuts", "objects": [
      {"name": "Back", "components": [{"type": "BackToMainMenu"}, {"type": "deneme"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "components": [{"type": "RectTransform", "size": [100, 100]},
          {"type": "Button", "onClick": [{"target": "Back", "method": "METHOD"}]}]}]}]})";
  auto fixture = [&](const char* method) {
    std::string text = shortcuts;
    text.replace(text.find("METHOD"), 6, method);
    return text;
  };
  constexpr int kSettled = evc::BackToMainMenu::kSettleFrames + 2;
  struct Way {
    std::string what;
    int scene;            // -1: the fixture
    std::string fixture;  // then, its text
    Action action;        // nothing: the scene goes on by itself
    int next;
    int settleFrames = kSettled;
    bool noBar = false;  // a way out with no loading bar to cover its build
  };
  std::vector<Way> ways = {
      {"the splash's timer", sc::kSplash, "", nullptr, sc::kMainMenu},
      {"a game button in the menu", sc::kMainMenu, "", send("MenuManager", "OpenGame", sc::kCooking),
       sc::kCooking},
      {"the cleaning button", sc::kMainMenu, "", send("MenuManager", "OpenCleaningGame"),
       sc::kCleaningKitchen},
      {"a finished room", sc::kCleaningKitchen, "",
       [](Harness& h) {
         auto* hold = h.scene().FindObjectOfType<evc::Hold>();
         ASSERT_TRUE(hold);
         evc::chore::Congratulation c;
         c.loadingScreen = h.scene().FindObjectOfType<evc::LoadingScreen>();
         c.nextScene = sc::kCleaningLivingRoom;
         evc::chore::Congratulate(*hold, c);
       },
       sc::kCleaningLivingRoom},
      {"a scene with no loading screen", sc::kDogHouse, "",
       [](Harness& h) { evc::chore::LoadThrough(h.engine(), nullptr, sc::kMainMenu); },
       sc::kMainMenu, kSettled, true},
      {"BackToMainMenu to the menu", -1, fixture("ToMainMenuForCleaningScenes"),
       send("Back", "ToMainMenuForCleaningScenes"), sc::kMainMenu, kSettled, true},
      {"BackToMainMenu to the splash", -1, fixture("ToMainMenuForPetCaring"),
       send("Back", "ToMainMenuForPetCaring"), sc::kSplash, kSettled, true},
      {"BackToMainMenu tapped before it settled", -1, fixture("ToMainMenuForPetDancing"),
       send("Back", "ToMainMenuForPetDancing"), sc::kSplash, 1, true},
      {"the tester's shortcut", -1, fixture("open"), send("Back", "open", sc::kGardening),
       sc::kGardening, kSettled, true},
  };
  // Every game's back button.
  for (int game = sc::kPetCare; game <= sc::kLastCleaningRoom; ++game)
    ways.push_back({"the back button of scene " + std::to_string(game), game, "",
                    send(game == sc::kBalloonShooter ? "BrickBrakerManager" : "Manager",
                         "BackToMenu"),
                    sc::kMainMenu});

  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Harness h;
    if (way.scene >= 0) {
      ASSERT_TRUE(h.LoadScene(way.scene));
    } else {
      ASSERT_TRUE(h.engine().scenes.LoadBuildTable("scenes/build.json"));
      ASSERT_TRUE(h.LoadFixture(way.fixture));
    }
    eng::SceneManager& scenes = h.engine().scenes;
    h.Step(way.settleFrames);
    // A child's tap comes a moment later, once what the scene asked to build is built.
    if (way.settleFrames == kSettled)
      for (int frames = 0; scenes.preparing() && frames < 600; ++frames) h.Step();
    if (way.action) way.action(h);
    const int loads = scenes.loadCount();
    int frames = 0;
    int preparedBeforeLoad = -1;
    for (; scenes.loadCount() == loads; ++frames) {
      ASSERT_LT(frames, 60 * 10) << "no load";
      preparedBeforeLoad = scenes.preparedIndex();
      h.Step();
    }
    // A way with no bar waits the same frames on every machine (a replay meets the new scene
    // in the same frame); how much was built by then is the machine's speed, and a build
    // with sanitisers may still be at it.
    if (way.noBar) {
      EXPECT_EQ(frames, eng::SceneManager::kPreparedFrames);
    }
    EXPECT_EQ(preparedBeforeLoad, way.next);
    EXPECT_EQ(h.scene().buildIndex(), way.next);
  }
}

}  // namespace

