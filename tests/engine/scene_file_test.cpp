/*
 * Turns small scene texts into live objects and checks what comes out: the fields, references,
 * templates and callbacks, or the exact refusal message. Texts go through the fixture's Load,
 * which builds at once, or LoadInSteps, which builds bit by bit and then wakes the scene. Accept
 * adds that the text must load and keeps the scene alive. The probe components must be in the
 * global registry before a text names them, so the fixture registers them first. They note what
 * they saw on waking, and the tests compare those notes with objects found by path.
 */
#include "engine/scene_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/scene_dump.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::GameObject;
using eng::Scene;
using evc_test::BareEngine;

// A component with nothing but an id, used as the target of component references. The id tells two
// marks on one object apart, so a test can see which of them a reference or an override reached.
struct SfMark : eng::Component {
  int id = 0;
  static void Describe(eng::TypeInfo<SfMark>& t) { t.Field("id", &SfMark::id); }
};

// Every kind of field a scene file fills, and what it saw when it woke up.
struct SfProbe : eng::Component {
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  eng::Vec3 offset;
  eng::Color tint;
  const eng::Sprite* sprite = nullptr;
  eng::Ref<GameObject> target;
  eng::Ref<SfMark> mark;
  std::vector<eng::Ref<GameObject>> spots;
  eng::Prefab prefab;

  // From here on the members are left out of Describe, so a scene file cannot set them. They hold
  // only what the probe recorded at run time.
  int awakes = 0;
  bool targetSetAtAwake = false;
  bool markSetAtAwake = false;
  std::vector<int> hits;
  // Shared by the probes of a whole test, so it still counts those whose scene was refused or is
  // already gone, which no per-object counter could show. SetUp puts it back to zero.
  static inline int totalAwakes = 0;

  static void Describe(eng::TypeInfo<SfProbe>& t) {
    t.Field("count", &SfProbe::count)
        .Field("speed", &SfProbe::speed)
        .Field("flag", &SfProbe::flag)
        .Field("label", &SfProbe::label)
        .Field("offset", &SfProbe::offset)
        .Field("tint", &SfProbe::tint)
        .Field("sprite", &SfProbe::sprite)
        .Field("target", &SfProbe::target)
        .Field("mark", &SfProbe::mark)
        .Field("spots", &SfProbe::spots)
        .Field("prefab", &SfProbe::prefab)
        .Method("Hit", &SfProbe::Hit);
  }
  // Stores whether the references were set at this very moment. Reading target or mark after the
  // load would not tell a reference resolved before waking from one filled in afterwards.
  void Awake() override {
    ++awakes;
    ++totalAwakes;
    targetSetAtAwake = static_cast<bool>(target);
    markSetAtAwake = static_cast<bool>(mark);
  }
  // Reached from a scene file by the name "Hit", through a button's onClick entry. It keeps each
  // argument, so both the number of calls and the values can be checked.
  void Hit(int i) { hits.push_back(i); }
};

// A kind whose own fields share their names with the component's keys.
struct SfKeyNamed : eng::Component {
  int type = 0;
  // The member has the underscore because a field called plain enabled would hide the component's
  // own enabled(), which the test also calls. The name registered below is still "enabled".
  bool enabled_ = false;
  static void Describe(eng::TypeInfo<SfKeyNamed>& t) {
    t.Field("type", &SfKeyNamed::type).Field("enabled", &SfKeyNamed::enabled_);
  }
};

void RegisterProbes() {
  // The registry is global but SetUp runs once per test, so the additions sit in the initialiser
  // of a static local, which the language runs a single time per process.
  static bool done = [] {
    eng::Registry::Global().Add<SfMark>("SfMark");
    eng::Registry::Global().Add<SfProbe>("SfProbe");
    eng::Registry::Global().Add<SfKeyNamed>("SfKeyNamed");
    return true;
  }();
  (void)done;
}

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbes();
    SfProbe::totalAwakes = 0;
  }
  // The file name is only a label here: the content comes from the text, and the name appears at
  // the start of the messages. That is why the expected errors begin with "room.json".
  eng::SceneLoadResult Load(const std::string& text, const std::string& file = "room.json") {
    return eng::LoadSceneFromText(world.engine(), text, file);
  }
  /// Loads as frames ahead of a load do: one object a step (every deadline already passed),
  /// then wakes the scene. `steps` receives how many steps it took.
  eng::SceneLoadResult LoadInSteps(const std::string& text, const std::string& file = "room.json",
                                   int* steps = nullptr) {
    std::string error;
    std::shared_ptr<const nlohmann::json> data = eng::ParseSceneText(text, file, error);
    // A text that does not parse never reaches the builder. The result has the same shape as a
    // refusal from Load, a null scene with an error, so callers can treat both ways alike.
    if (!data) return {nullptr, error};
    eng::SceneBuild build(world.engine(), *data, file, data);
    // Starts at 1 because the loop counts only the steps that return false, and the last step,
    // which returns true, must count too. Two unfinished steps and a final one give 3.
    int n = 1;
    while (!build.Step(0)) ++n;
    if (steps) *steps = n;
    eng::SceneLoadResult result = build.Take();
    // The stepped build only makes the objects; waking them is the caller's part, while Load hands
    // back a scene already awake. Without this call the probes would report no awakes. A refused
    // build has no scene, hence the check.
    if (result.scene) result.scene->RunAwake();
    return result;
  }
  /// Loads text that must be accepted and keeps the scene alive for the test.
  Scene& Accept(const std::string& text) {
    auto result = Load(text);
    EXPECT_EQ(result.error, "");
    // The function returns a reference, so there is nothing to return after a refusal, and the
    // fatal gtest assertions cannot be used in a function with a return value. The exception ends
    // the test, and gtest reports it as a failure.
    if (!result.scene) throw std::runtime_error("refused: " + result.error);
    // The vector owns the scenes through pointers, so a reference returned earlier stays good when
    // a later Accept makes the vector grow.
    scenes.push_back(std::move(result.scene));
    return *scenes.back();
  }
  // Gives null both when the path leads nowhere and when the object there has no probe. With
  // several probes on one object, use GetComponents instead.
  static SfProbe* ProbeAt(const Scene& s, const std::string& path) {
    GameObject* o = s.FindPath(path);
    return o ? o->GetComponent<SfProbe>() : nullptr;
  }

  BareEngine world;
  // Declared after the engine on purpose of order: members are destroyed in reverse, so the scenes
  // go while the engine they were built for still exists.
  std::vector<std::unique_ptr<Scene>> scenes;
};

