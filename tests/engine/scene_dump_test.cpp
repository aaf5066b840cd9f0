// The scene dump: what a tester attaches to a bug report, read back as a test would read it.
#include "engine/scene_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/sprite_renderer.h"
#include "tests/harness.h"

namespace {

using nlohmann::json;

/// A behaviour with one field of each kind a dump writes.
class DumpProbe : public eng::Component {
 public:
  int count = 0;
  float ratio = 0;
  bool ready = false;
  std::string label;
  eng::Color tint;
  eng::Vec3 home;
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::SpriteRenderer> renderer;
  std::vector<eng::Ref<eng::GameObject>> spots;
  // The names given here serve both directions: the fixture's JSON fills the fields by them, and
  // the dump writes the values back under the same keys. Renaming one means changing the fixture
  // and the expected dump too.
  static void Describe(eng::TypeInfo<DumpProbe>& t) {
    t.Field("count", &DumpProbe::count)
        .Field("ratio", &DumpProbe::ratio)
        .Field("ready", &DumpProbe::ready)
        .Field("label", &DumpProbe::label)
        .Field("tint", &DumpProbe::tint)
        .Field("home", &DumpProbe::home)
        .Field("target", &DumpProbe::target)
        .Field("renderer", &DumpProbe::renderer)
        .Field("spots", &DumpProbe::spots);
  }
};

// The tests lean on these exact values. Room is moved, turned and scaled so that Spot's place in
// the world differs from its local one, and Manager points at Room/Hidden, which the field test
// later destroys.
constexpr const char* kScene = R"({"name": "dumped", "objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Room", "tag": "Place", "layer": 5, "position": [1, 2], "rotation": 90,
   "scale": [2, 2], "children": [
    {"name": "Spot", "position": [0.5, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/none.svg", "color": [1, 0.5, 0.25, 0.75],
       "sortingOrder": 3}]},
    {"name": "Hidden", "active": false}]},
  {"name": "Manager", "components": [{"type": "DumpProbe", "count": 7, "ratio": 0.1,
    "ready": true, "label": "Süngeri al", "tint": "#ff000080", "home": [1, 2, 3],
    "target": "Room/Spot", "renderer": "Room/Spot", "spots": ["Room", "Room/Hidden"]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Merhaba"}]},
    {"name": "Back", "components": [{"type": "RectTransform"},
      {"type": "Button", "interactable": false}]}]}]})";

class SceneDumpTest : public ::testing::Test {
 protected:
  // DumpProbe has to be in the registry before LoadFixture runs, because the scene names it by
  // type. The registry is global and SetUp runs for each test, so the static local makes the
  // registration happen once per process.
  void SetUp() override {
    static bool registered = [] {
      eng::Registry::Global().Add<DumpProbe>("DumpProbe");
      return true;
    }();
    (void)registered;
    ASSERT_TRUE(h.LoadFixture(kScene));
    h.prefs().SetInt("karakter", 1);
    // Three steps put the game at the frame number 3 that the tests pass to DumpGame, and at a
    // game time of three sixtieths of a second.
    h.Step(3);
  }
  static json At(const json& dump, const std::string& path) {
    return evc_test::DumpedObject(dump, path);
  }
  static json Fields(const json& object, const std::string& type) {
    return evc_test::DumpedFields(object, type);
  }
  evc_test::Harness h;
};

TEST_F(SceneDumpTest, TellsTheSceneTheTimeAndThePreferences) {
  json dump = eng::DumpGame(h.engine(), 3);
  EXPECT_EQ(dump["scene"]["name"], "dumped");
  // A fixture is not an entry of a build table, and the dump shows that as -1.
  EXPECT_EQ(dump["scene"]["buildIndex"], -1);
  EXPECT_EQ(dump["frame"], 3);
  EXPECT_NEAR(dump["gameTime"].get<double>(), 3.0 / 60, 1e-6);
  EXPECT_EQ(dump["timeScale"], 1.0);
  EXPECT_EQ(dump["preferences"], json({{"karakter", 1}}));
  std::vector<std::string> paths;
  // The expected order is depth first, a parent before its children and siblings as in the file.
  // Room/Hidden is listed although it is inactive.
  for (const json& o : dump["objects"]) paths.push_back(o["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "Room", "Room/Spot", "Room/Hidden",
                                             "Manager", "Canvas", "Canvas/Hint", "Canvas/Back"}));
}

