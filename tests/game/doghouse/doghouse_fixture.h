// A small dog-house scene for the tests: eight one-unit parts in a row along the bottom,
// their eight blueprint pieces in a row along the top (each with a place marker "Mark" a
// quarter unit above its middle), and the painting things: a palette, three pots and a
// brush. 100 pixels to a world unit. Options give the variants the tests need.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "game/doghouse/brush_object.h"
#include "game/doghouse/color_object.h"
#include "game/doghouse/construction_item.h"
#include "game/doghouse/dog_house_manager.h"
#include "game/doghouse/palette_object.h"
#include "tests/harness.h"

namespace doghouse_test {

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using nlohmann::json;

struct FixtureOptions {
  /// The paints wait out of sight (as in the game) or are at hand from the start.
  bool paintsAway = true;
  /// Piece "P1" takes its part through a ToolFlag; "P3"'s flag says its place is taken.
  bool flagOnP1 = true;
  bool takenFlagOnP3 = false;
  /// Part "P7" has no target, part "P8" no blueprint piece (the list of pieces ends
  /// before it).
  bool brokenParts = false;
  /// How many parts lie about, each with its piece (the house takes eight).
  int partCount = 8;
  /// The colour codes of the three pots.
  int potCodes[3] = {1, 2, 3};
};

constexpr float kPartsY = -4.6f, kPlanY = 3.5f;
inline float Column(int i) { return -7.5f + 2.0f * i; }
/// Where the fixture's paints come from, and where the manager brings them.
constexpr Vec3 kPaintsAway{14, -2.5f, 0};
/// The start colour of every part and the brush's, white.
constexpr Color kWood{0.8f, 0.6f, 0.4f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr char kSnap[] = "sounds/doghouse/snap.wav";
constexpr char kOops[] = "sounds/common/oops.wav";

inline std::string PartName(int i) { return "P" + std::to_string(i + 1); }

inline json Box(float w, float h) { return {{"type", "BoxCollider2D"}, {"size", {w, h}}}; }
inline json Sprite(const std::string& path, Color c = kWhite, int order = 0) {
  return {{"type", "SpriteRenderer"},
          {"sprite", path},
          {"sortingOrder", order},
          {"color", {c.r, c.g, c.b, c.a}}};
}

inline std::string Fixture(const FixtureOptions& o = {}) {
  json parts = json::array(), plan = json::array(), partRefs = json::array(),
       pieceRefs = json::array();
  for (int i = 0; i < o.partCount; ++i) {
    const std::string n = PartName(i);
    json target = {{"type", "toolTargetScript"}, {"targetRotation", {0, 0, i == 1 ? 30 : 0}}};
    if (!(o.brokenParts && i >= 6)) target["targetPosition"] = "Plan/" + n + "/Mark";
    if (o.brokenParts && i == 7) target["targetPosition"] = "Plan";
    parts.push_back({{"name", n},
                     {"position", {Column(i), kPartsY}},
                     {"components",
                      {Sprite("sprites/doghouse/part_wall.svg", kWood),
                       Box(1, 1),
                       {{"type", "ConstructionItem"}},
                       target}}});
    partRefs.push_back("Parts/" + n);
    if (o.brokenParts && i == 7) continue;
    json piece = {
        {"name", n},
        {"tag", "blueprint"},
        {"position", {Column(i), kPlanY}},
        {"components", {Sprite("sprites/doghouse/plan_wall.svg", kWhite, -40), Box(1, 1)}},
        {"children", {{{"name", "Mark"}, {"position", {0, 0.25}}}}}};
    if (i == 0 && o.flagOnP1) piece["components"].push_back({{"type", "ToolFlag"}});
    if (i == 2 && o.takenFlagOnP3)
      piece["components"].push_back({{"type", "ToolFlag"}, {"avalaible", false}});
    plan.push_back(piece);
    pieceRefs.push_back("Plan/" + n);
  }
  json pots = json::array();
  const char* potNames[] = {"Red", "Yellow", "Blue"};
  for (int i = 0; i < 3; ++i) {
    pots.push_back({{"name", potNames[i]},
                    {"position", {-3 + 3 * i, 3.5}},
                    {"components",
                     {Sprite("sprites/doghouse/pot_kirmiziboya.svg"),
                      Box(1, 1),
                      {{"type", "ColorObject"}, {"color", o.potCodes[i]}},
                      {{"type", "toolTargetScript"}, {"targetPosition", "Paints/Palette/Pour"}}}}});
  }
  const Vec3 paints = o.paintsAway ? kPaintsAway : evc::DogHouseManager::kEquipmentPlace;
  json paintsObject = {{"name", "Paints"},
                       {"position", {paints.x, paints.y}},
                       {"children", json::array({{{"name", "Palette"},
                                                  {"components",
                                                   {Sprite("sprites/doghouse/palette_paint.svg"),
                                                    Box(3, 2),
                                                    {{"type", "PaletteObject"}}}},
                                                  {"children", {{{"name", "Pour"}}}}}})}};
  for (auto& p : pots) paintsObject["children"].push_back(p);
  paintsObject["children"].push_back(
      {{"name", "Brush"},
       {"position", {5, 0}},
       {"components",
        {Sprite("sprites/doghouse/brush_tip.svg"), Box(1, 1), {{"type", "BrushObject"}}}}});

  json scene = {
      {"name", "DogHouseFixture"},
      {"objects",
       {{{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -10}},
         {"components", {{{"type", "Camera"}, {"orthographicSize", 5.4}}}}},
        {{"name", "Parts"}, {"children", parts}},
        {{"name", "Plan"}, {"children", plan}},
        paintsObject,
        {{"name", "Hand"}, {"active", false}},
        {{"name", "Tutorial"},
         {"components",
          {{{"type", "TutorialManager"},
            {"tutorialIndicator", "Hand"},
            {"tutorials",
             {{{"Target", "Parts/P1"},
               {"DragTarget", "Plan/P1"},
               {"Message", "build"},
               {"LocalPath", "DH0"},
               {"tutorialType", 1}},
              {{"Target", "Paints/Red"},
               {"DragTarget", "Paints/Palette"},
               {"Message", "paint"},
               {"LocalPath", "DH1"},
               {"tutorialType", 1}}}}}}}},
        {{"name", "Canvas"},
         {"components", {{{"type", "Canvas"}, {"sortingOrder", 10}}}},
         {"children",
          {{{"name", "Back"},
            {"position", {-820, 420}},
            {"components",
             {{{"type", "RectTransform"}, {"size", {150, 150}}},
              {{"type", "Button"},
               {"onClick", {{{"target", "Manager"}, {"method", "BackToMenu"}}}}}}}},
           {{"name", "Painting"},
            {"active", false},
            {"children",
             {{{"name", "Clean"},
               {"position", {-100, 100}},
               {"components",
                {{{"type", "RectTransform"}, {"size", {120, 120}}},
                 {{"type", "Button"},
                  {"onClick", {{{"target", "Paints/Palette"}, {"method", "ResetColor"}}}}}}}}}}}}}},
        {{"name", "LoadingCanvas"},
         {"components", {{{"type", "Canvas"}, {"sortingOrder", 50}}}},
         {"children",
          {{{"name", "Loading"},
            {"active", false},
            {"components", {{{"type", "LoadingScreen"}}}}}}}},
        {{"name", "SoundRoot"},
         {"children",
          {{{"name", "SFX"},
            {"components",
             {{{"type", "AudioSource"}},
              {{"type", "SoundManager"},
               {"sounds", {"sounds/common/pick.wav", kSnap, kOops}}}}}}}}},
        {{"name", "Manager"},
         {"components",
          {{{"type", "DogHouseManager"},
            {"loadingCanvas", "LoadingCanvas/Loading"},
            {"restartbutton", "Canvas/Painting"},
            {"tutorialManager", "Tutorial"},
            {"parts", partRefs},
            {"bluePrints", pieceRefs},
            {"colorPalet", "Paints/Palette"},
            {"colorEqu", "Paints"},
            {"soundManager", "SoundRoot/SFX"}}}}}}}};
  return scene.dump();
}

/// The fixture driven as a child would, with what the tests look at.
class DogHouseTestBase : public ::testing::Test {
 protected:
  void Load(const FixtureOptions& o = {}) {
    for (const char* key : {"DH0", "DH1"}) h.prefs().DeleteKey(key);
    ASSERT_TRUE(h.LoadFixture(Fixture(o)));
    manager = h.Find("Manager")->GetComponent<evc::DogHouseManager>();
    ASSERT_NE(manager, nullptr);
    h.Step();
  }