TEST_F(SceneFileTest, MalformedFilesAreRefusedWithOneMessageNamingFileObjectAndField) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;  // the whole message, or its start when `prefix` is set
    bool prefix = false;
  };
  // A message reads file, then object, then field, then fault. An object is named by its path once
  // it has a name, as in "A/B"; the nameless second object of a list is "objects[1]"; inside a
  // template the path starts at the template, as in "template 'spot'/Leke/Edge". Changing any
  // wording in the loader means changing it here, since the texts are compared in full.
  const Case cases[] = {
      {"bad JSON", R"({"objects": [ {"name": "A"} )", "room.json: not valid JSON at line 1", true},
      {"a key twice", R"({"objects": [{"name": "A", "tag": "x", "tag": "y"}]})",
       "room.json: not valid JSON: the key 'tag' appears twice in one object"},
      {"a number too large for a double", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})",
       "room.json: not valid JSON: number overflow parsing '1e999'"},
      {"nothing but a number too large", "1e999",
       "room.json: not valid JSON: number overflow parsing '1e999'"},
      {"a negative number too large", R"({"fixedStep": -2e400, "objects": []})",
       "room.json: not valid JSON: number overflow parsing '-2e400'"},
      {"not a scene", R"([1, 2])",
       "room.json: expected a scene {\"name\", \"objects\", ...}, got [1,2]"},
      {"unknown scene key", R"({"objets": []})",
       "room.json: objets: unknown key (a scene has name, fixedStep, templates, objects)"},
      {"bad physics step", R"({"fixedStep": -1, "objects": []})",
       "room.json: fixedStep: expected seconds above 0 and at most 1, got -1"},
      {"object without a name", R"({"objects": [{"name": "A"}, {"tag": "B"}]})",
       "room.json: objects[1]: name: every object needs a name"},
      {"unknown object key",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "postion": [1, 2]}]}]})",
       "room.json: A/B: postion: unknown key (an object has name, tag, layer, active, position, "
       "rotation, "
       "scale, components, children, template, repeat)"},
      {"unknown component type",
       R"({"objects": [{"name": "Room", "children": [{"name": "Sponge", "components": [{"type": "Spongey"}]}]}]})",
       "room.json: Room/Sponge: components[0]: unknown component type 'Spongey'"},
      {"unknown field",
       R"({"objects": [{"name": "Room", "components": [{"type": "SfMark", "idd": 2}]}]})",
       "room.json: Room: SfMark.idd: unknown field of SfMark (it has id)"},
      {"integer given as text",
       R"({"objects": [{"name": "Room", "components": [{"type": "SfProbe", "count": "3"}]}]})",
       "room.json: Room: SfProbe.count: expected an integer, got \"3\""},
      {"number given as bool",
       R"({"objects": [{"name": "Room", "components": [{"type": "SfProbe", "speed": true}]}]})",
       "room.json: Room: SfProbe.speed: expected a number, got true"},
      {"colour out of range",
       R"({"objects": [{"name": "Room", "components": [{"type": "SfProbe", "tint": [1, 2, 0]}]}]})",
       "room.json: Room: SfProbe.tint: colour parts go from 0 to 1, got [1,2,0]"},
      {"colour with a bad hex digit",
       R"({"objects": [{"name": "Room", "components": [{"type": "SfProbe", "tint": "#ff00zz"}]}]})",
       "room.json: Room: SfProbe.tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got "
       "\"#ff00zz\""},
      {"position of one number", R"({"objects": [{"name": "Room", "position": [1]}]})",
       "room.json: Room: position: expected [x, y] or [x, y, z], got [1]"},
      {"bad layer name", R"({"objects": [{"name": "Ball", "layer": "balls"}]})",
       "room.json: Ball: layer: no layer named 'balls'"},
      {"layer past 31", R"({"objects": [{"name": "Ball", "layer": 32}]})",
       "room.json: Ball: layer: expected a layer number 0 to 31 or a layer name, got 32"},
      {"reference to nowhere",
       R"({"objects": [{"name": "Canvas", "children": [{"name": "Loading",
           "components": [{"type": "SfProbe", "target": "Canvas/Bar"}]}]}]})",
       "room.json: Canvas/Loading: SfProbe.target: no object at 'Canvas/Bar'"},
      {"component reference to an object without it",
       R"({"objects": [{"name": "Room", "components": [{"type": "SfProbe", "mark": "Room"}]}]})",
       "room.json: Room: SfProbe.mark: the object at 'Room' has no SfMark"},
      {"reference in a list",
       R"({"objects": [{"name": "A", "components": [{"type": "SfProbe", "spots": ["A", "B"]}]}]})",
       "room.json: A: SfProbe.spots: no object at 'B'"},
      {"'./' outside a template",
       R"({"objects": [{"name": "A", "components": [{"type": "SfProbe", "target": "./B"}]}]})",
       "room.json: A: SfProbe.target: './B': a path starting with './' works only inside a "
       "template"},
      {"template that does not exist",
       R"({"objects": [{"name": "Room", "children": [{"template": "spot", "name": "3"}]}]})",
       "room.json: Room/3: template: no template 'spot'"},
      {"template field naming no template",
       R"({"objects": [{"name": "Pool", "components": [{"type": "SfProbe", "prefab": "balon"}]}]})",
       "room.json: Pool: SfProbe.prefab: no template 'balon'"},
      {"template built on itself",
       R"({"templates": {"a": {"template": "b"}, "b": {"template": "a"}}})",
       "room.json: template 'a'/a: template: template 'a' is used inside itself"},
      {"fault inside a template, named after it",
       R"({"templates": {"spot": {"name": "Leke", "children": [{"name": "Edge",
           "components": [{"type": "SfProbe", "flag": 1}]}]}}})",
       "room.json: template 'spot'/Leke/Edge: SfProbe.flag: expected a bool, got 1"},
      {"override of an unknown field",
       R"({"templates": {"spot": {"components": [{"type": "SfMark"}]}},
           "objects": [{"template": "spot", "name": "3", "components": [{"type": "SfMark", "size": 2}]}]})",
       "room.json: 3: SfMark.size: unknown field of SfMark (it has id)"},
      {"repeat that is not a list",
       R"({"templates": {"spot": {}}, "objects": [{"template": "spot", "repeat": {}}]})",
       "room.json: objects[0]: repeat: expected a list of overrides, got {}"},
      {"repeat item with a template", R"({"templates": {"spot": {}},
           "objects": [{"template": "spot", "repeat": [{"name": "1"}, {"template": "spot"}]}]})",
       "room.json: objects[0]: repeat[1]: an item of repeat cannot use template or repeat itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built at once, or a step at a time ahead of a load: the same refusal.
    for (bool inSteps : {false, true}) {
      auto result = inSteps ? LoadInSteps(c.text) : Load(c.text);
      EXPECT_EQ(result.scene, nullptr);
      if (c.prefix) {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the error begins with the message. This is used for broken JSON, where the rest of
        // the line is the parser's own wording.
        EXPECT_EQ(result.error.rfind(c.message, 0), 0u) << result.error;
      } else {
        // Comparing the whole string also proves that the loader stops at one fault and adds no
        // further text after it.
        EXPECT_EQ(result.error, c.message);
      }
    }
  }
  // Nothing of a refused file ever came to life.
  EXPECT_EQ(SfProbe::totalAwakes, 0);
}

