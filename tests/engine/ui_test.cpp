/*
 * Checks the mapping between canvas units and pixels, the limits on an image's fill, and how
 * buttons choose, hold and fire a press. The button tests load one menu, send pointer events into
 * engine frames and read back what the probe component noted. Reading the notes empties them, so
 * each expectation covers just the taps since the last one. The probe type has to be registered
 * before a scene that names it is loaded. The binding tests load small scenes of their own, to see
 * which click bindings are refused and how arguments are stored.
 */
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/registry.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::Button;
using eng::Vec2;
using evc_test::BareEngine;

/// Notes every call a button makes on it.
class UiProbe : public eng::Component {
 public:
  std::vector<std::string> calls;
  void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
  void Ping() { calls.push_back("Ping"); }
  // These strings are what a scene's "method" entries are matched against, so they must agree with
  // the menu below.
  static void Describe(eng::TypeInfo<UiProbe>& t) {
    t.Method("Hit", &UiProbe::Hit).Method("Ping", &UiProbe::Ping);
  }
};

void RegisterProbe() {
  // The static local makes repeat calls harmless: the type goes into the global registry once,
  // however many tests ask for it.
  static bool done = [] {
    eng::Registry::Global().Add<UiProbe>("UiProbe");
    return true;
  }();
  (void)done;
}

// The canvas origin is the screen's centre, and 1080 canvas units span its height. On 1280 x 720
// the scale is 2/3, so {300, -150} becomes {200, -100} from the centre at {640, 360}, which is
// pixel {840, 260}.
TEST(CanvasTest, CanvasUnitsScaleWithTheScreenHeight) {
  struct Case {
    Vec2 canvas, screenSize, pixels;
  };
  const Case cases[] = {
      {{0, 0}, {1920, 1080}, {960, 540}},       {{960, 540}, {1920, 1080}, {1920, 1080}},
      {{-960, -540}, {1280, 720}, {0, 0}},      {{300, -150}, {1280, 720}, {840, 260}},
      {{100, 100}, {3840, 2160}, {2120, 1280}},
  };
  for (const auto& c : cases) {
    Vec2 p = eng::CanvasToScreen(c.canvas, c.screenSize);
    EXPECT_NEAR(p.x, c.pixels.x, 1e-3) << c.canvas.x << "," << c.canvas.y;
    EXPECT_NEAR(p.y, c.pixels.y, 1e-3) << c.canvas.x << "," << c.canvas.y;
    // Goes back from the computed pixel, so the two conversions are shown to undo each other.
    Vec2 back = eng::ScreenToCanvas(p, c.screenSize);
    EXPECT_NEAR(back.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(back.y, c.canvas.y, 1e-3);
  }
}

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
  BareEngine world;
  auto* image = world.scene().CreateObject("Bar")->AddComponent<eng::Image>();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  struct Case {
    float in, out;
  };
  // Infinity is clamped to full like other values above 1. NaN compares false with both bounds, so
  // a clamp made of comparisons alone could let it through; it has to come out as 0.
  const Case cases[] = {{0.25f, 0.25f},    {0, 0},    {1, 1},
                        {-0.5f, 0},        {1.7f, 1}, {std::numeric_limits<float>::infinity(), 1},
                        {std::nanf(""), 0}};
  for (const auto& c : cases) {
    image->SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
  }
}

// Loading must apply the same limits as SetFillAmount: 1.7 in the file reads back as 1 and -2 as
// 0, while 0.5 is kept. The number given for the fill method must arrive as the matching enum
// value.
TEST(ImageTest, SceneFileFillGoesThroughTheSetter) {
  BareEngine world;
  ASSERT_TRUE(world.engine().scenes.LoadFixture(R"({"name": "bar", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Over", "components": [{"type": "Image", "fillMethod": 1, "fillAmount": 1.7}]},
      {"name": "Under", "components": [{"type": "Image", "fillAmount": -2}]},
      {"name": "Half", "components": [{"type": "Image", "fillAmount": 0.5}]}
    ]}]})"));
  auto fill = [&](const char* path) {
    return world.scene().FindPath(path)->GetComponent<eng::Image>()->fillAmount();
  };
  EXPECT_FLOAT_EQ(fill("Canvas/Over"), 1);
  EXPECT_FLOAT_EQ(fill("Canvas/Under"), 0);
  EXPECT_FLOAT_EQ(fill("Canvas/Half"), 0.5f);
  EXPECT_EQ(world.scene().FindPath("Canvas/Over")->GetComponent<eng::Image>()->fillMethod,
            eng::Image::Fill::Horizontal);
}

