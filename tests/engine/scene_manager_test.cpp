#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "engine/scene.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::GameObject;
using evc_test::BareEngine;

// Notes its life by object name, so a test sees what woke, ran and went across loads.
struct SmLife : eng::Component {
  // Shared by every instance, so the record outlives the objects it tells of, including one that
  // writes its own destroy line. It also outlives a test, which is why SetUp empties it.
  static inline std::vector<std::string> events;
  bool survive = false;
  static void Describe(eng::TypeInfo<SmLife>& t) { t.Field("survive", &SmLife::survive); }
  void Awake() override {
    events.push_back("awake " + gameObject().name());
    // The flag comes from the scene file, so it must be read in before Awake runs. In the files
    // below only SoundRoot sets it.
    if (survive) gameObject().DontDestroyOnLoad();
  }
  void Update() override { events.push_back("update " + gameObject().name()); }
  void OnDestroy() override { events.push_back("destroy " + gameObject().name()); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = [] {
      eng::Registry::Global().Add<SmLife>("SmLife");
      return true;
    }();
    (void)registered;
    SmLife::events.clear();
    WriteScenes(world);
  }
  static void WriteScenes(BareEngine& into) {
    into.Write("scenes/splash.json", R"({"name": "splash", "objects": [
      {"name": "SoundRoot", "components": [{"type": "SmLife", "survive": true}], "children": [{"name": "Music"}]},
      {"name": "Logo", "components": [{"type": "SmLife"}]}]})");
    into.Write(
        "scenes/menu.json",
        R"({"name": "menu", "objects": [{"name": "Menu", "components": [{"type": "SmLife"}]}]})");
    into.Write("scenes/bad.json",
               R"({"objects": [{"name": "Room", "components": [{"type": "Nope"}]}]})");
    into.Write("scenes/torn.json", R"({"objects": [{"name": "Room", )");
  }
  eng::SceneManager& scenes() { return world.engine().scenes; }
  std::vector<std::string> Events() {
    std::vector<std::string> out = std::move(SmLife::events);
    SmLife::events.clear();
    return out;
  }

  BareEngine world;
};

TEST_F(SceneManagerTest, FaultyBuildTableIsLoggedAndChangesNothing) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file at all
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"missing",
       nullptr,
       {"error: missing asset 'scenes/build.json'",
        "error: scenes/build.json: the build table cannot be read"}},
      {"not JSON", R"({"scenes": )", {"error: scenes/build.json: not valid JSON"}},
      {"wrong shape",
       R"({"scene": {"0": "scenes/splash.json"}})",
       {"error: scenes/build.json: expected {\"scenes\": {\"0\": \"scenes/splash.json\", ...}}"}},
      {"index that is not a number",
       R"({"scenes": {"zero": "scenes/splash.json"}})",
       {"error: scenes/build.json: scenes: 'zero' is not a build index (0, 1, 2, ...)"}},
      {"negative index",
       R"({"scenes": {"-1": "scenes/splash.json"}})",
       {"error: scenes/build.json: scenes: '-1' is not a build index (0, 1, 2, ...)"}},
      {"file that is not a path",
       R"({"scenes": {"0": "scenes/splash.json", "1": 3}})",
       {"error: scenes/build.json: scenes.1: expected a scene file under assets/, got 3"}},
      {"path out of the assets",
       R"({"scenes": {"1": "../secret.json"}})",
       {"error: scenes/build.json: scenes.1: expected a scene file under assets/, got "
        "\"../secret.json\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BareEngine fresh;
    if (c.text) fresh.Write("scenes/build.json", c.text);
    // An entry from before the load shows that a faulty table is refused as a whole. In the case
    // with a good "0" and a bad "1", index 0 must not appear either, and 5 must still be there.
    fresh.engine().scenes.Register(5, "scenes/keep.json");
    fresh.log().ClearLines();
    EXPECT_FALSE(fresh.engine().scenes.LoadBuildTable("scenes/build.json"));
    EXPECT_EQ(fresh.log().Lines(), c.lines);
    EXPECT_EQ(fresh.engine().scenes.table(), (std::map<int, std::string>{{5, "scenes/keep.json"}}));
  }
}

