/*
 * Checks how the resource store turns a relative path into a file, text, sprite, clip or animation
 * controller, and what a caller gets when that fails. A test builds its own BareEngine, writes
 * small files under its root, loads them through the engine's resources and reads the captured
 * log. A repeated load of one path must give the same result and add no further error line, so
 * tests that count lines use fresh paths or clear the log first. A sprite or clip that fails comes
 * back as an object marked missing, a controller that fails as a null pointer.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/animation.h"
#include "tests/engine/bare_engine.h"
#include "tests/harness.h"

namespace {

using eng::Resources;
using evc_test::BareEngine;

// Compares whole lines, so the caller must spell out the full text with its "error: " prefix. A
// count, unlike a search, tells a message logged once from one repeated by later calls.
size_t CountLine(const eng::Log& log, const std::string& line) {
  return static_cast<size_t>(std::count(log.Lines().begin(), log.Lines().end(), line));
}

TEST(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
  struct Case {
    const char* path;
    bool safe;
  };
  // A ".." segment is refused wherever it stands, without counting depth: "a/.." would only lead
  // back to the assets folder, yet it must fail. The backslash and drive letter rows must fail on
  // platforms where those are ordinary characters too.
  const Case cases[] = {
      {"sprites/sponge.svg", true},
      {"Kaplar/1", true},
      {"a/..b/c", true},  // a name that merely starts with dots
      {"./sprites/a.svg", true},
      {"", false},
      {"../x", false},
      {"..", false},
      {"a/..", false},
      {"a/../../b", false},
      {"sprites/../../etc/passwd", false},
      {"/etc/passwd", false},
      {"sprites\\..\\x", false},
      {"C:/Windows/win.ini", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
  // A NUL would cut the path short where the file is opened.
  EXPECT_FALSE(Resources::IsSafePath(std::string("sprites/a\0.svg", 14)));

  BareEngine world;
  world.Write("x", "outside");  // would be reached through "sprites/../x" without the check
  auto& res = world.engine().resources;
  for (const char* path : {"../x", "/etc/passwd", "a/../../b"}) {
    EXPECT_FALSE(res.Resolve(path).has_value()) << path;
    const eng::Sprite* s = res.LoadSprite(path);
    EXPECT_TRUE(s->missing) << path;
    EXPECT_TRUE(s->file.empty()) << path;
    // Resolve and LoadSprite have both refused this path by now, so the single line shows that
    // they share one memory of what was already reported.
    EXPECT_EQ(CountLine(world.log(),
                        "error: refused asset path '" + std::string(path) + "' (outside assets/)"),
              1u)
        << path;
  }
}

// A link inside the assets folder is followed only as far as the real assets folder.
TEST(ResourcesTest, RefusesLinksThatLeadOutOfTheAssetsFolder) {
  namespace fs = std::filesystem;
  // These files exist and the links to them work, so a refusal below cannot be mistaken for a file
  // that was not found.
  evc_test::TempDir outside;
  outside.Write("secret.svg", R"(<svg width="20" height="20"/>)");
  outside.Write("pack/hit.wav", "");
  outside.Write("pack/scene.json", "{}");
  BareEngine world;
  world.Write("sprites/real.svg", R"(<svg width="10" height="10"/>)");
  fs::create_symlink(outside / "secret.svg", world.root() / "sprites/link.svg");
  fs::create_symlink(outside / "secret.svg", world.root() / "sprites/hidden.svg");
  fs::create_symlink(outside / "pack", world.root() / "sounds");
  // A relative link target is read from the folder that holds the link: "real.svg" means
  // sprites/real.svg and "sprites" means the folder under the root. Both stay inside, so both must
  // be followed.
  fs::create_symlink("real.svg", world.root() / "sprites/alias.svg");
  fs::create_symlink("sprites", world.root() / "more");
  fs::create_symlink(world.root(), outside / "assets");

  struct Case {
    const char* path;
    bool allowed;
  };
  const Case cases[] = {
      {"sprites/link.svg", false},  {"sprites/hidden", false},   {"sounds/hit.wav", false},
      {"sounds/scene.json", false}, {"sprites/alias.svg", true}, {"more/real.svg", true},
      {"sprites/real", true},
  };
  Resources& res = world.engine().resources;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(res.Resolve(c.path).has_value(), c.allowed);
    // Three entry points must give the same verdict, and a refused path may still leave only one
    // line after all three calls.
    EXPECT_EQ(res.ReadText(c.path).has_value(), c.allowed);
    EXPECT_EQ(res.LoadSprite(c.path)->missing, !c.allowed);
    EXPECT_EQ(CountLine(world.log(), "error: refused asset path '" + std::string(c.path) +
                                         "' (outside assets/)"),
              c.allowed ? 0u : 1u);
  }
  // An assets folder reached through a link of its own is its real folder.
  eng::Log log;
  // The real path of sprites/real.svg lies under world.root(), not under outside/assets, so a
  // comparison with the root as spelled would refuse it. The second path still fails: its target,
  // secret.svg, lies beside the link to the assets folder, not within the folder it leads to.
  Resources linked((outside / "assets"), log);
  EXPECT_TRUE(linked.Resolve("sprites/real.svg").has_value());
  EXPECT_FALSE(linked.Resolve("sprites/link.svg").has_value());
}

TEST(ResourcesTest, MissingAssetIsLoggedOnceAndGivesAPlaceholder) {
  BareEngine world;
  auto& res = world.engine().resources;
  const eng::Sprite* first = res.LoadSprite("sprites/none.svg");
  const eng::Sprite* again = res.LoadSprite("sprites/none.svg");
  // Equal pointers mean the placeholder is kept for the path, so callers may hold on to it and
  // compare it like a loaded sprite.
  EXPECT_EQ(first, again);
  EXPECT_TRUE(first->missing);
  EXPECT_EQ(first->path, "sprites/none.svg");
  EXPECT_FALSE(res.Resolve("sprites/none.svg").has_value());
  EXPECT_FALSE(res.ReadText("sprites/none.svg").has_value());
  EXPECT_EQ(CountLine(world.log(), "error: missing asset 'sprites/none.svg'"), 1u);

  const eng::AudioClip* clip = res.LoadClip("sounds/none");
  EXPECT_TRUE(clip->missing);
  // A clip with no file has length 0, unlike one whose file exists but cannot be measured, which
  // gets 1 second.
  EXPECT_EQ(clip->length, 0);
  EXPECT_EQ(CountLine(world.log(), "error: missing asset 'sounds/none'"), 1u);
}

TEST(ResourcesTest, PathWithoutExtensionTriesTheKnownOnesInOrder) {
  BareEngine world;
  world.WritePng("Kaplar/1.png", 10, 10);
  world.Write("Kaplar/1.svg", R"(<svg width="20" height="20"/>)");
  world.WritePng("Kaplar/2.png", 30, 40);
  world.Write("Kaplar/3.wav", "");
  world.Write("Kaplar/4", "no extension at all");
  auto& res = world.engine().resources;
  // Both 1.png and 1.svg exist and the PNG was written first, so this result comes from the order
  // of the known extensions, in which svg precedes png.
  EXPECT_EQ(res.Resolve("Kaplar/1"), world.root().string() + "/Kaplar/1.svg");
  EXPECT_EQ(res.Resolve("Kaplar/2"), world.root().string() + "/Kaplar/2.png");
  EXPECT_EQ(res.Resolve("Kaplar/3"), world.root().string() + "/Kaplar/3.wav");
  EXPECT_EQ(res.Resolve("Kaplar/4"), world.root().string() + "/Kaplar/4");
  // An extension that is given is not swapped for another.
  EXPECT_FALSE(res.Resolve("Kaplar/2.svg").has_value());
  EXPECT_EQ(res.LoadSprite("Kaplar/2")->pixelSize, eng::Vec2(30, 40));
}

TEST(ResourcesTest, SpritePixelSizeComesFromTheFileHeader) {
  struct Case {
    const char* name;
    std::string svg;  // empty: a PNG of 64 x 32
    eng::Vec2 size;
  };
  // Absolute units are converted at 96 pixels to the inch, so 2in by 1in gives 192 x 96. A
  // percentage has nothing to refer to, so the viewBox decides, by its last two numbers: "-10 -10
  // 80 40" gives 80 x 40. In the look-alike row neither stroke-width nor the child's 9 x 9 may be
  // taken for the size. With no size at all the sprite still loads, as 100 x 100.
  const Case cases[] = {
      {"png", "", {64, 32}},
      {"svg_size",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120"></svg>)",
       {240, 120}},
      {"svg_px", R"(<svg width="240px" height="120px"/>)", {240, 120}},
      {"svg_inch", R"(<svg width="2in" height="1in"/>)", {192, 96}},
      {"svg_viewbox", R"(<svg viewBox="0 0 300,150"/>)", {300, 150}},
      {"svg_percent", R"(<svg width="100%" height="100%" viewBox="-10 -10 80 40"/>)", {80, 40}},
      // The root's own attributes count, not a look-alike or a child's.
      {"svg_lookalike",
       "<?xml version=\"1.0\"?>\n<!-- a drawing -->\n<svg stroke-width='5'\n viewBox='0 0 50 "
       "70'><rect width=\"9\" height=\"9\"/></svg>",
       {50, 70}},
      {"svg_unreadable", "<svg><g/></svg>", {100, 100}},
  };
  BareEngine world;
  for (const auto& c : cases) {
    std::string rel = std::string("sprites/") + c.name + (c.svg.empty() ? ".png" : ".svg");
    if (c.svg.empty()) {
      world.WritePng(rel, 64, 32);
    } else {
      world.Write(rel, c.svg);
    }
    const eng::Sprite* s = world.engine().resources.LoadSprite(rel);
    EXPECT_FALSE(s->missing) << c.name;
    EXPECT_FLOAT_EQ(s->pixelSize.x, c.size.x) << c.name;
    EXPECT_FLOAT_EQ(s->pixelSize.y, c.size.y) << c.name;
  }
}

// A size that is no finite positive number (it would be drawn nowhere) or one beyond a
// sane bound is refused as a missing sprite is, with a line naming the file and why.
TEST(ResourcesTest, SpritesOfNoSaneSizeAreRefusedAndSaySo) {
  struct Case {
    const char* name;
    std::string svg;  // empty: a PNG of 20000 x 10
    const char* why;
  };
  const char* kNotFinite = "its size is not a finite positive number";
  const char* kTooBig = "its size is beyond 16384 pixels a side";
  // The two reasons split by what a double can hold. 1e38in times 96 is 9.6e39, too large for a
  // float but finite as a double, so it is too big; 1e400 overflows the double itself and counts
  // as not finite. Zero and negative sides share that reason. The nan row has a usable viewBox,
  // which must not rescue it.
  const Case cases[] = {
      {"viewbox_inf", R"(<svg viewBox="0 0 98 inf">)", kNotFinite},
      {"infinity", R"(<svg width="infinity" height="10"/>)", kNotFinite},
      {"nan", R"(<svg width="nan" height="nan" viewBox="0 0 10 10"/>)", kNotFinite},
      // Past a float, though a double holds it: past the bound all the same.
      {"overflow", R"(<svg width="1e38in" height="10"/>)", kTooBig},
      {"past_double", R"(<svg viewBox="0 0 1e400 10"/>)", kNotFinite},
      {"zero", R"(<svg viewBox="0 0 0 10"/>)", kNotFinite},
      {"negative", R"(<svg width="-4" height="10"/>)", kNotFinite},
      {"too_wide", R"(<svg width="16385" height="10"/>)", kTooBig},
      {"png_too_wide", "", kTooBig},
  };
  BareEngine world;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rel = std::string("sprites/") + c.name + (c.svg.empty() ? ".png" : ".svg");
    if (c.svg.empty()) {
      world.WritePng(rel, 20000, 10);
    } else {
      world.Write(rel, c.svg);
    }
    // Cleared after the file is written, so the one line counted below comes from the two loads of
    // this path.
    world.log().ClearLines();
    const eng::Sprite* s = world.engine().resources.LoadSprite(rel);
    EXPECT_TRUE(s->missing);
    world.engine().resources.LoadSprite(rel);
    ASSERT_EQ(world.log().Lines().size(), 1u) << "said once";
    const std::string& line = world.log().Lines()[0];
    // A search with rfind from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(line.rfind("error: cannot load sprite '" + rel + "'", 0), 0u) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
  // The largest side allowed is still a sprite.
  world.Write("sprites/widest.svg", R"(<svg width="16384" height="1"/>)");
  EXPECT_EQ(world.engine().resources.LoadSprite("sprites/widest.svg")->pixelSize,
            eng::Vec2(16384, 1));
}

TEST(ResourcesTest, ClipLengthComesFromTheWavHeader) {
  BareEngine world;
  world.WriteWav("sounds/half.wav", 0.5f);
  // Two channels double the data: a length worked out without dividing by them would be 2.5 s
  // here.
  world.WriteWav("sounds/stereo.wav", 1.25f, 22050, 2);
  world.Write("sounds/music.ogg", "OggS not really");
  world.Write("sounds/broken.wav", "RIFF");
  auto& res = world.engine().resources;
  // The length is a whole number of samples, so it can miss the asked value slightly. 1.25 s at
  // 22050 is 27562.5 samples, and half a sample is about 0.00002 s, within the tolerance.
  EXPECT_NEAR(res.LoadClip("sounds/half")->length, 0.5f, 1e-4);
  EXPECT_NEAR(res.LoadClip("sounds/stereo.wav")->length, 1.25f, 1e-4);
  // A file whose header gives no length still counts as present and is taken to last 1 second, so
  // code that waits for its end does go on.
  EXPECT_FLOAT_EQ(res.LoadClip("sounds/music.ogg")->length, 1.0f);
  EXPECT_FLOAT_EQ(res.LoadClip("sounds/broken.wav")->length, 1.0f);
  EXPECT_FALSE(res.LoadClip("sounds/half")->missing);
  EXPECT_EQ(res.LoadClip("sounds/half")->file, world.root().string() + "/sounds/half.wav");
}

TEST(ResourcesTest, LoadsAnAnimationController) {
  BareEngine world;
  world.Write("sprites/a.svg", R"(<svg width="10" height="10"/>)");
  world.Write("sprites/b.svg", R"(<svg width="10" height="10"/>)");
  world.Write("animations/cat.json", R"({
    "default": "Idle",
    "states": [
      {"name": "Idle", "frames": ["sprites/a.svg", "sprites/b"], "fps": 8},
      {"name": "Splash", "frames": ["sprites/b.svg"], "loop": false, "next": "Idle"}
    ],
    "transitions": [{"from": "*", "trigger": "Splash", "to": "Splash"}]
  })");
  auto& res = world.engine().resources;
  const eng::AnimatorController* c = res.LoadController("animations/cat");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, res.LoadController("animations/cat"));
  EXPECT_EQ(c->path, "animations/cat");
  EXPECT_EQ(c->defaultState, "Idle");
  ASSERT_EQ(c->states.size(), 2u);
  const auto* idle = c->FindState("Idle");
  ASSERT_NE(idle, nullptr);
  EXPECT_FLOAT_EQ(idle->fps, 8);
  // Idle does not mention "loop", so this checks the default, as the fps of 12 does for Splash.
  EXPECT_TRUE(idle->loop);
  ASSERT_EQ(idle->frames.size(), 2u);
  // Frames are the same sprite objects that LoadSprite hands out, not copies, so pointers can be
  // compared.
  EXPECT_EQ(idle->frames[0], res.LoadSprite("sprites/a.svg"));
  EXPECT_EQ(idle->frames[1]->file, world.root().string() + "/sprites/b.svg");
  const auto* splash = c->FindState("Splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->loop);
  EXPECT_EQ(splash->next, "Idle");
  EXPECT_FLOAT_EQ(splash->fps, 12);
  ASSERT_EQ(c->transitions.size(), 1u);
  EXPECT_EQ(c->transitions[0].from, "*");
  EXPECT_EQ(c->transitions[0].trigger, "Splash");
  EXPECT_EQ(c->transitions[0].to, "Splash");
  EXPECT_EQ(c->FindState("Nope"), nullptr);
  EXPECT_TRUE(world.log().Lines().empty());
}

TEST(ResourcesTest, MalformedControllerIsLoggedWithItsPathOnce) {
  struct Case {
    const char* name;
    const char* json;
    const char* says;  // part of the logged line
  };
  // Each row breaks one rule in an otherwise small file, and the text to find names the spot.
  // Indices count from 0, so the second state called "A" is states[1]. An unknown key is an error
  // too: "frame" for "frames" would otherwise leave a state without pictures and no word about it.
  const Case cases[] = {
      {"not_json", R"({"states": [)", "not a valid animation controller"},
      {"not_object", R"([1, 2])", "expected an object"},
      {"no_states", R"({"default": "Idle"})", "'states'"},
      {"empty_states", R"({"states": []})", "'states'"},
      {"unnamed", R"({"states": [{"frames": []}]})", "states[0]: 'name' is missing"},
      {"twice", R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name"},
      {"bad_fps", R"({"states": [{"name": "A", "fps": 0}]})", "states[0].fps"},
      {"bad_frames", R"({"states": [{"name": "A", "frames": [3]}]})", "states[0].frames"},
      {"bad_loop", R"({"states": [{"name": "A", "loop": "yes"}]})", "states[0].loop"},
      {"typo", R"({"states": [{"name": "A", "frame": []}]})", "unknown key 'frame'"},
      {"bad_default", R"({"default": "B", "states": [{"name": "A"}]})", "default state 'B'"},
      {"bad_next", R"({"states": [{"name": "A", "loop": false, "next": "B"}]})", "next state 'B'"},
      {"bad_to", R"({"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "B"}]})",
       "transitions[0].to"},
      {"bad_from",
       R"({"states": [{"name": "A"}], "transitions": [{"from": "C", "trigger": "T", "to": "A"}]})",
       "transitions[0].from"},
      {"no_trigger", R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
       "'trigger' is missing"},
  };
  BareEngine world;
  auto& res = world.engine().resources;
  for (const auto& c : cases) {
    std::string path = std::string("animations/") + c.name + ".json";
    world.Write(path, c.json);
    world.log().ClearLines();
    EXPECT_EQ(res.LoadController(path), nullptr) << c.name;
    // The failure is remembered like a success: the second call gives null again without a second
    // line.
    EXPECT_EQ(res.LoadController(path), nullptr) << c.name;
    ASSERT_EQ(world.log().Lines().size(), 1u) << c.name;
    const std::string& line = world.log().Lines()[0];
    EXPECT_EQ(line.rfind("error: " + path + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
  }
  world.log().ClearLines();
  EXPECT_EQ(res.LoadController("animations/none"), nullptr);
  EXPECT_TRUE(world.log().Contains("error: missing asset 'animations/none'"));
}

TEST(ResourcesTest, ReadsTextFiles) {
  BareEngine world;
  world.Write("scenes/build.json", "{\"scenes\": {}}\n");
  // The text comes back unchanged, its final newline included.
  EXPECT_EQ(world.engine().resources.ReadText("scenes/build.json"), "{\"scenes\": {}}\n");
  EXPECT_EQ(world.engine().resources.ReadText("scenes/build"), "{\"scenes\": {}}\n");
}

}  // namespace
