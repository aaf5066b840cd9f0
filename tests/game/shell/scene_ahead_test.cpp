// Every scene of the game built ahead of its load (a slice a frame while the loading bar
// runs) comes out as the scene built at its load: the same objects with the same fields, and
// the same art declared for the front end to make ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

}  // namespace