TEST_F(SceneManagerTest, LoadAskedForHappensAtTheEndOfTheFrame) {
  world.Write("scenes/build.json",
              R"({"scenes": {"0": "scenes/splash.json", "1": "scenes/menu.json"}})");
  ASSERT_TRUE(scenes().LoadBuildTable("scenes/build.json"));
  EXPECT_EQ(scenes().table(),
            (std::map<int, std::string>{{0, "scenes/splash.json"}, {1, "scenes/menu.json"}}));
  ASSERT_TRUE(scenes().LoadSceneNow(0));
  eng::Scene* splash = scenes().active();
  EXPECT_EQ(splash->name(), "splash");
  EXPECT_EQ(splash->buildIndex(), 0);
  EXPECT_EQ(scenes().loadCount(), 1);
  // Waking is part of the immediate load: both events are there although no frame has run, and in
  // file order.
  EXPECT_EQ(Events(), (std::vector<std::string>{"awake SoundRoot", "awake Logo"}));

  scenes().LoadScene(1);
  EXPECT_EQ(scenes().pending(), 1);
  EXPECT_EQ(scenes().active(), splash) << "nothing changes before the frame ends";
  world.Frame();
  EXPECT_EQ(scenes().active()->name(), "menu");
  EXPECT_EQ(scenes().active()->buildIndex(), 1);
  // -1 stands for no load waiting.
  EXPECT_EQ(scenes().pending(), -1);
  EXPECT_EQ(scenes().loadCount(), 2);
  // The splash ran its frame, then went (but for the sound root); the menu woke.
  EXPECT_EQ(Events(), (std::vector<std::string>{"update SoundRoot", "update Logo", "awake Menu",
                                                "destroy Logo"}));
}

TEST_F(SceneManagerTest, SurvivorsMoveIntoTheNextSceneAndNothingElseDoes) {
  scenes().Register(0, "scenes/splash.json");
  scenes().Register(1, "scenes/menu.json");
  ASSERT_TRUE(scenes().LoadSceneNow(0));
  GameObject* root = scenes().active()->FindPath("SoundRoot");
  ASSERT_TRUE(scenes().LoadSceneNow(1));
  eng::Scene& menu = *scenes().active();
  EXPECT_EQ(menu.FindPath("SoundRoot"), root);
  EXPECT_EQ(&root->scene(), &menu);
  // Music has no survive flag of its own; it moves because its root does, and its scene pointer
  // must follow.
  EXPECT_EQ(&menu.FindPath("SoundRoot/Music")->scene(), &menu);
  EXPECT_EQ(menu.FindPath("Logo"), nullptr);
  // One frame gives one update for each probe. The menu's own root runs before SoundRoot, which
  // joined the scene after it.
  world.Frame();
  // The survivor is neither woken again nor destroyed, and goes on running.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"awake SoundRoot", "awake Logo", "awake Menu", "destroy Logo",
                                      "update Menu", "update SoundRoot"}));
  // Loading the active index again builds a fresh Menu and drops the old one. Two roots means one
  // Menu plus SoundRoot; a leftover Menu would make three.
  ASSERT_TRUE(scenes().LoadSceneNow(1));
  EXPECT_EQ(scenes().active()->FindPath("SoundRoot"), root);
  EXPECT_EQ(scenes().active()->roots().size(), 2u);
}