TEST_F(SceneFileTest, FilesThatWouldExpandWithoutEndAreRefused) {
  // Children nested deeper than any scene needs.
  std::string deep = R"({"name": "0"})";
  // Wraps the object in 99 parents, which makes 100 levels: "99" is the outermost and "0" the
  // innermost. The text has to grow from the inside out because each round encloses the last.
  for (int i = 1; i < 100; ++i)
    deep = R"({"name": ")" + std::to_string(i) + R"(", "children": [)" + deep + "]}";
  // A template that contains itself.
  std::string selfish = R"({"templates": {"box": {"children": [{"template": "box"}]}}})";
  // Repeats multiplying through templates: 20^4 objects.
  std::string twenty = "[" + std::string(R"({},)") + "{}";
  // The string already holds two items, "{},{}", so 18 more make a repeat list of 20.
  for (int i = 0; i < 18; ++i) twenty += ",{}";
  twenty += "]";
  // There is no "objects" list in this text, nor in the one for the template inside itself. Both
  // must be refused for their templates alone, even though no object uses them.
  std::string blowUp = R"({"templates": {"t0": {})";
  // Each template holds 20 copies of the one before: t1 has 20 of t0, t2 has 400, t3 has 8,000 and
  // t4 has 160,000. The text stays short while the result goes far over the limit of 10,000.
  for (int i = 1; i <= 4; ++i)
    blowUp += ", \"t" + std::to_string(i) + R"(": {"children": [{"template": "t)" +
              std::to_string(i - 1) + R"(", "repeat": )" + twenty + "}]}";
  blowUp += "}}";
  struct Case {
    const char* what;
    std::string text;
    // Only the end is compared, because the object path in front of it depends on how far the
    // expansion got before it was stopped.
    const char* ending;
  };
  const Case cases[] = {
      {"deep children", R"({"objects": [)" + deep + "]}", "children: objects nested too deeply"},
      {"template inside itself", selfish,
       "box/children[0]: template: template 'box' is used inside itself"},
      {"repeats multiplying", blowUp, "too many objects (more than 10000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = Load(c.text);
    EXPECT_EQ(result.scene, nullptr);
    std::string ending = c.ending;
    // This must stop the test when the error is shorter than the expected ending. The subtraction
    // below is unsigned, so it would wrap round to a huge position and substr would throw.
    ASSERT_GE(result.error.size(), ending.size()) << result.error;
    EXPECT_EQ(result.error.substr(result.error.size() - ending.size()), ending) << result.error;
  }
}

