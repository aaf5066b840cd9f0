// The chore skeleton on a small room: a manager built on it the way every chore game is,
// driven through the pointer as a child would: press, carry, let go, the glide home and
// its callback, presses ignored while returning, the shake of the expected tool, the
// congratulation and the ways out.
#include "game/chore/chore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "tests/harness.h"

namespace {

using eng::Vec3;

// The smallest chore game: take the sponge, put it in the bucket. Anything else
// touched shakes the sponge.
class FixtureChoreManager : public eng::Component {
 public:
  // The Ref fields are filled from the Manager's entry in kRoom, by object name or path.
  eng::Ref<eng::GameObject> expected;
  eng::Ref<eng::GameObject> target;
  eng::Ref<evc::LoadingScreen> loadingCanvas;
  eng::Ref<eng::GameObject> tebrikler;
  eng::Ref<eng::Canvas> maincanvas;

  // Null until the first pick-up. It stays set after the release because the callback at the end
  // of the glide still needs it.
  eng::GameObject* currentObject = nullptr;
  // This and objectOnReset are never true together: a press needs both false, and a release clears
  // this one before it sets the other. Both false means a press may pick up.
  bool objectOnMove = false;
  bool objectOnReset = false;
  // The full home position, z included, since carrying flattens the object to z = 0.
  Vec3 objectStartPos;
  // Counts the ends of glides, so a test can tell one callback from none or two.
  int arrivals = 0;

  static constexpr int kNextScene = 7;
  static constexpr int kLastGame = 4;

  // The field names must match the keys in kRoom. The methods are reached by these strings, by the
  // glide's callback and by SendMessage, so renaming one here breaks the call without a compile
  // error.
  static void Describe(eng::TypeInfo<FixtureChoreManager>& t) {
    t.Field("expected", &FixtureChoreManager::expected)
        .Field("target", &FixtureChoreManager::target)
        .Field("loadingCanvas", &FixtureChoreManager::loadingCanvas)
        .Field("tebrikler", &FixtureChoreManager::tebrikler)
        .Field("maincanvas", &FixtureChoreManager::maincanvas)
        .Method("ActivateColliderOfCurrentObject",
                &FixtureChoreManager::ActivateColliderOfCurrentObject)
        .Method("BackToMenu", &FixtureChoreManager::BackToMenu);
  }

  // Press, carry and release are handled in that order within one frame, so a tool picked up is
  // already under the pointer in the same frame, and a release starts the glide from where the
  // pointer let go.
  void Update() override {
    const eng::Input& input = engine().input;
    if (input.PointerPressed() && !objectOnMove && !objectOnReset) {
      eng::GameObject* hit = evc::chore::ObjectUnderPointer(scene());
      // The test for null comes first: with no expected tool set, a press on empty ground would
      // otherwise match null with null and dereference it.
      if (hit && hit == expected.get()) {
        currentObject = hit;
        // PickUp hands back where the object stood before it was lifted; this must be kept now, as
        // the carry below overwrites the position.
        objectStartPos = evc::chore::PickUp(*hit);
        objectOnMove = true;
      } else if (hit) {
        evc::chore::ShakeExpectedTool(expected.get());
      }
    }
    if (objectOnMove) evc::chore::CarryToPointer(*currentObject);
    if (input.PointerReleased() && objectOnMove) {
      objectOnMove = false;
      // The carried tool's collider is off, so the pick finds the bucket beneath it and not the
      // tool itself.
      if (evc::chore::ObjectUnderPointer(scene()) == target.get()) {
        // 10000 is the sorting order given to the main canvas and 2 the seconds the panel stays
        // up.
        evc::chore::Congratulate(*this, {tebrikler.get(), maincanvas.get(), 10000, 2,
                                         loadingCanvas.get(), kNextScene, kLastGame});
        // Leaves before the return home is started: a tool put in its place does not glide back.
        return;
      }
      objectOnReset = true;
      // The turn takes 4 s whatever the distance, while the glide's time depends on how far home
      // is, so the two usually end at different moments.
      evc::chore::TurnUpright(*currentObject, 4);
      evc::chore::GlideHomeAtSpeed(*this, *currentObject, objectStartPos, 10);
    }
  }

