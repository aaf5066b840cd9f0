// The loading screen: its bar, label and cursor over the two seconds, the load one frame
// after the bar is full, and a frozen game time.
#include "game/shell/loading_screen.h"

#include <gtest/gtest.h>

#include "tests/harness.h"

namespace {

using evc::LoadingScreen;

// Drives the loading screen through a small canvas whose numbers make the expected values easy to
// work out. The bar is 900 wide and centred, so the cursor runs from -450 to 450. The Loading
// object starts inactive, and Load has to switch it on before stepping moves the timer. The tests
// then read the fill, label and cursor back from the scene objects, and tell that the load has
// happened from the active scene's build index.
constexpr char kFixture[] = R"({
  "name": "LoadingFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "LoadingCanvas", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
      {"name": "Loading", "active": false, "components": [
        {"type": "RectTransform", "size": [1920, 1080]},
        {"type": "LoadingScreen", "filledImage": "LoadingCanvas/Loading/Bar/Fill",
         "text": "LoadingCanvas/Loading/Percent", "loadingCursor": "LoadingCanvas/Loading/Bar/Cursor"}],
       "children": [
        {"name": "Bar", "position": [0, -160], "children": [
          {"name": "Fill", "components": [{"type": "RectTransform", "size": [900, 46]},
                                          {"type": "Image", "fillMethod": 1, "fillAmount": 0}]},
          {"name": "Cursor", "position": [-450, 23], "components": [{"type": "RectTransform"}]}]},
        {"name": "Percent", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "%0"}]}]}]}
  ]
})";

// SetUp registers a scene under this index, and Loaded compares the active scene's build index
// with it.
constexpr int kTarget = 7;

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadFixture(kFixture));
    // Any real scene file will do as the scene to load.
    h.engine().scenes.Register(kTarget, "scenes/splash.json");
    // The object is still inactive here, so the lookup by path has to reach inactive objects too.
    loading = h.Path("LoadingCanvas/Loading")->GetComponent<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
  }
  float Fill() {
    return h.Path("LoadingCanvas/Loading/Bar/Fill")->GetComponent<eng::Image>()->fillAmount();
  }
  std::string Label() {
    return h.Path("LoadingCanvas/Loading/Percent")->GetComponent<eng::Text>()->text;
  }
  eng::Vec2 Cursor() { return h.Path("LoadingCanvas/Loading/Bar/Cursor")->localPosition().xy(); }
  bool Loaded() { return h.scene().buildIndex() == kTarget; }

  evc_test::Harness h;
  LoadingScreen* loading = nullptr;
};

TEST_F(LoadingScreenTest, LoadShowsTheScreenAboveEverything) {
  loading->Load(kTarget);
  EXPECT_TRUE(loading->gameObject().activeSelf());
  // No frame has run since Load, so these values are set by the call itself. The canvas sits on
  // the parent object and has order 3 in the fixture.
  EXPECT_EQ(eng::Canvas::Of(loading->gameObject())->sortingOrder, LoadingScreen::kSortingOrder);
  EXPECT_EQ(loading->sceneIndex, kTarget);
  EXPECT_TRUE(loading->load);
}

TEST_F(LoadingScreenTest, BarLabelAndCursorFollowTheTimer) {
  struct Case {
    int frames;  // of 0.25 s each, after Load
    float fill;
    const char* label;
    float cursorX;
  };
  loading->Load(kTarget);
  // Fill is the time over 2 s, and the cursor is at fill * 900 - 450. One frame gives 0.25 / 2 =
  // 0.125, so x is 112.5 - 450 = -337.5, and 12.5 percent is cut to "%12".
  const Case cases[] = {
      {1, 0.125f, "%12", -337.5f}, {2, 0.25f, "%25", -225}, {4, 0.5f, "%50", 0},
      {7, 0.875f, "%87", 337.5f},  {8, 1, "%100", 450},
  };
  int done = 0;
  for (const Case& c : cases) {
    // The cases share one running screen, so only the missing frames are stepped: from 4 to 7 that
    // is 3.
    h.Step(c.frames - done, 0.25f);
    done = c.frames;
    SCOPED_TRACE(c.frames);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
    EXPECT_EQ(Label(), c.label);
    EXPECT_FLOAT_EQ(Cursor().x, c.cursorX);
    EXPECT_FLOAT_EQ(Cursor().y, LoadingScreen::kCursorHeight);
    EXPECT_FALSE(Loaded());
  }
  h.Step(1, 0.25f);  // the frame after the bar is full
  EXPECT_TRUE(Loaded());
}

TEST_F(LoadingScreenTest, AStepPastTwoSecondsFillsTheBarAndLoadsOneFrameLater) {
  loading->Load(kTarget);
  // The scene is built ahead while the bar runs; here it has run all but the last step.
  for (int frames = 0; h.engine().scenes.preparing() && frames < 100; ++frames) h.Step(1, 0.001f);
  loading->timer = 1.99f;
  h.Step(1, 0.04f);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_EQ(Label(), "%100");
  EXPECT_NEAR(Cursor().x, 2.03f * 0.5f * 900 - 450, 1e-3);
  EXPECT_FALSE(Loaded());
  h.Step(1, 0.04f);
  EXPECT_TRUE(Loaded());
}

TEST_F(LoadingScreenTest, ABarThatEndsBeforeTheBuildStillLoadsInItsFrame) {
  // However slow the machine, the scene comes when the bar is full: what is not built ahead
  // by then is built in the load's frame.
  loading->Load(kTarget);
  loading->timer = 2;
  h.Step(1, 0.04f);
  h.Step(1, 0.04f);
  EXPECT_TRUE(Loaded());
  EXPECT_FALSE(h.engine().scenes.lastLoadBuiltAhead());
}

TEST_F(LoadingScreenTest, TheLabelNeverShowsAFraction) {
  loading->Load(kTarget);
  loading->timer = 1.99f;
  h.Step(1, 0.008f);  // timer 1.998: the bar at 0.999
  EXPECT_NEAR(Fill(), 0.999f, 1e-5);
  // 99.9 percent is cut, not rounded, so "%100" cannot appear before the bar is full.
  EXPECT_EQ(Label(), "%99");
}

TEST_F(LoadingScreenTest, FrozenGameTimeLeavesTheBarEmpty) {
  h.engine().time.timeScale = 0;
  loading->Load(kTarget);
  // 300 frames pass, yet the timer gains nothing at time scale 0. Showing the screen does not
  // depend on game time, as Load does that itself.
  h.Step(300);
  EXPECT_TRUE(loading->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_EQ(Label(), "%0");
  EXPECT_FALSE(Loaded());
}

TEST_F(LoadingScreenTest, HiddenAndIdleUntilAsked) {
  // Nobody calls Load here, so the timer must stay at 0 however many frames go by.
  h.Step(200);
  EXPECT_FALSE(loading->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(loading->timer, 0);
  EXPECT_FALSE(Loaded());
}

}  // namespace
