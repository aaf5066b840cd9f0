/*
 * Builds small scenes in code, turns them into a draw list and checks the order, place, size and
 * colour of its items in output pixels. The camera tests come first, because world sprites and
 * particles are placed through the camera, while UI items are placed through their canvas. Two
 * conventions meet here: world, canvas and camera screen points have y up, whereas draw items have
 * y down from the top-left corner. The list holds plain data, so no picture is ever drawn.
 */
#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::Camera;
using eng::DrawItem;
using eng::DrawList;
using eng::GameObject;
using eng::SpriteRenderer;
using eng::Vec2;
using eng::Vec3;
using evc_test::BareEngine;

// The default size is half the visible height in world units: 5.4 shows 10.8 units from bottom to
// top. Tests of the tag rule pass another tag.
Camera* AddCamera(BareEngine& world, Vec3 at, float size = 5.4f, const char* tag = "MainCamera") {
  GameObject* o = world.scene().CreateObject("Camera");
  o->SetTag(tag);
  o->SetPosition(at);
  auto* c = o->AddComponent<Camera>();
  c->orthographicSize = size;
  return c;
}

// The order of creation matters: off is made before first, so once it is enabled it takes over as
// the first active camera. While the tagged camera is active it wins although it was made last.
TEST(CameraTest, MainIsTheTaggedActiveCameraElseTheFirstActive) {
  BareEngine world;
  EXPECT_EQ(Camera::Main(world.scene()), nullptr);
  Camera* off = AddCamera(world, {}, 5.4f, "Untagged");
  off->SetEnabled(false);
  Camera* first = AddCamera(world, {}, 5.4f, "Untagged");
  Camera* tagged = AddCamera(world, {}, 5.4f);
  EXPECT_EQ(Camera::Main(world.scene()), tagged);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world.scene()), first);
  off->SetEnabled(true);
  EXPECT_EQ(Camera::Main(world.scene()), off);
}

// Each case is converted both ways, so an error in one direction cannot hide behind the same error
// in the other. Screen points count y up from the bottom-left, and their z is the distance from
// the camera along z.
TEST(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    Vec2 screenSize;
    Vec3 camera;
    float size;
    Vec3 screen, world;
  };
  // In the last case a size of 10 shows 20 units on 1080 lines, 54 pixels each. The point 1068,
  // 648 lies 108 pixels right of and above the centre, which is 2 units each way from the camera
  // at 2, 1, hence 4, 3.
  const Case cases[] = {
      {{1920, 1080}, {0, 0, -10}, 5.4f, {960, 540, 10}, {0, 0, 0}},
      {{1920, 1080}, {0, 0, -10}, 5.4f, {0, 0, 10}, {-9.6f, -5.4f, 0}},
      {{1920, 1080}, {0, 0, -10}, 5.4f, {1920, 1080, 0}, {9.6f, 5.4f, -10}},
      {{1280, 720}, {3, -1, -10}, 5.4f, {640, 360, 10}, {3, -1, 0}},
      {{1280, 720}, {3, -1, -10}, 3, {1280, 0, 10}, {3 + 3 * 16.0f / 9, -4, 0}},
      {{1920, 1080}, {2, 1, 0}, 10, {1068, 648, 0}, {4, 3, 0}},
  };
  for (const auto& c : cases) {
    BareEngine world(c.screenSize);
    Camera* cam = AddCamera(world, c.camera, c.size);
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4);
    // The same through an explicit screen size.
    Vec3 s2 = cam->WorldToScreenPoint(c.world, c.screenSize);
    EXPECT_NEAR(s2.x, s.x, 1e-4);
    Vec3 w2 = cam->ScreenToWorldPoint(c.screen, c.screenSize * 2);
    // On a screen twice as large the centre lies at c.screenSize and a pixel covers size / height
    // units, half as much as before, so the same pixel names another world point.
    EXPECT_NEAR(w2.x, c.camera.x + (c.screen.x - c.screenSize.x) * c.size / c.screenSize.y, 1e-3);
  }
}

// Builds scenes out of named sprites. Each sprite gets its own file under s/, and the helpers that
// read a list back recover the name from that path. The screen size is handed both to the engine
// and to BuildDrawList, so the two agree.
class DrawListTest : public ::testing::Test {
 protected:
  explicit DrawListTest(Vec2 screen = {1920, 1080}) : world(screen), screen(screen) {}