TEST_F(SceneFileTest, FieldsAndTransformsAreRead) {
  // The image has to be there before the scene loads, since the sprite field is looked up during
  // the load. Its width and height are the 120 by 80 checked further down.
  world.Write("sprites/sponge.svg", R"(<svg width="120" height="80"/>)");
  // The two objects use different spellings of the same keys: a layer by name and by number, a
  // rotation and a scale as one number and as a list, a colour as hex and as parts. The second
  // probe is switched off and has a null sprite, so neither value can pass for the first probe's.
  Scene& s = Accept(R"({
    // Comments are allowed for the authors.
    "name": "Mutfak",
    "fixedStep": 0.01,
    "objects": [
      {"name": "Sponge", "tag": "Sponge", "layer": "ball", "position": [1, 2], "rotation": 30, "scale": 2,
       "components": [
         {"type": "SfProbe", "count": 4, "speed": 3, "flag": true, "label": "Süngeri al",
          "offset": [1.5, -2, 7], "tint": "#ff800080", "sprite": "sprites/sponge.svg"},
         {"type": "SfProbe", "enabled": false, "tint": [0.5, 0.25, 1], "sprite": null}
       ]},
      {"name": "Hidden", "active": false, "layer": 9, "position": [0, 0, -3], "rotation": [0, 0, 90],
       "scale": [2, 3], "components": [{"type": "SfProbe"}]}
    ]
  })");
  EXPECT_EQ(s.name(), "Mutfak");
  EXPECT_FLOAT_EQ(s.fixedStep(), 0.01f);

  GameObject* sponge = s.FindPath("Sponge");
  ASSERT_NE(sponge, nullptr);
  EXPECT_EQ(sponge->tag(), "Sponge");
  // The name "ball" is looked up and gives layer 8, while the other object writes its number 9
  // directly.
  EXPECT_EQ(sponge->layer(), 8);
  // A position of two numbers leaves z at 0. A single rotation number turns about z, and a single
  // scale number applies to x, y and z alike.
  EXPECT_EQ(sponge->localPosition(), eng::Vec3(1, 2, 0));
  EXPECT_EQ(sponge->localEulerAngles(), eng::Vec3(0, 0, 30));
  EXPECT_EQ(sponge->localScale(), eng::Vec3(2, 2, 2));
  // Components come back in the order of the file, so index 0 is the enabled probe and index 1 the
  // disabled one.
  auto probes = sponge->GetComponents<SfProbe>();
  ASSERT_EQ(probes.size(), 2u);
  SfProbe& p = *probes[0];
  EXPECT_EQ(p.count, 4);
  EXPECT_FLOAT_EQ(p.speed, 3);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.label, "Süngeri al");
  EXPECT_EQ(p.offset, eng::Vec3(1.5f, -2, 7));
  EXPECT_FLOAT_EQ(p.tint.r, 1);
  // The hex pair 80 is 128, and 128 / 255 is about 0.502, not exactly a half. The same pair at the
  // end of the text is the alpha.
  EXPECT_NEAR(p.tint.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(p.tint.b, 0);
  EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6);
  ASSERT_NE(p.sprite, nullptr);
  EXPECT_FALSE(p.sprite->missing);
  EXPECT_EQ(p.sprite->pixelSize, eng::Vec2(120, 80));
  EXPECT_TRUE(p.enabled());
  EXPECT_FALSE(probes[1]->enabled());
  // A colour list of three parts is opaque: the alpha that was left out becomes 1.
  EXPECT_EQ(probes[1]->tint, (eng::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(probes[1]->sprite, nullptr);
  EXPECT_EQ(p.awakes, 1);

  GameObject* hidden = s.FindPath("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->layer(), 9);
  EXPECT_EQ(hidden->localPosition(), eng::Vec3(0, 0, -3));
  EXPECT_EQ(hidden->localEulerAngles(), eng::Vec3(0, 0, 90));
  // The z that a two-number scale leaves out becomes 1, not 0 as for a position, since a scale of
  // 0 would flatten the object.
  EXPECT_EQ(hidden->localScale(), eng::Vec3(2, 3, 1));
  // A hidden object wakes when it is first shown, not with the scene.
  EXPECT_EQ(hidden->GetComponent<SfProbe>()->awakes, 0);
}

TEST_F(SceneFileTest, AFieldNamedLikeAComponentKeyIsWrittenWithATrailingUnderscore) {
  // The plain "enabled" and the field's "enabled_" are given opposite values, so a mix-up of the
  // two would fail one of the checks below.
  Scene& s = Accept(R"({"objects": [{"name": "Bowl", "components": [
    {"type": "SfKeyNamed", "type_": 150, "enabled_": true, "enabled": false}]}]})");
  auto* c = s.FindPath("Bowl")->GetComponent<SfKeyNamed>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type, 150);
  EXPECT_TRUE(c->enabled_);
  EXPECT_FALSE(c->enabled());
  // Without the underscore the key is the component's own; a misspelt one is refused and
  // the message lists the fields as they are written.
  auto refused = Load(R"({"objects": [{"name": "Bowl", "components": [
    {"type": "SfKeyNamed", "typ_": 150}]}]})");
  EXPECT_EQ(refused.scene, nullptr);
  EXPECT_NE(refused.error.find("(it has type_, enabled_)"), std::string::npos) << refused.error;
}

