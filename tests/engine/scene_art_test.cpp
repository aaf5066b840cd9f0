// The art a scene can show, told to the front end so that its pictures are made ahead:
// what its objects and templates name, animation frames included, the next scene's while
// the loading bar runs, and what a behaviour declares it will load later.
#include "engine/scene_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "tests/engine/bare_engine.h"

namespace {

using evc_test::BareEngine;

constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";

class SceneArtTest : public ::testing::Test {
 protected:
  SceneArtTest() {
    for (const char* name : {"bg", "star", "f1", "f2", "next", "stage/1", "stage/2"})
      world.Write(std::string("s/") + name + ".svg", kSvg);
    world.Write("animations/wave.json",
                R"({"states": [{"name": "Wave", "frames": ["s/f1.svg", "s/f2.svg"]}]})");
    world.Write("scenes/room.json", R"({"name": "room",
      "templates": {"Star": {"name": "Star", "components": [{"type": "SpriteRenderer", "sprite": "s/star.svg"}]}},
      "objects": [
        {"name": "Bg", "components": [{"type": "SpriteRenderer", "sprite": "s/bg.svg"}]},
        {"name": "Girl", "components": [{"type": "Animator", "controller": "animations/wave.json"}]}]})");
    world.Write("scenes/next.json", R"({"name": "next", "objects": [
        {"name": "Bg", "components": [{"type": "SpriteRenderer", "sprite": "s/next.svg"}]},
        {"name": "Odd", "components": [{"type": "SpriteRenderer", "sprite": "s/gone.svg"}]}]})");
    world.Write("scenes/build.json",
                R"({"scenes": {"0": "scenes/room.json", "1": "scenes/next.json"}})");
    EXPECT_TRUE(scenes().LoadBuildTable("scenes/build.json"));
  }
  eng::SceneManager& scenes() { return world.engine().scenes; }
  eng::Resources& resources() { return world.engine().resources; }
  std::vector<std::string> Shown() {
    std::vector<std::string> paths;
    for (const eng::Sprite* s : resources().shownSprites()) paths.push_back(s->path);
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  size_t Errors() {
    size_t n = 0;
    for (const auto& line : world.log().Lines()) n += line.rfind("error: ", 0) == 0;
    return n;
  }

  BareEngine world;
};

TEST_F(SceneArtTest, ALoadedSceneShowsItsObjectsTemplatesAndAnimationFrames) {
  ASSERT_TRUE(scenes().LoadSceneNow(0));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"s/bg.svg", "s/f1.svg", "s/f2.svg", "s/star.svg"}));

  // While the loading bar runs, the next scene is built ahead and its art is added as it is
  // met; a sprite it names that does not exist is reported once, then or at the load.
  int generation = resources().shownGeneration();
  world.log().ClearLines();
  scenes().Prefetch(1);
  while (scenes().preparing()) world.Frame();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"s/bg.svg", "s/f1.svg", "s/f2.svg", "s/next.svg",
                                               "s/star.svg"}));
  EXPECT_EQ(resources().shownGeneration(), generation);

  // Once it is loaded the list is its own: the room's art is no longer shown by any scene.
  ASSERT_TRUE(scenes().LoadSceneNow(1));
  EXPECT_NE(resources().shownGeneration(), generation);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"s/next.svg"}));
  EXPECT_EQ(world.log().Lines(), std::vector<std::string>{"error: missing asset 's/gone.svg'"});
}

TEST_F(SceneArtTest, ABehaviourDeclaresWhatItWillLoadByCode) {
  ASSERT_TRUE(scenes().LoadSceneNow(1));
  world.log().ClearLines();
  resources().Prefetch("s/stage/");
  resources().Prefetch("animations/wave.json");
  std::vector<std::string> shown = Shown();
  for (const char* path : {"s/stage/1.svg", "s/stage/2.svg", "s/f1.svg", "s/f2.svg"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end()) << path;
  EXPECT_EQ(Errors(), 0u);

  // Paths that are not there, or leave the assets folder, are logged and change nothing.
  size_t before = resources().shownSprites().size();
  for (const char* bad : {"s/nothing/", "s/nothing.svg", "../outside.svg"}) {
    world.log().ClearLines();
    resources().Prefetch(bad);
    EXPECT_EQ(Errors(), 1u) << bad;
  }
  scenes().Prefetch(7);
  EXPECT_EQ(Errors(), 2u);
  EXPECT_EQ(resources().shownSprites().size(), before);
}

}  // namespace