  /// A sprite of w x h pixels named `name`.
  const eng::Sprite* Sprite(const std::string& name, int w = 100, int h = 100) {
    std::string path = "s/" + name + ".svg";
    world.Write(path,
                "<svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>");
    return world.engine().resources.LoadSprite(path);
  }
  SpriteRenderer* World(const std::string& name, int order, GameObject* parent = nullptr) {
    auto* r = world.scene().CreateObject(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = Sprite(name);
    r->sortingOrder = order;
    return r;
  }
  // The canvas object stays at the origin, so positions given to UiImage count from the middle of
  // the screen, y up.
  GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* o = world.scene().CreateObject(name);
    o->AddComponent<eng::Canvas>()->sortingOrder = order;
    return o;
  }
  eng::Image* UiImage(const std::string& name, GameObject* parent, Vec2 at = {},
                      Vec2 size = {100, 100}) {
    GameObject* o = world.scene().CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<eng::RectTransform>()->size = size;
    auto* image = o->AddComponent<eng::Image>();
    image->sprite = Sprite(name);
    return image;
  }
  DrawList Build() {
    DrawList list;
    list.items.push_back({});  // a list is rebuilt, not added to
    eng::BuildDrawList(world.scene(), screen, list);
    return list;
  }
  /// The order of the drawn sprites, by name ("-" for a plain quad, "T:text" for a text).
  static std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> out;
    for (auto& i : list.items) {
      if (i.kind == DrawItem::Kind::Text) {
        out.push_back("T:" + i.text);
      } else if (!i.sprite) {
        out.push_back("-");
      } else {
        // Cuts the two characters of the folder and the four of the extension: s/menu.svg has 10
        // characters, so 4 are taken from the third on, giving menu.
        out.push_back(i.sprite->path.substr(2, i.sprite->path.size() - 6));
      }
    }
    return out;
  }
  // Returns a reference into the list, so a caller that passes a temporary list has to copy what
  // it needs within the same statement. ADD_FAILURE marks the test failed but does not leave the
  // function, so something still has to be returned.
  static const DrawItem& Named(const DrawList& list, const std::string& name) {
    for (auto& i : list.items)
      if (i.sprite && i.sprite->path == "s/" + name + ".svg") return i;
    ADD_FAILURE() << "nothing drawn of " << name;
    return list.items.front();
  }

  BareEngine world;
  Vec2 screen;
};

// Objects are made out of drawing order on purpose: the Top canvas comes first and is drawn last.
// The world sprite of order 20000 still lies below the canvas of order 0, since orders are
// compared among world items or among canvases, not between the two.
TEST_F(DrawListTest, WorldBySortingOrderThenTreeOrderAndCanvasesAbove) {
  AddCamera(world, {0, 0, -10})->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  GameObject* top = MakeCanvas("Top", 10000);
  UiImage("top", top);
  World("a", 5);
  World("b", 1);
  // Same order as its parent a, so the tree decides: the parent is drawn first and its child over
  // it.
  World("c", 5, world.scene().Find("a"));
  World("huge", 20000);
  auto* sparks = world.scene().CreateObject("Sparks")->AddComponent<eng::ParticleSystem>();
  sparks->sortingOrder = 3;
  // The two particles have no sprite and show up as the two plain quads between b, of order 1, and
  // a, of order 5.
  sparks->count = 2;
  sparks->Play();
  GameObject* menu = MakeCanvas("Menu", 0);
  UiImage("menu", menu);
  // The text stands between two images under the same canvas and has to keep that place: texts and
  // images share one order.
  auto* label = world.scene().CreateObject("Label", menu)->AddComponent<eng::Text>();
  label->text = "Oyna";
  UiImage("menu2", menu);
  GameObject* raised = MakeCanvas("Raised", 1);
  UiImage("raised", raised);

  // Left out: hidden objects, switched-off components, world sprites under a canvas.
  World("hidden", 0)->gameObject().SetActive(false);
  World("off", 0)->SetEnabled(false);
  World("inUi", 0, menu);
  UiImage("offImage", menu)->SetEnabled(false);
  UiImage("hiddenImage", top)->gameObject().SetActive(false);
  GameObject* offCanvas = MakeCanvas("OffCanvas", 50);
  UiImage("underOff", offCanvas);
  // Only the Canvas component is switched off; its object stays active, yet the image under it
  // must vanish too.
  offCanvas->GetComponent<eng::Canvas>()->SetEnabled(false);
  World("noSprite", 0)->sprite = nullptr;

  DrawList list = Build();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "-", "-", "a", "c", "huge", "menu",
                                                   "T:Oyna", "menu2", "raised", "top"}));
  EXPECT_EQ(list.clear, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
}

// With no camera there is no background colour to take, so the screen is cleared to opaque black.
TEST_F(DrawListTest, WithoutACameraOnlyTheUiIsDrawn) {
  World("a", 0);
  UiImage("menu", MakeCanvas("Menu", 0));
  DrawList list = Build();
  EXPECT_EQ(Names(list), std::vector<std::string>{"menu"});
  EXPECT_EQ(list.clear, (eng::Color{0, 0, 0, 1}));
}