TEST_F(SceneFileTest, MissingSpriteIsLoggedAndTheSceneStillLoads) {
  Scene& s = Accept(
      R"({"objects": [{"name": "A", "components": [{"type": "SfProbe", "sprite": "sprites/none.svg"}]}]})");
  const eng::Sprite* sprite = ProbeAt(s, "A")->sprite;
  ASSERT_NE(sprite, nullptr);
  // A sprite that cannot be found still gives a pointer, marked as missing. Null is what a file
  // gets by writing null, so the two cases can be told apart.
  EXPECT_TRUE(sprite->missing);
  EXPECT_TRUE(world.log().Contains("error: missing asset 'sprites/none.svg'"));
}

TEST_F(SceneFileTest, ReferencesAreResolvedBeforeAwakeWhereverTheTargetIs) {
  // The manager comes first and everything it refers to comes later, so its references cannot be
  // resolved while it is being built. They have to wait until the whole tree exists, yet be set
  // before the first Awake.
  Scene& s = Accept(R"({"objects": [
    {"name": "Manager", "components": [
      {"type": "SfProbe", "target": "Canvas/Panel/Button", "mark": "Later", "spots": ["Later", "Canvas", null]}]},
    {"name": "Canvas", "children": [{"name": "Panel", "active": false, "children": [{"name": "Button"}]}]},
    {"name": "Later", "components": [{"type": "SfProbe"}, {"type": "SfMark", "id": 1}, {"type": "SfMark", "id": 2}]}
  ]})");
  SfProbe* m = ProbeAt(s, "Manager");
  ASSERT_NE(m, nullptr);
  // A reference into an inactive part of the tree still resolves.
  EXPECT_EQ(m->target.get(), s.FindPath("Canvas/Panel/Button"));
  ASSERT_TRUE(m->mark);
  EXPECT_EQ(m->mark->id, 1) << "the first component of the field's type";
  // A null in a list keeps its place as an empty reference. Dropping it would shift the entries
  // behind it, so the count is checked before the entries.
  ASSERT_EQ(m->spots.size(), 3u);
  EXPECT_EQ(m->spots[0].get(), s.FindPath("Later"));
  EXPECT_EQ(m->spots[1].get(), s.FindPath("Canvas"));
  EXPECT_EQ(m->spots[2].get(), nullptr);
  EXPECT_TRUE(m->targetSetAtAwake);
  EXPECT_TRUE(m->markSetAtAwake);
}

