// The kitchen's small behaviours on their own: the ingredient and the spoon of the
// draggable family (the timer a second glide keeps, the ingredient's spin away and its
// hint, the spoon's growth), the turning bowl, and the manager told about faulty recipe
// data in a small kitchen of its own.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics.h"
#include "engine/ui.h"
#include "game/cooking/bowl_object.h"
#include "game/cooking/cooking_manager.h"
#include "game/cooking/ingredient_object.h"
#include "game/cooking/spoon_object.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using eng::Vec3;

// Runs each kitchen behaviour in a fixture just big enough for it and checks it by counting fixed
// steps, so 50 steps make one second. The draggable, drop and bowl tests each build their own
// counter, call the component's methods directly and read the object's transform after stepping.
// The recipe tests load a second scene whose lists are wrong on purpose, then read the harness log
// and the manager's state. No scene is shared between tests, so their order does not matter.
constexpr float kStep = 0.02f;  // one physics step a frame

constexpr char kCounter[] = R"({
  "name": "CounterFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Hand", "active": false, "components": [{"type": "SpriteRenderer"}]},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "tutorialIndicator": "Hand",
      "tutorials": [
        {"Target": "Spoon", "Message": "Kaşığı al!", "LocalPath": "counter_0"},
        {"Target": "Spoon", "Message": "Aferin!", "LocalPath": "counter_1", "tutorialType": 3}]}]},
    {"name": "Egg", "position": [-2, 1], "scale": [2, 2, 1], "components": [
      {"type": "SpriteRenderer"}, {"type": "CircleCollider2D"},
      {"type": "IngredientObject", "tutorialManager": "Tutorial"}]},
    {"name": "Spoon", "position": [2, 1], "scale": [0.5, 1, 1], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}, {"type": "SpoonObject"}]},
    {"name": "Bowl", "rotation": 5, "components": [{"type": "SpriteRenderer"}, {"type": "BowlObject"}]}
  ]
})";

struct Counter {
  Counter() {
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(h.LoadFixture(kCounter));
    h.Step(1, kStep);
    egg = h.Find("Egg")->GetComponent<evc::IngredientObject>();
    spoon = h.Find("Spoon")->GetComponent<evc::SpoonObject>();
  }
  /// Takes `o`, has the finger carry it to `to` and lets it go.
  template <class D>
  void CarryAndLeave(D* o, Vec3 to) {
    // The step has to come between the move and the leave: the object reaches the finger during a
    // step, so without it the glide would start from wherever the object was before.
    o->Take();
    h.Move(h.WorldToScreen(to));
    h.Step(1, kStep);
    o->Leave();
  }
  // Owns the scene the two pointers below point into, so they are good only while this harness
  // keeps that scene.
  evc_test::Harness h;
  evc::IngredientObject* egg = nullptr;
  evc::SpoonObject* spoon = nullptr;
};

TEST(CookingObjectsTest, TakenTheyFollowTheFingerAndLeftTheyGlideHomeInOneSecond) {
  Counter c;
  // The casts give both entries one type, which the braced list needs; the checks then go through
  // the shared base only.
  for (evc::DraggableObject* o :
       {static_cast<evc::DraggableObject*>(c.egg), static_cast<evc::DraggableObject*>(c.spoon)}) {
    eng::GameObject& g = o->gameObject();
    // Read before the take, since the position changes as soon as the object follows the finger.
    const Vec3 home = g.position();
    o->Take();
    EXPECT_FALSE(g.GetComponent<eng::Collider2D>()->enabled()) << g.name();
    c.h.Move(c.h.WorldToScreen({0.5f, -3, 0}));
    c.h.Step(1, kStep);
    EXPECT_NEAR(g.position().x, 0.5f, 1e-3) << g.name();
    o->Leave();
    EXPECT_TRUE(g.GetComponent<eng::Collider2D>()->enabled()) << g.name();
    // 25 steps of 0.02 s are half the glide: the egg, going from x 0.5 to -2, should be near
    // -0.75, and the spoon, going to 2, near 1.25.
    c.h.Step(25, kStep);
    const Vec3 half = eng::Lerp(Vec3{0.5f, -3, 0}, home, 0.5f);
    EXPECT_NEAR(g.position().x, half.x, 0.02f) << g.name();
    c.h.Step(25, kStep);
    // An exact comparison, unlike the halfway one: the glide must end on the home position itself,
    // not merely close to it.
    EXPECT_EQ(g.position(), home) << g.name();
  }
}

