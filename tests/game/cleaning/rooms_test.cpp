// The four cleaning rooms as the child meets them: what each room holds, that every spot
// and tool can be reached by a finger, the way back that keeps the progress, and the
// scripted children of tests/scripts who play the rooms one after the other through the
// game's own binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "game/cleaning/hold.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using evc::Hold;

struct Room {
  int index;
  const char* scene;
  int spots;
  const char* own;  // the room's own object, its background
};
const Room kRooms[] = {{11, "CleaningSceneKitchen", 12, "Mutfak"},
                       {12, "CleaningSceneLivingRoom", 12, "Salon"},
                       {13, "CleaningSceneBedRoom", 14, "YatakOdasi"},
                       {14, "CleaningScene", 15, "Banyo"}};

// A failing case says which room rather than its bytes.
void PrintTo(const Room& room, std::ostream* os) { *os << room.scene; }

class RoomsTest : public ::testing::TestWithParam<Room> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene(GetParam().index));
    hold = h.Find("Manager")->GetComponent<Hold>();
    ASSERT_NE(hold, nullptr);
    h.Step();
  }
  /// The height in screen pixels of an object's box collider.
  float ScreenHeight(const eng::GameObject& o) {
    auto* box = o.GetComponent<eng::BoxCollider2D>();
    EXPECT_NE(box, nullptr) << o.name();
    if (!box) return 0;
    const float half = box->size.y * o.lossyScale().y / 2;
    return h.WorldToScreen(o.position() + eng::Vec3{0, half, 0}).y -
           h.WorldToScreen(o.position() - eng::Vec3{0, half, 0}).y;
  }

  evc_test::Harness h;
  Hold* hold = nullptr;
};

TEST_P(RoomsTest, HoldsItsSpotsTheToolsAndTheWaysOut) {
  const Room& room = GetParam();
  EXPECT_EQ(h.scene().name(), room.scene);
  EXPECT_NE(h.Find(room.own), nullptr);
  EXPECT_EQ(hold->numberOfDirt, room.spots);
  EXPECT_EQ(static_cast<int>(h.scene().FindAllWithTag("Dirty").size()), room.spots);

  eng::GameObject* sponge = h.scene().FindWithTag("Cleaner");
  eng::GameObject* bottle = h.scene().FindWithTag("CleaningObject");
  ASSERT_NE(sponge, nullptr);
  ASSERT_NE(bottle, nullptr);
  EXPECT_EQ(hold->cleaner.get(), sponge);
  EXPECT_EQ(hold->su.get(), bottle);
  EXPECT_NE(sponge->GetChild(0), nullptr);  // where the bottle stands to spray
  ASSERT_NE(bottle->GetChild(0), nullptr);
  EXPECT_FALSE(bottle->GetChild(0)->activeSelf());
  EXPECT_NE(bottle->GetChild(0)->GetComponent<eng::SpriteRenderer>(), nullptr);

  ASSERT_NE(hold->particleEffect.get(), nullptr);
  ASSERT_NE(hold->tebrikler.get(), nullptr);
  EXPECT_FALSE(hold->tebrikler->activeSelf());
  EXPECT_NE(hold->maincanvas.get(), nullptr);
  EXPECT_NE(hold->loadingCanvas.get(), nullptr);
  auto* sounds = evc::PlayerIn<evc::SoundManager>(hold->soundManager.get());
  ASSERT_NE(sounds, nullptr);
  ASSERT_EQ(sounds->sounds.size(), 4u);  // spray, scrub, sparkle, the soft "not there"
  for (const eng::AudioClip* clip : sounds->sounds) EXPECT_FALSE(clip->missing) << clip->path;

  // The back button leads to the manager's way back.
  eng::GameObject* back = h.Path("RoomCanvas/Back");
  ASSERT_NE(back, nullptr);
  const auto& onClick = back->GetComponent<eng::Button>()->onClick;
  ASSERT_EQ(onClick.size(), 1u);
  EXPECT_EQ(onClick[0].target.get(), &hold->gameObject());
  EXPECT_EQ(onClick[0].method, "BackToMenu");

  // Every picture of the room is there.
  h.scene().ForEachObject([](const eng::GameObject& o) {
    for (auto* s : o.GetComponents<eng::SpriteRenderer>()) {
      if (s->sprite) {
        EXPECT_FALSE(s->sprite->missing) << o.Path() << ": " << s->sprite->path;
      }
    }
  });
  EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

// The hint bubble stays up while the child scrubs: it must cover no spot, measured on the
// screen from the bubble's box and each spot's collider.
TEST_P(RoomsTest, TheHintBubbleCoversNoSpot) {
  eng::GameObject* hint = h.Path("HintCanvas/Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeSelf()) << "the first hint shows at the start";
  const eng::Vec2 size = hint->GetComponent<eng::RectTransform>()->size;
  const eng::Vec2 centre = h.ScreenOf(*hint);
  const eng::Vec2 half = eng::CanvasToScreen(size * 0.5f, h.engine().screenSize) -
                         eng::CanvasToScreen({0, 0}, h.engine().screenSize);
  for (eng::GameObject* spot : h.scene().FindAllWithTag("Dirty")) {
    auto* circle = spot->GetComponent<eng::CircleCollider2D>();
    ASSERT_NE(circle, nullptr) << spot->name();
    const eng::Vec2 at = h.ScreenOf(*spot);
    const float r =
        h.WorldToScreen(spot->position() + eng::Vec3{circle->radius * spot->lossyScale().x, 0, 0})
            .x -
        at.x;
    // The nearest point of the bubble's box to the spot's centre lies outside its circle.
    const float dx = std::max(std::fabs(at.x - centre.x) - half.x, 0.0f);
    const float dy = std::max(std::fabs(at.y - centre.y) - half.y, 0.0f);
    EXPECT_GT(dx * dx + dy * dy, r * r) << spot->name() << " is under the hint bubble";
  }
}

TEST_P(RoomsTest, TheToolsAreBigTargetsAndEverySpotIsUnderTheFingerWhereItIs) {
  const float screenHeight = h.engine().screenSize.y;
  for (const char* tool : {"Sponge", "Bottle"}) {
    eng::GameObject& o = *h.Find(tool);
    EXPECT_GE(ScreenHeight(o), 0.08f * screenHeight) << tool;
    EXPECT_EQ(&h.scene().physics().PointTest(o.position().xy())->gameObject(), &o) << tool;
  }
  for (eng::GameObject* spot : h.scene().FindAllWithTag("Dirty")) {
    const eng::Vec2 at = h.ScreenOf(*spot);
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, h.engine().screenSize.x);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, screenHeight);
    eng::Collider2D* hit = h.scene().physics().PointTest(spot->position().xy());
    ASSERT_NE(hit, nullptr) << spot->name();
    EXPECT_EQ(&hit->gameObject(), spot) << spot->name();
    EXPECT_EQ(spot->GetComponent<eng::SpriteRenderer>()->color.a, 1) << spot->name();
  }
}