// Canvas units on a 1920 x 1080 screen: pixels = canvas + (960, 540).
// The popup canvas comes first in the tree but sorts above the menu.
constexpr const char* kMenu = R"({"name": "menu", "objects": [
  {"name": "Receiver", "components": [{"type": "UiProbe"}]},
  {"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
    {"name": "Close", "position": [0, 300], "components": [
      {"type": "RectTransform", "size": [300, 100]},
      {"type": "Button", "onClick": [{"target": "Receiver", "method": "Ping"}]}]}
  ]},
  {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
    {"name": "Top", "position": [0, 300], "components": [
      {"type": "RectTransform", "size": [300, 100]},
      {"type": "Button", "onClick": [{"target": "Receiver", "method": "Hit", "arg": 1}]}]},
    {"name": "Play", "position": [0, 0], "components": [
      {"type": "RectTransform", "size": [200, 100]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Receiver", "method": "Hit", "arg": 4},
                                     {"target": "Receiver", "method": "Ping", "arg": null}]}]},
    {"name": "Later", "position": [150, 0], "components": [
      {"type": "RectTransform", "size": [200, 100]},
      {"type": "Button", "onClick": [{"target": "Receiver", "method": "Hit", "arg": 5}]}]},
    {"name": "Behind", "position": [-500, 0], "components": [
      {"type": "RectTransform", "size": [200, 100]},
      {"type": "Button", "onClick": [{"target": "Receiver", "method": "Hit", "arg": 7}]}]},
    {"name": "Locked", "position": [-500, 0], "components": [
      {"type": "RectTransform", "size": [200, 100]},
      {"type": "Button", "interactable": false,
       "onClick": [{"target": "Receiver", "method": "Hit", "arg": 6}]}]},
    {"name": "Lost", "position": [500, 0], "components": [
      {"type": "RectTransform", "size": [200, 100]},
      {"type": "Button", "onClick": [{"target": null, "method": "Hit", "arg": 2}]}]},
    {"name": "Hidden", "active": false, "position": [0, -300], "components": [
      {"type": "RectTransform", "size": [200, 100]},
      {"type": "Button", "onClick": [{"target": "Receiver", "method": "Hit", "arg": 8}]}]},
    {"name": "Scaled", "position": [0, -400], "scale": 2, "components": [
      {"type": "RectTransform", "size": [100, 50]},
      {"type": "Button", "onClick": [{"target": "Receiver", "method": "Hit", "arg": 9}]}]}
  ]}]})";

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the menu's Receiver object carries a UiProbe. If the load then fails,
    // the fatal assertion keeps the test body from running with a null probe.
    RegisterProbe();
    ASSERT_TRUE(world.engine().scenes.LoadFixture(kMenu)) << Log();
    probe = world.scene().Find("Receiver")->GetComponent<UiProbe>();
  }
  std::string Log() {
    std::string all;
    for (auto& l : world.log().Lines()) all += l + "\n";
    return all;
  }
  // Takes a full path from the root, as in "Menu/Play". The path must exist, since the result is
  // used without a null check.
  Button* ButtonAt(const char* path) {
    return world.scene().FindPath(path)->GetComponent<Button>();
  }
  static Vec2 Screen(Vec2 canvas) { return {canvas.x + 960, canvas.y + 540}; }
  void Down(Vec2 canvas) {
    // The event is sent from the frame's input callback, so it belongs to that same frame and its
    // effect can be checked as soon as the call returns.
    world.Frame(1.0f / 60, [&](eng::Input& in) { in.PointerDown(Screen(canvas)); });
  }
  void Up(Vec2 canvas) {
    world.Frame(1.0f / 60, [&](eng::Input& in) { in.PointerUp(Screen(canvas)); });
  }
  // Press and release fall in two separate frames; the case of both in one frame has its own test.
  void Tap(Vec2 canvas) {
    Down(canvas);
    Up(canvas);
  }
  std::vector<std::string> Calls() {
    // Copies the notes and then clears them, so a second call without new clicks gives an empty
    // list.
    auto c = probe->calls;
    probe->calls.clear();
    return c;
  }

  BareEngine world;
  // Points into the scene held by `world`, so it is good only while that scene stays loaded.
  UiProbe* probe = nullptr;
};