TEST(CookingObjectsTest, ALeaveDoesNotRestartTheTimerSoASecondGlideArrivesSooner) {
  Counter c;
  const Vec3 home = c.egg->gameObject().position();
  c.CarryAndLeave(c.egg, {3, -3, 0});
  c.h.Step(20, kStep);  // 0.4 s into the glide
  c.CarryAndLeave(c.egg, {3, -3, 0});
  // If leaving set the timer back to zero, the egg would be only about 0.6 of the way home here.
  c.h.Step(30, kStep);  // 0.4 + 0.6 s: home, though it left only 0.6 s ago
  EXPECT_EQ(c.egg->gameObject().position(), home);
  EXPECT_FALSE(c.egg->left);
}

TEST(CookingObjectsTest, ADroppedIngredientSpinsAwayInOneSecondAndAsksForTheHint) {
  Counter c;
  // Fetched from the tutorial's own object, so it can still be read after the egg is gone.
  auto& hints = *c.h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
  c.egg->Take();
  c.egg->Drop();
  c.h.Step(25, kStep);
  eng::GameObject* egg = c.h.Find("Egg");
  ASSERT_NE(egg, nullptr);
  EXPECT_NEAR(egg->localScale().x, 1.0f, 0.05f);  // halfway from 2 to 0
  EXPECT_NE(egg->localEulerAngles().z, 0);
  EXPECT_FALSE(egg->GetComponent<eng::Collider2D>()->enabled());
  // 51 steps in all, one more than the second needs. The egg can then no longer be found, so
  // neither pointer to it is used below.
  c.h.Step(26, kStep);
  EXPECT_EQ(c.h.Find("Egg"), nullptr);
  EXPECT_EQ(hints.currentTutorial, evc::IngredientObject::kDroppedHint);
}

TEST(CookingObjectsTest, ADroppedSpoonGrowsToItsSizeAndStaysAndADropAgainStartsSmall) {
  Counter c;
  eng::GameObject& spoon = c.spoon->gameObject();
  // The size before any drop. Both rounds measure from it, so the second fails if growth starts
  // from the size the first drop left.
  const Vec3 first = spoon.localScale();
  for (int drop = 0; drop < 2; ++drop) {
    SCOPED_TRACE(drop);
    const Vec3 at = spoon.position();
    c.spoon->Drop();
    c.h.Step(1, kStep);
    // One step is 0.02 of the one-second growth, so x should have gone 2% of the way from 0.5 to
    // the dropped size.
    EXPECT_NEAR(spoon.localScale().x, eng::Lerp(first, evc::SpoonObject::kDroppedSize, kStep).x,
                1e-3);
    c.h.Step(50, kStep);
    EXPECT_EQ(spoon.localScale(), evc::SpoonObject::kDroppedSize);
    EXPECT_EQ(spoon.position(), at);
    // Unlike the ingredient, the spoon does not spin when dropped.
    EXPECT_EQ(spoon.localEulerAngles().z, 0);
    EXPECT_FALSE(c.spoon->dropped);
  }
  EXPECT_NE(c.h.Find("Spoon"), nullptr);
}

TEST(CookingObjectsTest, TheBowlTurnsTenDegreesASecondWhileMixingOnly) {
  Counter c;
  eng::GameObject& bowl = *c.h.Find("Bowl");
  auto* b = bowl.GetComponent<evc::BowlObject>();
  c.h.Step(50, kStep);
  EXPECT_EQ(bowl.localEulerAngles().z, 5);
  b->StartMixing();
  // 100 steps are 2 s, so 20 degrees on top of the 5 it started with.
  c.h.Step(100, kStep);
  EXPECT_NEAR(bowl.localEulerAngles().z, 25, 1e-3);
  b->StopMixing();
  c.h.Step(50, kStep);
  EXPECT_NEAR(bowl.localEulerAngles().z, 25, 1e-3);
}

// A small kitchen with two lines on its list, two slots and faulty recipes.
constexpr char kSmallKitchen[] = R"({
  "name": "SmallKitchen",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 10}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Line0", "components": [{"type": "Text"}], "children": [{"name": "Tick"}]},
      {"name": "Line1", "components": [{"type": "Text"}], "children": [{"name": "Tick"}]}]},
    {"name": "Ingredients", "template": "twenty"},
    {"name": "Slot0", "position": [-4, 0]}, {"name": "Slot1", "position": [4, 0]},
    {"name": "Manager", "components": [{"type": "CookingManager",
      "ingredientTexts": ["Canvas/Line0", "Canvas/Line1"],
      "ingredientsGameObjects": "Ingredients", "ingredientsPositions": ["Slot0", "Slot1"],
      "recepis": [{"ingredientsList": [110, 111, 112]}, {"ingredientsList": [110, 300]}]}]}
  ],
  "templates": {"twenty": {"children": [
    {"name": "i", "active": false, "repeat": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                             {}, {}, {}, {}, {}, {}, {}, {}]}]}}
})";