TEST_F(SceneFileTest, TemplatesWithOverridesAndRepeat) {
  // Overrides merge into the template's data. Components are matched by type and by order within
  // that type, so a mark may stand after the probes; children are matched by name; what matches
  // nothing is added. In "1" the first probe entry clears a label, the second sets a count, the
  // mark with id 9 patches the template's mark and the one with id 10 is new.
  Scene& s = Accept(R"({
    "templates": {
      "spot": {"name": "Leke", "tag": "Dirty", "position": [0, 1],
               "components": [{"type": "SfMark", "id": 1}, {"type": "SfProbe", "count": 1, "label": "a"},
                              {"type": "SfProbe", "count": 2}],
               "children": [{"name": "Shine", "components": [{"type": "SfMark", "id": 7}]},
                            {"name": "Shadow"}]},
      "bigSpot": {"template": "spot", "scale": 3, "components": [{"type": "SfMark", "id": 5}]}
    },
    "objects": [
      {"name": "Room", "children": [
        {"template": "spot", "name": "1", "position": [4, 5], "tag": null,
         "components": [{"type": "SfProbe", "label": null}, {"type": "SfProbe", "count": 20}, {"type": "SfMark", "id": 9},
                        {"type": "SfMark", "id": 10}],
         "children": [{"name": "Shine", "active": false}, {"name": "Extra"}]},
        {"template": "bigSpot"},
        {"template": "spot", "layer": 4, "repeat": [{"name": "r1", "position": [1, 0]}, {"name": "r2"},
                                                   {"name": "r3", "components": [{"type": "SfMark", "id": 3}]}]}
      ]}
    ]
  })");
  GameObject* one = s.FindPath("Room/1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->localPosition(), eng::Vec3(4, 5, 0));
  EXPECT_EQ(one->tag(), "Untagged") << "null removes a field of the template";
  auto probes = one->GetComponents<SfProbe>();
  ASSERT_EQ(probes.size(), 2u);
  // The override named only the label, so the count from the template stays 1.
  EXPECT_EQ(probes[0]->count, 1);
  EXPECT_EQ(probes[0]->label, "") << "null removes a component field";
  EXPECT_EQ(probes[1]->count, 20) << "the second entry of a type patches the second such component";
  auto marks = one->GetComponents<SfMark>();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0]->id, 9);
  EXPECT_EQ(marks[1]->id, 10) << "an entry with no component left to patch is added";
  // Shine is patched, Shadow is inherited untouched and Extra is added: three children, not four.
  ASSERT_EQ(one->childCount(), 3u);
  EXPECT_FALSE(one->Find("Shine")->activeSelf());
  // Switching Shine off changed that one key; its mark from the template is still there.
  EXPECT_EQ(one->Find("Shine")->GetComponent<SfMark>()->id, 7);
  EXPECT_NE(one->Find("Shadow"), nullptr);
  EXPECT_NE(one->Find("Extra"), nullptr);

  // A template built on another; without a name of its own it is named after its key.
  GameObject* big = s.FindPath("Room/bigSpot");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->localScale(), eng::Vec3(3, 3, 3));
  EXPECT_EQ(big->GetComponent<SfMark>()->id, 5);
  // The tag comes from "spot" through "bigSpot", which does not mention it, so inheritance passes
  // through more than one level.
  EXPECT_EQ(big->tag(), "Dirty");

  std::vector<std::string> names;
  for (auto& c : s.FindPath("Room")->children()) names.push_back(c->name());
  // The items of a repeat take the place of the entry that holds it, in list order, as siblings of
  // the objects around it.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "bigSpot", "r1", "r2", "r3"}));
  for (const char* r : {"Room/r1", "Room/r2", "Room/r3"}) {
    GameObject* o = s.FindPath(r);
    // The layer stands beside the repeat, not in its items, so it applies to the three of them.
    EXPECT_EQ(o->layer(), 4) << r;
    EXPECT_EQ(o->tag(), "Dirty") << r;
    EXPECT_EQ(o->childCount(), 2u) << r;
  }
  // r1's own [1, 0] replaces the template's [0, 1] as a whole, while r2 gives no position and
  // keeps the template's.
  EXPECT_EQ(s.FindPath("Room/r1")->localPosition(), eng::Vec3(1, 0, 0));
  EXPECT_EQ(s.FindPath("Room/r2")->localPosition(), eng::Vec3(0, 1, 0));
  EXPECT_EQ(s.FindPath("Room/r3")->GetComponent<SfMark>()->id, 3);
  EXPECT_EQ(s.FindPath("Room/r2")->GetComponent<SfMark>()->id, 1);
}

// A scene built a step at a time (one object each, as the frames before a load build it) is
// the scene built at once: the same objects in the same order with the same fields, its
// references resolved to its own objects.
TEST_F(SceneFileTest, ASceneBuiltInStepsIsTheSceneBuiltAtOnce) {
  const std::string text = R"({
    "templates": {
      "spot": {"name": "Leke", "tag": "Dirty", "components": [{"type": "SfMark", "id": 1},
               {"type": "SfProbe", "mark": ".", "target": "./Shine", "spots": ["Room/1"]}],
               "children": [{"name": "Shine", "components": [{"type": "SfMark", "id": 7}]}]},
      "bigSpot": {"template": "spot", "scale": 3}
    },
    "objects": [
      {"name": "Room", "children": [
        {"template": "spot", "name": "1", "children": [{"name": "Extra",
          "children": [{"name": "Deep", "components": [{"type": "SfProbe", "target": "Canvas/Back"}]}]}]},
        {"template": "bigSpot"},
        {"template": "spot", "repeat": [{"name": "r1"}, {"name": "r2", "position": [1, 0]}]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Back",
        "components": [{"type": "Button", "onClick": [{"target": "Room/r2", "method": "Hit"}]}]}]}
    ]
  })";
  // Collects the dumps in the order the scene visits its objects. Comparing two such lists
  // therefore checks the order and the number of objects as well as their contents.
  auto dumps = [](const Scene& scene) {
    std::vector<nlohmann::json> out;
    scene.ForEachObject([&](const GameObject& o) { out.push_back(eng::DumpObject(o)); });
    return out;
  };
  auto atOnce = Load(text);
  ASSERT_NE(atOnce.scene, nullptr) << atOnce.error;
  int steps = 0;
  auto inSteps = LoadInSteps(text, "room.json", &steps);
  ASSERT_NE(inSteps.scene, nullptr) << inSteps.error;
  // The text expands to 13 objects: Room, its four spots with a Shine each, Extra, Deep, Canvas
  // and Back. The bound sits below that, so the exact number of steps is left open.
  EXPECT_GT(steps, 10) << "one object or so a step";
  EXPECT_EQ(dumps(*inSteps.scene), dumps(*atOnce.scene));
  // Both scenes are alive and hold the same names, so a reference could point into the wrong one
  // and still look right by path. Comparing addresses with objects found in the stepped scene
  // rules that out.
  GameObject* r2 = inSteps.scene->FindPath("Room/r2");
  EXPECT_EQ(inSteps.scene->FindPath("Canvas/Back")->GetComponent<eng::Button>()->onClick.at(0).target.get(), r2);
  EXPECT_EQ(ProbeAt(*inSteps.scene, "Room/r2")->target.get(), inSteps.scene->FindPath("Room/r2/Shine"));
  EXPECT_EQ(ProbeAt(*inSteps.scene, "Room/r1")->spots.at(0).get(), inSteps.scene->FindPath("Room/1"));
  // A scene has five probes: on 1, bigSpot, r1, r2 and Deep. Two builds make ten awakes, so
  // neither way wakes a probe twice or leaves one asleep.
  EXPECT_EQ(SfProbe::totalAwakes, 2 * 5);
}