TEST_F(SceneManagerTest, AFailedLoadIsLoggedAndTheCurrentSceneGoesOn) {
  scenes().Register(0, "scenes/splash.json");
  scenes().Register(1, "scenes/bad.json");
  scenes().Register(2, "scenes/none.json");
  ASSERT_TRUE(scenes().LoadSceneNow(0));
  eng::Scene* splash = scenes().active();
  // Called only to drop the two awake events, so each case below sees just its own frame.
  Events();
  struct Case {
    const char* what;
    int index;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"refused file",
       1,
       {"error: scenes/bad.json: Room: components[0]: unknown component type 'Nope'"}},
      {"missing file",
       2,
       {"error: missing asset 'scenes/none.json'",
        "error: scene 2 (scenes/none.json) cannot be read; the current scene stays"}},
      {"index with no scene", 7, {"error: no scene with build index 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.log().ClearLines();
    scenes().LoadScene(c.index);
    world.Frame();
    EXPECT_EQ(world.log().Lines(), c.lines);
    EXPECT_EQ(scenes().active(), splash);
    EXPECT_EQ(scenes().pending(), -1);
    // Still 1 from the splash: a load that fails is not counted.
    EXPECT_EQ(scenes().loadCount(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"update SoundRoot", "update Logo"}))
        << "the game goes on";
  }
  world.log().ClearLines();
  // The immediate load reports the same fault by its return value as well, with no frame needed.
  EXPECT_FALSE(scenes().LoadSceneNow(7));
  EXPECT_EQ(world.log().Lines(), std::vector<std::string>{"error: no scene with build index 7"});
  // The second argument names the text in error messages, as no file path exists for it.
  EXPECT_FALSE(scenes().LoadFixture(R"({"objects": [{"name": 4}]})", "broken"));
  EXPECT_TRUE(
      world.log().Contains("error: broken: objects[0]: name: expected a name without '/', got 4"));
  EXPECT_EQ(scenes().active(), splash);
}

// However the next scene comes (built at its load, asked for ahead and loaded in the same
// frame, built ahead over the frames before, or asked for by LoadPrepared and built over the
// frames after), its load is the same: the same callbacks in the same order, the same refusal
// logged at the load and not before, the same scene.
TEST_F(SceneManagerTest, ASceneBuiltAheadLoadsAsOneBuiltAtTheLoad) {
  enum class Ahead { No, SameFrame, Built, Awaited };
  struct Outcome {
    std::vector<std::string> events, lines;  // of the frame that loads
    std::string active;
    int loads = 0;
    bool operator==(const Outcome&) const = default;
  };
  auto run = [this](int index, Ahead ahead) {
    BareEngine w;
    WriteScenes(w);
    eng::SceneManager& sm = w.engine().scenes;
    sm.Register(0, "scenes/splash.json");
    sm.Register(1, "scenes/menu.json");
    sm.Register(2, "scenes/bad.json");
    sm.Register(3, "scenes/torn.json");
    EXPECT_TRUE(sm.LoadSceneNow(0));
    Events();
    w.log().ClearLines();
    if (ahead != Ahead::No) sm.Prefetch(index);
    if (ahead == Ahead::Built) {
      while (sm.preparing()) w.Frame();
      // Built, not woken: the splash ran on alone and nothing was said.
      for (const std::string& e : Events()) EXPECT_EQ(e.rfind("update ", 0), 0u) << e;
      EXPECT_EQ(w.log().Lines(), std::vector<std::string>{});
    }
    if (ahead == Ahead::Awaited) {
      sm.LoadPrepared(index);
      // Built a slice a frame, not woken, and nothing said until the frame that loads.
      for (int frames = 0; sm.pending() == index; ++frames) {
        if (frames == 100) {
          ADD_FAILURE() << "the load waits for ever";
          break;
        }
        EXPECT_EQ(w.log().Lines(), std::vector<std::string>{});
        Events();
        w.Frame();
      }
    } else {
      sm.LoadScene(index);
      w.Frame();
    }
    return Outcome{Events(), w.log().Lines(), sm.active()->name(), sm.loadCount()};
  };
  for (int index : {1, 2, 3}) {
    SCOPED_TRACE(index);
    Outcome atLoad = run(index, Ahead::No);
    EXPECT_EQ(run(index, Ahead::SameFrame), atLoad);
    EXPECT_EQ(run(index, Ahead::Built), atLoad);
    EXPECT_EQ(run(index, Ahead::Awaited), atLoad);
  }
  EXPECT_EQ(run(1, Ahead::Built).events,
            (std::vector<std::string>{"update SoundRoot", "update Logo", "awake Menu",
                                      "destroy Logo"}));
  EXPECT_EQ(run(3, Ahead::Built).lines.size(), 1u);

  // A file changed after it was built ahead is loaded as it is now.
  scenes().Register(0, "scenes/splash.json");
  scenes().Register(1, "scenes/menu.json");
  ASSERT_TRUE(scenes().LoadSceneNow(0));
  scenes().Prefetch(1);
  while (scenes().preparing()) world.Frame();
  world.Write("scenes/menu.json", R"({"name": "menu", "objects": [{"name": "Fresh",
    "components": [{"type": "SmLife"}]}]})");
  Events();
  scenes().LoadScene(1);
  world.Frame();
  EXPECT_NE(scenes().active()->FindPath("Fresh"), nullptr);
  EXPECT_EQ(scenes().active()->FindPath("Menu"), nullptr);
  EXPECT_EQ(Events(), (std::vector<std::string>{"update SoundRoot", "update Logo", "awake Fresh",
                                                "destroy Logo"}));

  // Built ahead and never loaded: it goes with the engine without a word to its behaviours.
  {
    BareEngine w;
    WriteScenes(w);
    w.engine().scenes.Register(1, "scenes/menu.json");
    w.engine().scenes.Prefetch(1);
    while (w.engine().scenes.preparing()) w.Frame();
  }
  EXPECT_EQ(Events(), std::vector<std::string>{});
}