TEST_P(RoomsTest, TheFirstHintShowsAndTheSpongeScrubsTheFirstSpotAway) {
  auto& hints = *h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
  EXPECT_EQ(hints.currentTutorial, Hold::kFirstHint);
  ASSERT_GE(hints.tutorials.size(), 3u);
  EXPECT_EQ(hints.tutorials[Hold::kFirstHint].Message, "Süngeri al, lekeleri sil!");
  EXPECT_EQ(hints.tutorials[Hold::kSprayHint].Message,
            "Süngerin kirlendi! Sprey şişesini süngere götür.");
  EXPECT_TRUE(hints.TutorialPanel->activeSelf());
  EXPECT_EQ(hints.TutorialText->text, "Süngeri al, lekeleri sil!");

  h.Down(h.ScreenOf(*h.Find("Sponge")));
  h.Step();
  EXPECT_EQ(hints.currentTutorial, -1);
  EXPECT_FALSE(hints.TutorialPanel->activeSelf());
  const eng::Vec2 spot = h.ScreenOf(*h.Find("Leke1"));
  for (int i = 0; i < 34; ++i) {
    h.Move(spot + eng::Vec2{i % 2 ? 8.0f : 0.0f, 0});
    h.Step();
  }
  EXPECT_EQ(h.Find("Leke1"), nullptr);
  EXPECT_EQ(hold->dirtCleaned, 1);
  EXPECT_TRUE(hold->particleEffect->isPlaying());
}

TEST_P(RoomsTest, LeavingByTheBackButtonKeepsTheRoomToComeBackTo) {
  const Room& room = GetParam();
  h.prefs().SetInt(evc::keys::kCleaningProgress, room.index);
  h.Down(h.ScreenOf(*h.Find("Sponge")));
  h.Step();
  const eng::Vec2 spot = h.ScreenOf(*h.Find("Leke2"));
  for (int i = 0; i < 34; ++i) {
    h.Move(spot + eng::Vec2{i % 2 ? 8.0f : 0.0f, 0});
    h.Step();
  }
  h.Up(spot);
  h.Step();
  ASSERT_EQ(h.Find("Leke2"), nullptr);

  h.Tap(h.ScreenOf(*h.Path("RoomCanvas/Back")));
  h.StepSeconds(2.2f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), Hold::kLastGame);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kCleaningProgress, 0), room.index);
  // Back in the room, every spot is there again.
  ASSERT_TRUE(h.LoadScene(room.index));
  EXPECT_EQ(static_cast<int>(h.scene().FindAllWithTag("Dirty").size()), room.spots);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomsTest, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.own); });