TEST_F(SceneFileTest, RelativePathsInATemplateReachEachInstancesOwnObjects) {
  // Three kinds of path meet in one template: "./Soil/Seed" starts at the instance, "." is the
  // instance itself, and "Score" starts at the scene's root. The first two must differ between the
  // slots and the last must be shared.
  Scene& s = Accept(R"({
    "templates": {
      "slot": {"components": [{"type": "SfProbe", "target": "./Soil/Seed", "mark": ".", "spots": ["Score"]},
                              {"type": "SfMark"}],
               "children": [{"name": "Soil", "children": [{"name": "Seed"}]}]}
    },
    "objects": [
      {"name": "Score"},
      {"name": "Garden", "children": [{"template": "slot", "repeat": [{"name": "1"}, {"name": "2"}]}]},
      {"name": "Button", "components": [{"type": "Button", "onClick": [{"target": "Garden/2", "method": "Hit", "arg": 4}]}]}
    ]
  })");
  for (const char* slot : {"Garden/1", "Garden/2"}) {
    SfProbe* p = ProbeAt(s, slot);
    ASSERT_NE(p, nullptr) << slot;
    EXPECT_EQ(p->target.get(), s.FindPath(std::string(slot) + "/Soil/Seed")) << slot;
    EXPECT_EQ(p->mark.get(), s.FindPath(slot)->GetComponent<SfMark>()) << slot;
    EXPECT_EQ(p->spots.at(0).get(), s.FindPath("Score")) << slot;
  }
  // The button's binding resolved to its target too.
  s.FindPath("Button")->GetComponent<eng::Button>()->Click();
  // The list holds the single value 4: the method ran once with the argument from the file. The
  // other slot comes from the same template and must have received nothing.
  EXPECT_EQ(ProbeAt(s, "Garden/2")->hits, std::vector<int>{4});
  EXPECT_TRUE(ProbeAt(s, "Garden/1")->hits.empty());
}

TEST_F(SceneFileTest, InstantiateBuildsAWholeTemplateAndWakesItOnce) {
  // Loaded through the scene manager rather than Accept, so that the scene is the engine's active
  // one, which world.scene() returns below.
  world.engine().scenes.LoadFixture(R"({
    "templates": {
      "ball": {"name": "Top", "position": [2, 0], "components": [{"type": "SfProbe", "target": "./Glow", "mark": "Score"}],
               "children": [{"name": "Glow"}]}
    },
    "objects": [
      {"name": "Score", "components": [{"type": "SfMark", "id": 3}]},
      {"name": "Gun", "position": [10, 0], "components": [{"type": "SfProbe", "prefab": "ball"}]}
    ]
  })");
  Scene& s = world.scene();
  SfProbe* gun = ProbeAt(s, "Gun");
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(gun->prefab);
  // The probe's prefab field was filled from the template name "ball" by the loader, so game code
  // can make objects from it without knowing the name.
  GameObject* ball = s.Instantiate(gun->prefab, s.FindPath("Gun"));
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->parent(), s.FindPath("Gun"));
  EXPECT_EQ(ball->localPosition(), eng::Vec3(2, 0, 0));
  // A template's position is relative to the parent it is given: 10 from the gun plus 2 from the
  // ball gives 12 in the world.
  EXPECT_EQ(ball->position(), eng::Vec3(12, 0, 0));
  SfProbe* p = ball->GetComponent<SfProbe>();
  EXPECT_EQ(p->awakes, 1);
  // The references of a new instance are resolved before it wakes, just as in a scene load: Glow
  // inside the instance, Score in the scene that is already running.
  EXPECT_TRUE(p->targetSetAtAwake);
  EXPECT_TRUE(p->markSetAtAwake);
  EXPECT_EQ(p->target.get(), ball->Find("Glow"));
  EXPECT_EQ(p->mark->id, 3);

  GameObject* second = s.Instantiate(gun->prefab);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->parent(), nullptr);
  // The second ball must point to its own Glow, not to the first ball's.
  EXPECT_EQ(second->GetComponent<SfProbe>()->target.get(), second->Find("Glow"));
  // An instance without a parent becomes a root and goes behind the existing ones.
  EXPECT_EQ(s.roots().back().get(), second);
}

