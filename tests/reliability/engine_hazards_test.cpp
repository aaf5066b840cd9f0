// Lifetime and range hazards of the engine found in review: each case reaches memory that
// is gone or outside what it owns when the engine does not guard it (ASan and UBSan say so).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "tests/engine/bare_engine.h"

namespace {

using evc_test::BareEngine;

// --- a template kept by an object that survives the scene it came from ---

/// Makes objects from its template on request; its object outlives scene loads.
class Spawner : public eng::Component {
 public:
  eng::Prefab item;
  static void Describe(eng::TypeInfo<Spawner>& t) { t.Field("item", &Spawner::item); }
  void Awake() override { gameObject().DontDestroyOnLoad(); }
};

TEST(SurvivorTemplateTest, ATemplateOutlivesTheSceneFileItCameFrom) {
  static bool registered = [] {
    eng::Registry::Global().Add<Spawner>("Spawner");
    return true;
  }();
  (void)registered;
  BareEngine world;
  world.Write("scenes/shop.json", R"({"name": "shop",
    "templates": {"Balloon": {"tag": "Good", "children": [{"name": "String"}]}},
    "objects": [{"name": "Spawner", "components": [{"type": "Spawner", "item": "Balloon"}]}]})");
  world.Write("scenes/yard.json", R"({"name": "yard", "objects": [{"name": "Grass"}]})");
  auto& scenes = world.engine().scenes;
  scenes.Register(0, "scenes/shop.json");
  scenes.Register(1, "scenes/yard.json");
  ASSERT_TRUE(scenes.LoadSceneNow(0));
  auto* spawner = world.scene().FindObjectOfType<Spawner>();
  ASSERT_TRUE(spawner);
  ASSERT_TRUE(scenes.LoadSceneNow(1));
  ASSERT_EQ(world.scene().name(), "yard");

  eng::GameObject* balloon = world.scene().Instantiate(spawner->item);
  ASSERT_TRUE(balloon);
  EXPECT_EQ(balloon->name(), "Balloon");
  EXPECT_EQ(balloon->tag(), "Good");
  EXPECT_TRUE(balloon->Find("String"));
  EXPECT_EQ(&balloon->scene(), &world.scene());
}

// --- what a notice adds to an object that is going ---

/// As it goes, gives its object a body, as an effect might that starts as its object ends.
class LastWish : public eng::Component {
 public:
  void OnDestroy() override { gameObject().AddComponent<eng::Rigidbody2D>(); }
};

TEST(DestroyNoticeTest, WhatANoticeAddsToAnObjectThatGoesHearsOfItsEndToo) {
  BareEngine world;
  eng::GameObject* crate = world.scene().CreateObject("Crate");
  crate->AddComponent<eng::BoxCollider2D>();
  crate->AddComponent<LastWish>();
  world.scene().CreateObject("Floor")->AddComponent<eng::BoxCollider2D>();
  world.Frame(0.02f);
  world.scene().Destroy(crate);
  world.Frame(0.02f);
  EXPECT_EQ(world.scene().Find("Crate"), nullptr);
  // The body made as the crate went must not stay in the world without its component.
  for (int i = 0; i < 5; ++i) world.Frame(0.02f);
  EXPECT_EQ(world.scene().physics().ColliderCount(), 1u);
}

// --- numbers from outside that index or shift ---

TEST(LayerMaskTest, OnlyLayersZeroToThirtyOneHaveABit) {
  const std::pair<int, uint32_t> cases[] = {
      {0, 1u}, {8, 1u << 8}, {31, 1u << 31}, {-1, 0u}, {32, 0u}, {40, 0u}, {1000, 0u},
  };
  for (auto [layer, mask] : cases) EXPECT_EQ(eng::LayerMask(layer), mask) << layer;
}

TEST(InputKeysTest, AKeyOutsideTheKnownOnesIsNeverPressed) {
  eng::Input input;
  constexpr int kKnown = static_cast<int>(eng::Key::F11) + 1;
  for (int k = 0; k < kKnown; ++k) input.PressKey(static_cast<eng::Key>(k));
  // A key read from a scene file as a number may be any number.
  for (int k : {kKnown, 17, -1}) {
    input.PressKey(static_cast<eng::Key>(k));
    EXPECT_FALSE(input.KeyPressed(static_cast<eng::Key>(k))) << k;
  }
  for (int k = 0; k < kKnown; ++k) EXPECT_TRUE(input.KeyPressed(static_cast<eng::Key>(k))) << k;
}

TEST(AudioLoopTest, ALoopOfAVanishinglyShortClipDoesNotHangTheFrame) {
  // A damaged WAV header (a byte rate of four billion over one byte of samples) gives a clip
  // far shorter than a float step of the frame's clock can count.
  eng::AudioClip clip;
  clip.path = "sounds/broken.wav";
  clip.length = 2.3e-10f;
  eng::HeadlessAudio audio;
  int channel = audio.Play(clip, /*loop=*/true, 1, false);
  audio.Update(1.0f / 60);
  EXPECT_TRUE(audio.IsPlaying(channel));
  audio.SetLooping(channel, false);
  audio.Update(1.0f / 60);
  EXPECT_FALSE(audio.IsPlaying(channel));
}

TEST(AnimatorControllerTest, AFrameRateBeyondAnyFloatIsRefused) {
  BareEngine world;
  world.WritePng("sprites/a.png", 10, 10);
  for (const char* fps : {"1e39", "1e300"}) {
    SCOPED_TRACE(fps);
    std::string path = std::string("animations/fast_") + fps + ".json";
    world.Write(path, std::string(R"({"states": [{"name": "Idle", "frames": ["sprites/a.png"],
      "fps": )") + fps + "}]}");
    world.log().ClearLines();
    EXPECT_EQ(world.engine().resources.LoadController(path), nullptr);
    EXPECT_EQ(
        world.log().Lines(),
        std::vector<std::string>{"error: " + path + ": states[0].fps: expected a number above 0"});
  }
}

}  // namespace