using evc_test::ReadFile;

// The scripted children of tests/scripts/cleaning_room_<index>.txt, one room each, run
// one after the other on one preference file, as a child who plays the whole game.
TEST(RoomScriptsTest, TheFourScriptsCleanTheRoomsInTurnAndEndAtTheMenu) {
  // A folder of this run's own: test runs side by side never share one.
  const evc_test::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path prefs = dir / "prefs.json";
  // A child who has played before: the switches, the girl and another game's hint.
  const nlohmann::json before = {
      {"Sound", 1}, {"Music", 0}, {"karakter", 1}, {"lastgame", 1}, {"danceTut", 1}};
  std::ofstream(prefs) << before.dump();

  for (const Room& room : kRooms) {
    SCOPED_TRACE(room.scene);
    const std::string n = std::to_string(room.index);
    const fs::path log = dir / ("log_" + n + ".txt"), out = dir / ("out_" + n + ".txt");
    const std::string command =
        std::string(EVC_GAME_BINARY) + " --headless --frames 4000 --scene " + n + " --assets " +
        evc_test::SourcePath("assets") + " --prefs " + prefs.string() + " --log " + log.string() +
        " --input " + evc_test::SourcePath("tests/scripts/cleaning_room_" + n + ".txt") + " > " +
        out.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(out);

    // The script's last event names an object only the next scene has: an error line
    // would say it was not there.
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);)
      EXPECT_NE(line.rfind("error", 0), 0u) << line;

    const auto stored = nlohmann::json::parse(ReadFile(prefs));
    if (room.index < evc::scenes::kLastCleaningRoom) {
      EXPECT_EQ(stored.value(evc::keys::kCleaningProgress, -1), room.index + 1);
    } else {
      EXPECT_FALSE(stored.contains(evc::keys::kCleaningProgress));
    }
    // Nothing else has changed but the category to reopen and the hint the child has
    // passed by taking the sponge.
    for (const auto& [key, value] : stored.items()) {
      if (key == evc::keys::kCleaningProgress || key == evc::keys::kLastGame) continue;
      if (key == "CleaningHint0") {
        EXPECT_EQ(value, 0);
        continue;
      }
      EXPECT_EQ(before.value(key, -99), value) << key;
    }
    for (const auto& [key, value] : before.items()) EXPECT_TRUE(stored.contains(key)) << key;
  }
}

// What a tester attaches to a bug report: the kitchen dumped after a few scripted strokes
// shows the sponge's wear and the spot fading under it, read without decoding pixels.
TEST(RoomScriptsTest, ADumpAfterScriptedStrokesShowsTheWearAndTheFadingSpot) {
  // A folder of this run's own: test runs side by side never share one.
  const evc_test::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path script = dir / "strokes.txt", dump = dir / "dump.json";
  std::ofstream(script) << "30 down @Sponge\n31 move @Leke1\n32 move @Leke1 +8 +0\n"
                           "33 move @Leke1\n34 move @Leke1 +8 +0\n35 up @Leke1\n";
  const std::string command = std::string(EVC_GAME_BINARY) + " --headless --scene 11 --frames 160" +
                              " --assets " + evc_test::SourcePath("assets") + " --input " +
                              script.string() + " --dump " + dump.string() + " > " +
                              (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "out.txt");

  const auto d = nlohmann::json::parse(ReadFile(dump));
  EXPECT_EQ(d["scene"]["buildIndex"], 11);
  EXPECT_EQ(d["frame"], 160);
  auto object = [&d](const std::string& path) { return evc_test::DumpedObject(d, path); };
  // Four counted strokes: the wear grows by a step each, and each took the wear off the spot.
  const auto hold = evc_test::DumpedFields(object("Manager"), "Hold");
  const float wear = hold["cleanerIndex"].get<float>();
  EXPECT_NEAR(wear, 4 * Hold::kWearPerStroke, 1e-6);
  EXPECT_EQ(hold["numberOfDirt"], 12);
  EXPECT_EQ(hold["dirtCleaned"], 0);
  const float alpha = object("Dirt/Leke1")["sprite"]["color"][3].get<float>();
  EXPECT_NEAR(alpha, 1 - 10 * Hold::kWearPerStroke, 1e-4);
  EXPECT_EQ(object("Dirt/Leke2")["sprite"]["color"][3], 1.0);
  // The sponge has greyed, and the first hint was shown.
  EXPECT_LT(object("Sponge")["sprite"]["color"][0].get<float>(), 1);
  EXPECT_EQ(object("HintCanvas/Hint/Text")["text"], "Süngeri al, lekeleri sil!");
}

}  // namespace