TEST_F(SceneDumpTest, ObjectsShowTheirPlaceAndWhatTheyDrawAndSay) {
  json dump = eng::DumpGame(h.engine(), 3);
  json room = At(dump, "Room");
  EXPECT_EQ(room["tag"], "Place");
  EXPECT_EQ(room["layer"], 5);
  EXPECT_EQ(room["rotation"], 90.0);
  // The file gives two scale parts; the third comes out as 1, not 0.
  EXPECT_EQ(room["scale"], json({2.0, 2.0, 1.0}));

  json spot = At(dump, "Room/Spot");
  // Half a unit along the room's x, turned a quarter and doubled: one unit up from it.
  EXPECT_NEAR(spot["position"][0].get<double>(), 1, 1e-5);
  EXPECT_NEAR(spot["position"][1].get<double>(), 3, 1e-5);
  EXPECT_EQ(
      spot["sprite"],
      json({{"path", "sprites/none.svg"}, {"color", {1.0, 0.5, 0.25, 0.75}}, {"sortingOrder", 3}}));

  json hidden = At(dump, "Room/Hidden");
  EXPECT_EQ(hidden["active"], false);
  EXPECT_EQ(hidden["activeInHierarchy"], false);
  EXPECT_EQ(At(dump, "Canvas/Hint")["text"], "Merhaba");
  EXPECT_EQ(At(dump, "Canvas/Back")["interactable"], false);
  // An object without a button has no such key at all, so a reader can tell "cannot be pressed"
  // from "is not a button".
  EXPECT_FALSE(At(dump, "Canvas/Hint").contains("interactable"));
}

TEST_F(SceneDumpTest, BehavioursShowTheirDeclaredFieldsAsTheyAreNow) {
  // The file said 7, so a 9 in the dump can come only from the live component.
  h.scene().FindPath("Manager")->GetComponent<DumpProbe>()->count = 9;
  json fields = Fields(At(eng::DumpGame(h.engine(), 3), "Manager"), "DumpProbe");
  // The whole object is compared, so an extra or missing field fails too. Floats are written
  // short: 0.1 rather than the longer double nearest to 0.1f, and alpha 0x80, which is 128/255, as
  // 0.5019608. References become the path of their object, also for a component reference such as
  // renderer.
  EXPECT_EQ(fields, json({{"count", 9},
                          {"ratio", 0.1},
                          {"ready", true},
                          {"label", "Süngeri al"},
                          {"tint", {1.0, 0.0, 0.0, 0.5019608}},
                          {"home", {1.0, 2.0, 3.0}},
                          {"target", "Room/Spot"},
                          {"renderer", "Room/Spot"},
                          {"spots", {"Room", "Room/Hidden"}}}));

  // A reference whose object has gone reads as none.
  h.scene().Destroy(h.scene().FindPath("Room/Hidden"));
  // The step lets the destruction take effect before the next dump.
  h.Step();
  fields = Fields(At(eng::DumpGame(h.engine(), 4), "Manager"), "DumpProbe");
  // The dead entry keeps its slot as null, so the list still has two items and the positions of
  // the others do not shift.
  EXPECT_EQ(fields["spots"], json({"Room", nullptr}));
}

TEST_F(SceneDumpTest, TwoDumpsOfTheSameStateAreTheSameText) {
  // Text is compared here instead of parsed JSON, since two JSON objects are equal whatever the
  // order of their keys.
  std::string a = eng::DumpGame(h.engine(), 3).dump(2);
  std::string b = eng::DumpGame(h.engine(), 3).dump(2);
  EXPECT_EQ(a, b);
  // Keys in order: "activeInHierarchy" before "components" before "path".
  size_t active = a.find("\"activeInHierarchy\""), components = a.find("\"components\""),
         path = a.find("\"path\"");
  EXPECT_LT(active, components);
  EXPECT_LT(components, path);

  evc_test::TempDir dir;
  std::string error;
  ASSERT_TRUE(eng::WriteGameDump(h.engine(), 3, dir / "dump.json", error)) << error;
  EXPECT_EQ(json::parse(evc_test::ReadFile(dir / "dump.json")), eng::DumpGame(h.engine(), 3));
  // The parent folders do not exist, so the write fails: the function returns false and puts the
  // reason in error instead of throwing.
  EXPECT_FALSE(eng::WriteGameDump(h.engine(), 3, dir / "no/such/folder/dump.json", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