TEST_F(ButtonTest, ClickOnReleaseOverTheSameButton) {
  // Play covers x from -100 to 100 and y from -50 to 50, but Later overlaps it from x = 50 on.
  // Points on the left side hit Play alone, and the release need not be at the spot of the press.
  Down({-50, 20});
  EXPECT_TRUE(ButtonAt("Menu/Play")->pressed());
  EXPECT_TRUE(Calls().empty());
  Up({-60, -30});
  EXPECT_FALSE(ButtonAt("Menu/Play")->pressed());
  // One click runs both bindings, in the order they are listed.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 4", "Ping"}));

  // Released elsewhere: no click.
  Down({-50, 0});
  // At y = 200 there is no button: Play ends at 50 and the buttons above start at 250.
  Up({-50, 200});
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(ButtonAt("Menu/Play")->pressed());

  // Pressed elsewhere and released over it: no click either.
  Down({-50, 200});
  Up({-50, 0});
  EXPECT_TRUE(Calls().empty());
}

// Within a canvas the later sibling is on top; between canvases the higher sorting order wins,
// whatever their place in the tree. The last tap is 90 across and 40 down from the centre of
// Scaled, outside its plain 100 x 50 size and inside only once the scale of 2 is applied.
TEST_F(ButtonTest, TopmostButtonTakesThePress) {
  Tap({75, 0});  // Play and Later overlap; Later comes later in the tree
  EXPECT_EQ(Calls(), std::vector<std::string>{"Hit 5"});
  Tap({0, 300});  // Close sorts above Top although its canvas comes first
  EXPECT_EQ(Calls(), std::vector<std::string>{"Ping"});
  Tap({90, -440});  // scaled twice: 200 x 100 units
  EXPECT_EQ(Calls(), std::vector<std::string>{"Hit 9"});
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresPresses) {
  // Locked lies exactly over Behind. It ignores the press but still takes it, so nothing beneath
  // it reacts.
  Down({-500, 0});
  EXPECT_FALSE(ButtonAt("Menu/Locked")->pressed());
  EXPECT_FALSE(ButtonAt("Menu/Behind")->pressed());  // covered by the locked one
  Up({-500, 0});
  EXPECT_TRUE(Calls().empty());

  // Locked between press and release: no click.
  Down({0, 0});
  // Shows that the flag counts at the release as well as at the press.
  ButtonAt("Menu/Play")->interactable = false;
  Up({0, 0});
  EXPECT_TRUE(Calls().empty());
  ButtonAt("Menu/Play")->interactable = true;
  // After unlocking, one full tap clicks once, so the earlier cancelled press has left nothing
  // behind.
  Tap({0, 0});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 4", "Ping"}));
}

TEST_F(ButtonTest, HiddenButtonsAndCanvasesTakeNoPress) {
  Tap({0, -300});
  EXPECT_TRUE(Calls().empty());
  // With the popup hidden, the same point reaches Top beneath it, so a hidden object must not
  // block a press. Disabling the Menu canvas then takes its buttons out as well.
  world.scene().FindPath("Popup")->SetActive(false);
  Tap({0, 300});
  EXPECT_EQ(Calls(), std::vector<std::string>{"Hit 1"});
  world.scene().FindPath("Menu")->GetComponent<eng::Canvas>()->SetEnabled(false);
  Tap({0, 300});
  EXPECT_TRUE(Calls().empty());

  // Hidden while held: the release clicks nothing.
  world.scene().FindPath("Menu")->GetComponent<eng::Canvas>()->SetEnabled(true);
  Down({0, 0});
  world.scene().FindPath("Menu/Play")->SetActive(false);
  Up({0, 0});
  EXPECT_TRUE(Calls().empty());
}