TEST_F(DrawListTest, WorldSpritesThroughTheCameraInPixels) {
  AddCamera(world, {0, 0, -10});  // 100 pixels a unit on 1080 lines
  // The parent's turn, scale and place all have to reach the child: 10 and 20 degrees add up to
  // 30, and the 200 pixel wide sprite, 2 units, grows by 1.5 to 300 pixels.
  GameObject* holder = world.scene().CreateObject("Holder");
  holder->SetPosition({1, 2, 0});
  holder->SetLocalEulerAngles({0, 0, 10});
  holder->SetLocalScale({1.5f, 1.5f, 1});
  auto* r = world.scene().CreateObject("wide", holder)->AddComponent<SpriteRenderer>();
  r->sprite = Sprite("wide", 200, 100);
  r->color = {1, 0.5f, 0.25f, 0.75f};
  r->flipX = true;
  r->gameObject().SetLocalEulerAngles({0, 0, 20});

  auto* sized = World("sized", 0);
  // An explicit size in units replaces the sprite's own: 0.5 x 3 units become 50 x 300 pixels. The
  // position is the top-left corner of the view, so the centre lands on pixel 0, 0.
  sized->size = {0.5f, 3};
  sized->gameObject().SetPosition({-9.6f, 5.4f, 0});
  auto* mirrored = World("mirrored", 0);
  // A negative scale turns into a positive size and a flip, so 100 pixels at -2 give a width of
  // 200 with flipX set.
  mirrored->gameObject().SetLocalScale({-2, 1, 1});

  DrawList list = Build();
  const DrawItem& wide = Named(list, "wide");
  EXPECT_NEAR(wide.center.x, 1060, 1e-3);
  EXPECT_NEAR(wide.center.y, 340, 1e-3);  // y down from the top
  EXPECT_NEAR(wide.size.x, 300, 1e-3);
  EXPECT_NEAR(wide.size.y, 150, 1e-3);
  EXPECT_NEAR(wide.rotation, 30, 1e-4);
  EXPECT_EQ(wide.color, (eng::Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_TRUE(wide.flipX);

  const DrawItem& s = Named(list, "sized");
  EXPECT_NEAR(s.center.x, 0, 1e-3);
  EXPECT_NEAR(s.center.y, 0, 1e-3);
  EXPECT_NEAR(s.size.x, 50, 1e-3);
  EXPECT_NEAR(s.size.y, 300, 1e-3);

  const DrawItem& m = Named(list, "mirrored");
  EXPECT_NEAR(m.size.x, 200, 1e-3);
  EXPECT_TRUE(m.flipX);
}

// The camera stands at x 2 and the emitter at 3, 1, so the particles lie one unit right of and
// above the centre: 960 + 100 and 540 - 100. No frame has run since Play, so all three are still
// at the emitter.
TEST_F(DrawListTest, ParticlesAtTheirWorldPlaces) {
  AddCamera(world, {2, 0, -10});
  GameObject* o = world.scene().CreateObject("Sparks");
  o->SetPosition({3, 1, 0});
  auto* ps = o->AddComponent<eng::ParticleSystem>();
  ps->count = 3;
  ps->size = 0.5f;
  ps->color = {1, 1, 0, 1};
  ps->sprite = Sprite("spark");
  ps->Play();
  DrawList list = Build();
  ASSERT_EQ(list.items.size(), 3u);
  for (auto& i : list.items) {
    EXPECT_EQ(i.sprite, ps->sprite);
    EXPECT_NEAR(i.center.x, 1060, 1e-3);
    EXPECT_NEAR(i.center.y, 440, 1e-3);
    EXPECT_NEAR(i.size.x, 50, 1e-3);
    EXPECT_FLOAT_EQ(i.color.a, 1);
  }
  // Half a second leaves about half the opacity, and 61 frames in all leave nothing, which fits a
  // life of about one second.
  for (int f = 0; f < 30; ++f) world.Frame();
  list = Build();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_NEAR(list.items[0].color.a, 0.5f, 0.02f);  // fading out over its life
  for (int f = 0; f < 31; ++f) world.Frame();
  EXPECT_TRUE(Build().items.empty());
}

// Runs at a size other than the canvas's own, so a result left in canvas units by mistake shows up
// as a wrong number.
class UiDrawTest : public DrawListTest {
 protected:
  UiDrawTest() : DrawListTest({1280, 720}) {}  // two thirds of the canvas
};

TEST_F(UiDrawTest, ImagesAndTextsInScreenPixels) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  // From the middle of the screen at two thirds: 640 + 300 * 2 / 3 = 840 across, and 360 + 150 * 2
  // / 3 = 460 down, since y is turned over.
  eng::Image* bar = UiImage("bar", canvas, {300, -150}, {200, 100});
  bar->fillMethod = eng::Image::Fill::Horizontal;
  bar->SetFillAmount(0.25f);
  bar->color = {0, 1, 0, 1};
  eng::Image* plain = UiImage("plain", canvas, {-960, 540}, {30, 60});
  plain->SetFillAmount(0.25f);  // no fill method: drawn whole
  plain->sprite = nullptr;
  GameObject* big = world.scene().CreateObject("Big", canvas);
  // The parent's scale counts for the child's offset, box and letters alike: the offset is 30 * 2
  // * 2 / 3 = 40 pixels and the width 300 * 2 * 2 / 3 = 400.
  big->SetLocalScale({2, 2, 1});
  GameObject* label = world.scene().CreateObject("Label", big);
  label->SetLocalPosition({30, 0, 0});  // 60 units right of its parent, scaled
  label->AddComponent<eng::RectTransform>()->size = {300, 60};
  auto* text = label->AddComponent<eng::Text>();
  text->text = "Süngeri al, lekeleri sil!";
  text->fontSize = 48;
  text->alignment = eng::Text::Align::Left;
  text->bold = false;

  DrawList list = Build();
  ASSERT_EQ(list.items.size(), 3u);
  const DrawItem& b = list.items[0];
  EXPECT_NEAR(b.center.x, 840, 1e-3);
  EXPECT_NEAR(b.center.y, 460, 1e-3);
  EXPECT_NEAR(b.size.x, 200 * 2.0f / 3, 1e-3);
  EXPECT_NEAR(b.size.y, 100 * 2.0f / 3, 1e-3);
  EXPECT_FLOAT_EQ(b.fill, 0.25f);
  EXPECT_EQ(b.color, (eng::Color{0, 1, 0, 1}));

  const DrawItem& p = list.items[1];
  EXPECT_EQ(p.kind, DrawItem::Kind::Sprite);
  EXPECT_EQ(p.sprite, nullptr);  // a plain rectangle of its colour
  EXPECT_NEAR(p.center.x, 0, 1e-3);
  EXPECT_NEAR(p.center.y, 0, 1e-3);
  EXPECT_FLOAT_EQ(p.fill, 1);

  const DrawItem& t = list.items[2];
  EXPECT_EQ(t.kind, DrawItem::Kind::Text);
  EXPECT_EQ(t.text, "Süngeri al, lekeleri sil!");
  EXPECT_NEAR(t.fontPixels, 64, 1e-3);  // 48 units, scaled twice, at two thirds
  EXPECT_NEAR(t.center.x, 640 + 40, 1e-3);
  EXPECT_NEAR(t.size.x, 400, 1e-3);
  EXPECT_EQ(t.align, 0);
  EXPECT_FALSE(t.bold);
}

// The look is worked out when the list is built, from the button on the same object as the image.
// Two buttons are used, one that can be pressed and one that is locked.
TEST_F(UiDrawTest, ButtonsLookPressedOrGreyedOut) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  eng::Image* play = UiImage("play", canvas, {0, 0}, {200, 200});
  play->color = {1, 0.8f, 0.4f, 1};
  play->gameObject().AddComponent<eng::Button>();
  eng::Image* locked = UiImage("locked", canvas, {400, 0}, {200, 200});
  // Pure red, so that equal channels in the result can only come from greying; the check above 0.1
  // rules out plain black.
  locked->color = {1, 0, 0, 1};
  locked->gameObject().AddComponent<eng::Button>()->interactable = false;

  DrawList list = Build();
  EXPECT_EQ(Named(list, "play").color, play->color);
  const eng::Color grey = Named(list, "locked").color;
  EXPECT_FLOAT_EQ(grey.r, grey.g);
  EXPECT_FLOAT_EQ(grey.g, grey.b);
  EXPECT_GT(grey.r, 0.1f);
  EXPECT_FLOAT_EQ(grey.a, 0.6f);

  // The middle of the 1280 x 720 screen, where the play button sits; the locked one lies 400 units
  // to the right and is not touched.
  world.Frame(1.0f / 60, [](eng::Input& in) { in.PointerDown({640, 360}); });
  // Fatal, because the colour checks below mean nothing unless the press arrived.
  ASSERT_TRUE(play->gameObject().GetComponent<eng::Button>()->pressed());
  eng::Color dark = Named(Build(), "play").color;
  // Each colour channel is multiplied by 0.85, so 0.8 becomes 0.68 and 0.4 becomes 0.34, while the
  // alpha stays at 1.
  EXPECT_NEAR(dark.r, 0.85f, 1e-4);
  EXPECT_NEAR(dark.g, 0.68f, 1e-4);
  EXPECT_NEAR(dark.b, 0.34f, 1e-4);
  EXPECT_FLOAT_EQ(dark.a, 1);
  world.Frame(1.0f / 60, [](eng::Input& in) { in.PointerUp({640, 360}); });
  EXPECT_EQ(Named(Build(), "play").color, play->color);
}

}  // namespace