TEST_F(SceneFileTest, InstantiateThatCannotResolveLeavesNothingBehind) {
  world.engine().scenes.LoadFixture(R"({
    "templates": {"ball": {"components": [{"type": "SfProbe", "mark": "Score"}], "children": [{"name": "Glow"}]}},
    "objects": [{"name": "Score", "components": [{"type": "SfMark"}]}, {"name": "Gun"}]
  })");
  Scene& s = world.scene();
  // The object a template refers to goes: the next ball cannot be made.
  s.Destroy(s.FindPath("Score"));
  // The removal has to be carried through before the next Instantiate, or the path "Score" could
  // still find its object.
  s.FlushDestroyed();
  // The log is later compared as a whole, so lines from the setup must not be in it.
  world.log().ClearLines();
  int awakesBefore = SfProbe::totalAwakes;

  // The failure comes back as null and one logged line, not as an exception. The line names the
  // ball under Gun, the place it was meant for.
  EXPECT_EQ(s.Instantiate(s.TemplateNamed("ball"), s.FindPath("Gun")), nullptr);
  EXPECT_EQ(
      world.log().Lines(),
      std::vector<std::string>{"error: fixture: Gun/ball: SfProbe.mark: no object at 'Score'"});
  // Gun is the one root left, since Score was destroyed. A half-built ball would show here, or
  // among Gun's children below, or in the count of awakes.
  EXPECT_EQ(s.roots().size(), 1u);
  EXPECT_EQ(s.FindPath("Gun")->childCount(), 0u);
  EXPECT_EQ(SfProbe::totalAwakes, awakesBefore);
  world.Frame();  // the game goes on
}

TEST_F(SceneFileTest, BuildFromTemplateRefusesMalformedDataWithTheSameKindOfMessage) {
  Scene& s = world.scene();
  struct Case {
    const char* what;
    const char* data;
    const char* message;
  };
  // These go by the file name passed in and by the object's own name. Data without a name is
  // called "template object" instead.
  const Case cases[] = {
      {"a list of objects", R"({"name": "A", "repeat": [{}]})",
       "test.json: A: repeat: a template makes one object"},
      {"unknown type", R"({"name": "A", "components": [{"type": "Nope"}]})",
       "test.json: A: components[0]: unknown component type 'Nope'"},
      {"no template", R"({"template": "nope"})",
       "test.json: template object: template: no template 'nope'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Unlike Instantiate, this call reports a fault by throwing, with the message as the
      // exception's text. The line after it is reached only when bad data was accepted.
      eng::BuildFromTemplate(s, nlohmann::json::parse(c.data), nullptr, "test.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Checked after the three refusals, so an object left over from any of them would show.
  EXPECT_TRUE(s.roots().empty());
}

TEST_F(SceneFileTest, TheDocumentedExampleLoads) {
  // Built from the source directory set at compile time, so the test does not depend on where it
  // is run from. The example in the README is thereby kept loadable: editing it can break this
  // test.
  std::ifstream readme(std::string(EVC_SOURCE_DIR) + "/assets/scenes/README.md");
  std::stringstream text;
  text << readme.rdbuf();
  std::string doc = text.str();
  size_t start = doc.find("```json\n");
  // Also catches a README that could not be opened: the text is then empty and the fence is not
  // found.
  ASSERT_NE(start, std::string::npos);
  // Skips the opening fence, which is 8 characters long: three backticks, "json" and the line
  // break. The search for the closing fence starts after it, or it would find the opening one
  // again.
  start += 8;
  std::string example = doc.substr(start, doc.find("```", start) - start);
  Scene& s = Accept(example);
  EXPECT_EQ(s.name(), "Mutfak");
  std::vector<std::string> spots;
  for (auto& c : s.FindPath("Room")->children()) spots.push_back(c->name() + ":" + c->tag());
  EXPECT_EQ(spots, (std::vector<std::string>{"1:Dirty", "2:Dirty", "3:Dirty", "4:Dirty"}));
  EXPECT_EQ(s.FindPath("Room/4")->localScale(), eng::Vec3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(s.FindPath("Room/2")->GetComponent<eng::SpriteRenderer>()->sprite->path,
            "sprites/kitchen/spot_big.svg");
  EXPECT_EQ(s.FindPath("Canvas/Back")->GetComponent<eng::Button>()->onClick.at(0).target.get(),
            s.FindPath("Manager"));
}

}  // namespace