TEST(CookingFaultsTest, FaultyRecipesAreToldWithTheDishAndTheIdAndNothingIsWrittenPastAList) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(kSmallKitchen));
  h.Step();
  std::string log;
  // Joined into one text so that each message can be looked for whatever its line or order, and
  // printed whole on failure.
  for (const std::string& line : h.log().Lines()) log += line + "\n";
  EXPECT_NE(log.find("dish 0 'Waffle' has 3 ingredients for 2 lines"), std::string::npos) << log;
  EXPECT_NE(log.find("dish 0 'Waffle' has 3 ingredients for 2 slots"), std::string::npos) << log;
  EXPECT_NE(log.find("dish 1 'ElmaliKek' has ingredient id 300"), std::string::npos) << log;
  EXPECT_NE(log.find("the scene has 2 recipes for 8 dishes"), std::string::npos) << log;

  auto* m = h.Find("Manager")->GetComponent<evc::CookingManager>();
  // Drops the messages from loading, so the count below sees only what cooking dish 0 logs.
  h.log().ClearLines();
  m->CookFood(0);
  EXPECT_EQ(m->ingredientTexts[0]->text, "SÜT");
  EXPECT_EQ(m->ingredientTexts[1]->text, "YUMURTA");
  EXPECT_NE(h.log().Lines().size(), 0u);  // the third has no slot: said, not placed
  // The id out of range is an empty line and never laid out; a dish past the list is refused.
  m->CookFood(1);
  EXPECT_EQ(m->ingredientTexts[1]->text, "");
  // The scene has two recipes, so 5 is past the end; the refusal must leave dish 1 current, as
  // must the negative index.
  m->CookFood(5);
  EXPECT_EQ(m->currentRecepi, 1);
  m->CookFood(-1);
  EXPECT_EQ(m->currentRecepi, 1);
  // Nothing is expected afterwards: the frames just have to run with the faulty dish still chosen.
  h.Step(5);
}

TEST(CookingFaultsTest, AnEggDishThatIsNotOneIngredientThenTwoEndingInSucukIsTold) {
  // The pan always waits for the sausage after the second ingredient: any other list
  // could never be finished, and the child would only hear the wrong sound.
  const struct {
    const char* list;
    // The message expected in the log, or null when the list is right and nothing about the egg
    // dish may be logged.
    const char* told;
  } cases[] = {
      {"[111, 115]", "dish 6 'Yumurta' has 2 ingredients: the egg dish takes three"},
      {"[111, 115, 120]",
       "dish 6 'Yumurta' has ingredient id 120 third: the egg dish always "
       "takes SUCUK (125) there"},
      {"[111, 115, 125]", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    std::string scene = kSmallKitchen;
    // Must match the fixture's text exactly, closing brackets included; otherwise find gives npos
    // and replace throws.
    const std::string recipes = R"({"ingredientsList": [110, 300]}]})";
    std::string eight = R"({"ingredientsList": [110, 300]})";
    // Dishes 2 to 7 join the two already there, making the full eight; only dish 6 gets the list
    // under test.
    for (int dish = 2; dish < 8; ++dish)
      eight += std::string(R"(, {"ingredientsList": )") + (dish == 6 ? c.list : "[110]") + "}";
    scene.replace(scene.find(recipes), recipes.size(), eight + "]}");
    evc_test::Harness h;
    ASSERT_TRUE(h.LoadFixture(scene));
    h.Step();
    // Two flags, because the other recipes' faults are logged too: one wants the exact message,
    // the other catches any complaint about the egg dish, which the correct list must not cause.
    bool told = false, eggFault = false;
    for (const std::string& line : h.log().Lines()) {
      if (c.told && line.find(c.told) != std::string::npos) told = true;
      if (line.find("the egg dish") != std::string::npos) eggFault = true;
    }
    EXPECT_EQ(told, c.told != nullptr);
    EXPECT_EQ(eggFault, c.told != nullptr);
  }
}

}  // namespace