// The engine keeps one scene built ahead. Another asked for drops it, and so does a load of
// another; a load that waits for its build keeps the place, and a load asked for later wins.
TEST_F(SceneManagerTest, OneSceneIsBuiltAheadAtATime) {
  scenes().Register(0, "scenes/splash.json");
  scenes().Register(1, "scenes/menu.json");
  scenes().Register(3, "scenes/torn.json");
  ASSERT_TRUE(scenes().LoadSceneNow(0));
  auto settle = [this] {
    for (int frames = 0; scenes().pending() >= 0 || scenes().preparing(); ++frames) {
      ASSERT_LT(frames, 100);
      world.Frame();
    }
  };
  EXPECT_EQ(scenes().preparedIndex(), -1);

  scenes().Prefetch(1);
  settle();
  EXPECT_EQ(scenes().preparedIndex(), 1);
  scenes().Prefetch(0);
  EXPECT_EQ(scenes().preparedIndex(), 0) << "the menu is dropped";
  settle();
  scenes().LoadScene(0);
  world.Frame();
  EXPECT_TRUE(scenes().lastLoadBuiltAhead());
  EXPECT_EQ(scenes().preparedIndex(), -1);

  // Built ahead, then another loaded: dropped, and the load built its own.
  scenes().Prefetch(1);
  settle();
  scenes().LoadScene(0);
  world.Frame();
  EXPECT_FALSE(scenes().lastLoadBuiltAhead());
  EXPECT_EQ(scenes().preparedIndex(), -1);

  // A load waiting for its build keeps it against a Prefetch of another.
  scenes().LoadPrepared(1);
  scenes().Prefetch(0);
  EXPECT_EQ(scenes().preparedIndex(), 1);
  EXPECT_EQ(scenes().pending(), 1);
  settle();
  EXPECT_EQ(scenes().active()->name(), "menu");
  EXPECT_TRUE(scenes().lastLoadBuiltAhead());

  // A load asked for while one waits wins: here a file that is refused, so the menu stays.
  scenes().LoadPrepared(0);
  scenes().LoadScene(3);
  EXPECT_EQ(scenes().pending(), 3);
  world.log().ClearLines();
  settle();
  EXPECT_EQ(scenes().active()->name(), "menu");
  EXPECT_EQ(world.log().Lines().size(), 1u);
  settle();
  EXPECT_EQ(scenes().active()->name(), "menu") << "the splash's wait was dropped";

  // No such scene: logged, nothing waits.
  world.log().ClearLines();
  scenes().LoadPrepared(9);
  EXPECT_EQ(scenes().pending(), -1);
  EXPECT_TRUE(world.log().Contains("error: no scene with build index 9"));
}

}  // namespace