  eng::GameObject& Part(int i) { return *h.Path("Parts/" + PartName(i)); }
  eng::GameObject& Piece(int i) { return *h.Path("Plan/" + PartName(i)); }
  Vec3 Mark(int i) { return h.Path("Plan/" + PartName(i) + "/Mark")->position(); }
  eng::GameObject& Paints() { return *h.Find("Paints"); }
  evc::PaletteObject& Palette() { return *h.Find("Palette")->GetComponent<evc::PaletteObject>(); }
  evc::BrushObject& Brush() { return *h.Find("Brush")->GetComponent<evc::BrushObject>(); }
  evc::ConstructionItem& Item(int i) { return *Part(i).GetComponent<evc::ConstructionItem>(); }
  Color Shown(const eng::GameObject& o) { return o.GetComponent<eng::SpriteRenderer>()->color; }
  int Order(const eng::GameObject& o) {
    return o.GetComponent<eng::SpriteRenderer>()->sortingOrder;
  }
  bool BoxOn(const eng::GameObject& o) { return o.GetComponent<eng::BoxCollider2D>()->enabled(); }

  Vec2 Screen(Vec3 world) { return h.WorldToScreen(world); }
  Vec2 Screen(const eng::GameObject& o) { return h.ScreenOf(o); }

  /// Presses on `from`, carries it to `to` and lets go there.
  void Drag(Vec2 from, Vec2 to) {
    h.Down(from);
    h.Step();
    h.Move(to);
    h.Step();
    h.Up(to);
    h.Step();
  }
  /// Drags part i onto its own place marker.
  void Place(int i) { Drag(Screen(Part(i)), Screen(Mark(i))); }
  /// Builds the whole house, one part a frame-triple, and waits until the paints are in.
  void BuildHouse() {
    for (int i = 0; i < 8; ++i) Place(i);
    h.StepSeconds(4 + 1.5f);
  }
  /// Pours `pot` on the palette and waits until the pot is home and the palette settled.
  void Pour(const std::string& pot) {
    Drag(Screen(*h.Find(pot)), Screen(*h.Find("Pour")));
    h.StepSeconds(1.1f);
  }

  const std::vector<std::string>& Played() {
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }
  long Count(const std::string& line) {
    return std::count(h.log().Lines().begin(), h.log().Lines().end(), line);
  }

  evc_test::Harness h;
  evc::DogHouseManager* manager = nullptr;
};

inline void ExpectColor(Color actual, Color expected, const std::string& what = "") {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

}  // namespace doghouse_test