  // Runs when the glide ends and undoes the pick-up. currentObject is still the tool that was let
  // go, because presses are refused until objectOnReset is cleared here.
  void ActivateColliderOfCurrentObject() {
    evc::chore::SetSortingOrder(*currentObject, evc::chore::kRestingSortingOrder);
    objectOnReset = false;
    evc::chore::SetBoxCollider(*currentObject, true);
    ++arrivals;
  }

  // The 1 is the value written as the last game before the menu is loaded.
  void BackToMenu() { evc::chore::BackToMenu(engine(), loadingCanvas.get(), 1); }
  // The argument is ignored, so the reset runs whichever value is passed.
  void OnApplicationPause(bool) override { evc::PauseReset(engine()); }
};

// The sponge starts at z = 3 and turned by 30 degrees, so the tests can see both its depth and its
// rotation change. The panel and the loading object start inactive.
constexpr char kRoom[] = R"({
  "name": "ChoreFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Sponge", "position": [-4, 0, 3], "rotation": 30, "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
    {"name": "Bottle", "position": [4, 2], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
    {"name": "Bucket", "position": [0, -3], "components": [{"type": "BoxCollider2D"}]},
    {"name": "Manager", "components": [{"type": "FixtureChoreManager", "expected": "Sponge",
      "target": "Bucket", "loadingCanvas": "LoadingCanvas/Loading",
      "tebrikler": "Canvas/Tebrikler", "maincanvas": "Canvas"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 5}],
     "children": [{"name": "Tebrikler", "active": false}]},
    {"name": "LoadingCanvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Loading", "active": false, "components": [{"type": "LoadingScreen"}]}]}
  ]
})";

// The frame counts in the tests rest on this value: 100 frames are 2 s.
constexpr float kFrame = 0.02f;  // one physics step per frame

class ChoreSkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A static initialised by a lambda runs once per process, though SetUp runs before each test.
    // The type must be registered before LoadFixture, because kRoom names it.
    static bool registered = [] {
      eng::Registry::Global().Add<FixtureChoreManager>("FixtureChoreManager");
      return true;
    }();
    (void)registered;
    ASSERT_TRUE(h.LoadFixture(kRoom));
    // Both indexes lead to the same scene file, so the tests tell the destinations apart by build
    // index, not by content.
    h.engine().scenes.Register(FixtureChoreManager::kNextScene, "scenes/splash.json");
    h.engine().scenes.Register(evc::scenes::kMainMenu, "scenes/splash.json");
    manager = h.Find("Manager")->GetComponent<FixtureChoreManager>();
    sponge = h.Find("Sponge");
    Step();
  }
  void Step(int n = 1) { h.Step(n, kFrame); }
  // The camera is orthographic and looks straight along z, so a point given without z still lands
  // on the sponge at z = 3.
  eng::Vec2 At(Vec3 world) { return h.WorldToScreen(world); }
  // Press on `from`, drag to `to` and let go there.
  void Carry(Vec3 from, Vec3 to) {
    // Each pointer event gets a frame of its own, so Update sees the press, the move and the
    // release one after another.
    h.Down(At(from));
    Step();
    h.Move(At(to));
    Step();
    h.Up(At(to));
    Step();
  }
  // Only for objects with a SpriteRenderer; the Bucket has none.
  int Order(eng::GameObject& o) { return o.GetComponent<eng::SpriteRenderer>()->sortingOrder; }
  bool ColliderOn(eng::GameObject& o) { return o.GetComponent<eng::BoxCollider2D>()->enabled(); }

  evc_test::Harness h;
  FixtureChoreManager* manager = nullptr;
  eng::GameObject* sponge = nullptr;
};

TEST_F(ChoreSkeletonTest, APressOnTheExpectedToolCarriesItAtZeroAboveEverything) {
  h.Down(At({-4, 0}));
  Step();
  EXPECT_TRUE(manager->objectOnMove);
  // Home keeps z = 3 although the sponge itself is by now carried at 0.
  EXPECT_EQ(manager->objectStartPos, (Vec3{-4, 0, 3}));
  EXPECT_FALSE(ColliderOn(*sponge));
  EXPECT_EQ(Order(*sponge), evc::chore::kCarriedSortingOrder);

  h.Move(At({1.5f, 2}));
  Step();
  Vec3 p = sponge->position();
  EXPECT_NEAR(p.x, 1.5f, 1e-3);
  EXPECT_NEAR(p.y, 2, 1e-3);
  EXPECT_EQ(p.z, 0) << "carried objects are drawn in the z = 0 plane";
}