// A null target is accepted when the scene loads and reported at the click, with the button's path
// and the method in the message. A target name that matches no object is treated differently: the
// binding tests expect the load itself to fail.
TEST_F(ButtonTest, MissingTargetIsLogged) {
  Tap({500, 0});
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(
      world.engine().log.Contains("error: button 'Menu/Lost': the target of 'Hit' is missing"))
      << Log();
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicks) {
  // Both events reach the input before the frame is processed. Looking only at the pointer's state
  // at the end of the frame would show it up and miss the click.
  world.Frame(1.0f / 60, [&](eng::Input& in) {
    in.PointerDown(Screen({0, 0}));
    in.PointerUp(Screen({0, 0}));
  });
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 4", "Ping"}));
}

TEST(ButtonBindingTest, MalformedBindingsRefuseTheScene) {
  RegisterProbe();
  struct Case {
    const char* binding;
    const char* says;
  };
  // Beside missing or empty fields, the table holds a misspelt key, an array as argument, a plain
  // string in place of an object, and a target that is not in the scene.
  const Case cases[] = {
      {R"({"target": "Receiver"})", "\"method\""},
      {R"({"target": "Receiver", "method": ""})", "\"method\""},
      {R"({"method": "Hit"})", "\"target\""},
      {R"({"target": "Receiver", "method": "Hit", "args": 4})", "unknown binding key 'args'"},
      {R"({"target": "Receiver", "method": "Hit", "arg": [4]})", "onClick"},
      {R"("Receiver.Hit")", "onClick"},
      {R"({"target": "Nowhere", "method": "Hit"})", "Nowhere"},
  };
  for (const auto& c : cases) {
    // A fresh world for each case keeps the log free of messages from earlier ones, which could
    // otherwise satisfy the search below.
    BareEngine world;
    std::string scene = R"({"name": "b", "objects": [
      {"name": "Receiver", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "Button", "onClick": [)" +
                        std::string(c.binding) + "]}]}]}]}";
    EXPECT_FALSE(world.engine().scenes.LoadFixture(scene)) << c.binding;
    // The expected text and the button's path must stand in the same log line, so that the message
    // tells which button is at fault.
    bool found = false;
    for (auto& line : world.log().Lines())
      found = found || (line.find(c.says) != std::string::npos &&
                        line.find("Canvas/Go") != std::string::npos);
    EXPECT_TRUE(found) << c.binding;
  }
}

TEST(ButtonBindingTest, ArgumentsOfEveryKind) {
  RegisterProbe();
  BareEngine world;
  ASSERT_TRUE(world.engine().scenes.LoadFixture(R"({"name": "b", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "Button", "onClick": [
        {"target": "Canvas", "method": "A"}, {"target": "Canvas", "method": "B", "arg": -3},
        {"target": "Canvas", "method": "C", "arg": true}, {"target": "Canvas", "method": "D", "arg": 0.5},
        {"target": "Canvas/Go", "method": "E", "arg": "Pira"}]}]}]}]})"));
  const auto& on = world.scene().FindPath("Canvas/Go")->GetComponent<Button>()->onClick;
  // Fatal, because the lines below index five entries.
  ASSERT_EQ(on.size(), 5u);
  EXPECT_EQ(on[0].target.get(), world.scene().FindPath("Canvas"));
  EXPECT_EQ(on[0].method, "A");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(on[0].arg));
  // Comparing variants also compares the kind they hold, so this fails if -3 was stored as a
  // float. A binding without "arg" holds the empty alternative, checked just above.
  EXPECT_EQ(on[1].arg, eng::MethodArg(-3));
  EXPECT_EQ(on[2].arg, eng::MethodArg(true));
  EXPECT_EQ(on[3].arg, eng::MethodArg(0.5f));
  EXPECT_EQ(on[4].arg, eng::MethodArg(std::string("Pira")));
  // A target may be given by its path, here the button's own object.
  EXPECT_EQ(on[4].target.get(), world.scene().FindPath("Canvas/Go"));
}

}  // namespace