TEST_F(ChoreSkeletonTest, LettingGoGlidesHomeAtTenUnitsASecondAndCallsBackByName) {
  // Let go at (1, 0, 0), home is (-4, 0, 3): sqrt(34) units, 0.58 s at 10 units/s, though
  // 2 s are passed too. The frame of the release already moves it.
  Carry({-4, 0}, {1, 0});
  ASSERT_TRUE(manager->objectOnReset);
  EXPECT_FALSE(manager->objectOnMove);
  const float seconds = std::sqrt(34.0f) / 10;
  // With the frame of the release this makes 15 frames, 0.30 s of about 0.583 s. So done is about
  // 0.51, x about -1.57 and z about 1.54.
  Step(14);
  const float done = 15 * kFrame / seconds;
  EXPECT_NEAR(sponge->position().x, 1 - 5 * done, 1e-3) << "a linear glide at constant speed";
  EXPECT_NEAR(sponge->position().z, 3 * done, 1e-3);
  Step(13);  // 28 frames: 0.56 s
  EXPECT_EQ(manager->arrivals, 0);
  // Frame 30 is at 0.60 s, past the 0.583 s the glide needs.
  Step(2);
  EXPECT_EQ(manager->arrivals, 1);
  EXPECT_EQ(sponge->position(), (Vec3{-4, 0, 3})) << "home z comes back";
  EXPECT_FALSE(manager->objectOnReset);
  EXPECT_TRUE(ColliderOn(*sponge));
  EXPECT_EQ(Order(*sponge), evc::chore::kRestingSortingOrder);
  // The rotation home runs on for 4 s; the callback ran once only.
  Step(200);
  EXPECT_EQ(manager->arrivals, 1);
  EXPECT_NEAR(sponge->eulerAngles().z, 0, 1e-3);
}

TEST_F(ChoreSkeletonTest, PressesWhileTheToolGlidesHomeAreIgnored) {
  Carry({-4, 0}, {5, -2});  // about 9.2 units: close to a second home
  ASSERT_TRUE(manager->objectOnReset);
  // Where the sponge is now, and on a wrong object: neither picks nor shakes.
  for (Vec3 where : {sponge->position(), Vec3{4, 2}}) {
    h.Down(At(where));
    Step();
    h.Up(At(where));
    Step();
  }
  EXPECT_FALSE(manager->objectOnMove);
  // A shake set off by the press on the Bottle would show up as a third tween.
  EXPECT_EQ(h.scene().tweens().Count(), 2u) << "only the glide and the turn home";
  // Counting the release and the four frames of the loop, 65 frames or 1.3 s have gone by. The
  // glide is over but the 4 s turn is not, so the next press also shows that a tool still turning
  // can be picked up.
  Step(60);
  ASSERT_EQ(manager->arrivals, 1);
  // Home again: the next press picks it up.
  h.Down(At({-4, 0}));
  Step();
  EXPECT_TRUE(manager->objectOnMove);
}

TEST_F(ChoreSkeletonTest, AWrongObjectShakesTheExpectedToolWhichComesToRest) {
  const Vec3 rest = sponge->localEulerAngles();
  h.Tap(At({4, 2}));
  EXPECT_FALSE(manager->objectOnMove);
  float widest = 0;
  // 45 frames are 0.9 s, inside the one second of the shake.
  for (int i = 0; i < 45; ++i) {
    Step();
    widest = std::max(widest, std::fabs(sponge->localEulerAngles().z - rest.z));
    // The sponge rests at 30 degrees, so a swing of 10 stays between 20 and 40 and a plain
    // difference is enough, with no wrap at 0 or 360. The 0.001 is room for rounding.
    EXPECT_LE(std::fabs(sponge->localEulerAngles().z - rest.z), 10.001f);
    EXPECT_EQ(sponge->localEulerAngles().x, rest.x) << "the wobble is about z only";
  }
  // Without a lower bound, a shake that never moved the tool would pass the checks in the loop.
  EXPECT_GT(widest, 0.5f);
  Step(10);  // past the second
  EXPECT_EQ(sponge->localEulerAngles(), rest);
  EXPECT_FALSE(h.scene().tweens().IsTweening(*sponge));
  // No tool to shake is not a fault.
  evc::chore::ShakeExpectedTool(nullptr);
}

TEST_F(ChoreSkeletonTest, TheCongratulationShowsForTwoGameSecondsThenLoadsThroughTheScreen) {
  struct Case {
    float timeScale;
    int framesHidden;  // frames until the panel goes
  };
  // The wait is in game time: at half speed it lasts twice as long.
  for (const Case c : {Case{1, 100}, Case{0.5f, 200}}) {
    SCOPED_TRACE(c.timeScale);
    // A harness for each case, so the preferences start empty and the check that no last game is
    // written yet means something. The fixture's SetUp has already registered the manager type.
    evc_test::Harness other;
    ASSERT_TRUE(other.LoadFixture(kRoom));
    other.engine().scenes.Register(FixtureChoreManager::kNextScene, "scenes/splash.json");
    other.Step(1, kFrame);
    other.engine().time.timeScale = c.timeScale;
    // Hides the fixture's At, which would convert through the camera of the other scene. Carry
    // works on h too, so the drag is written out below.
    auto At = [&](Vec3 w) { return other.WorldToScreen(w); };
    other.Down(At({-4, 0}));
    other.Step(1, kFrame);
    other.Move(At({0, -3}));
    other.Step(1, kFrame);
    other.Up(At({0, -3}));
    other.Step(1, kFrame);

    eng::GameObject* panel = other.Path("Canvas/Tebrikler");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(other.Find("Canvas")->GetComponent<eng::Canvas>()->sortingOrder, 10000);
    auto* loading = other.Path("LoadingCanvas/Loading")->GetComponent<evc::LoadingScreen>();
    // At full speed 98 frames are 1.96 s of game time, and the 3 that follow bring it to 2.02 s.
    // At half speed 198 and 201 frames give 1.98 s and 2.01 s.
    other.Step(c.framesHidden - 2, kFrame);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(loading->load);
    EXPECT_FALSE(other.prefs().HasKey(evc::keys::kLastGame));
    other.Step(3, kFrame);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(loading->load);
    EXPECT_EQ(loading->sceneIndex, FixtureChoreManager::kNextScene);
    EXPECT_EQ(other.prefs().GetInt(evc::keys::kLastGame, 0), FixtureChoreManager::kLastGame);
    // Back to full speed, so the 2.2 s stepped next are as much game time in both cases.
    other.engine().time.timeScale = 1;
    other.StepSeconds(2.2f);
    EXPECT_EQ(other.scene().buildIndex(), FixtureChoreManager::kNextScene);
  }
}

TEST_F(ChoreSkeletonTest, BackToMenuWritesLastGameThenLoadsTheMenuThroughTheScreen) {
  // Starts from another value, so reading 1 afterwards proves it was overwritten.
  h.prefs().SetInt(evc::keys::kLastGame, 9);
  manager->gameObject().SendMessage("BackToMenu");
  // No frame is stepped after the message: the value is written, and the loading asked for, within
  // the call itself.
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), 1);
  auto* loading = h.Path("LoadingCanvas/Loading")->GetComponent<evc::LoadingScreen>();
  EXPECT_TRUE(loading->load);
  EXPECT_EQ(loading->sceneIndex, evc::scenes::kMainMenu);
}

TEST_F(ChoreSkeletonTest, APauseForgetsTheCategoryAndTheGirl) {
  h.prefs().SetInt(evc::keys::kLastGame, 1);
  h.prefs().SetInt(evc::keys::kKarakter, 0);
  // The preferences are read straight after this, so the reset has to happen inside the call and
  // not on a later frame.
  h.engine().SetPaused(true);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), evc::keys::kNone);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), evc::keys::kNone);
}

TEST_F(ChoreSkeletonTest, ASceneWithoutALoadingScreenStillLeavesAndSaysWhy) {
  evc::chore::BackToMenu(h.engine(), nullptr, 1);
  // With no bar to cover it, the menu is built over the next frames, then loaded.
  for (int frames = 0; h.engine().scenes.pending() >= 0 && frames < 100; ++frames) h.Step();
  // The loop above gives up after 100 frames, so a load that never finishes fails here instead of
  // hanging the run.
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
  EXPECT_TRUE(h.engine().scenes.lastLoadBuiltAhead());
  bool said = false;
  // rfind with position 0 can only match at the start of the line, which makes it a test for the
  // prefix. The whole log is searched, as other lines may come before it.
  for (const std::string& line : h.log().Lines())
    said |= line.rfind("error: no loading screen", 0) == 0;
  EXPECT_TRUE(said);
}

}  // namespace
