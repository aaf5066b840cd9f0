// The tool board scene as the child meets it: two sets of six tools, each with its
// outlined place on its own board, big enough for a finger and nothing else to pick up;
// the hint; the back button to the father's panel; and the scripted child of
// tests/scripts/tool_organizing.txt who hangs every tool through the game's own binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/chore/tool_target_script.h"
#include "game/shell/keys.h"
#include "game/sound/sound_manager.h"
#include "game/toolorganizing/tool_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using evc::ToolManager;

float Degrees(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }

class ToolOrganizingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene(evc::scenes::kToolOrganizing));
    board = h.Find("Manager")->GetComponent<ToolManager>();
    ASSERT_NE(board, nullptr);
    h.Step();
  }
  /// The height in screen pixels of an object's box collider, as it lies.
  float ScreenHeight(const eng::GameObject& o) {
    auto* box = o.GetComponent<eng::BoxCollider2D>();
    const float half = box->size.y * o.lossyScale().y / 2;
    return h.WorldToScreen(o.position() + eng::Vec3{0, half, 0}).y -
           h.WorldToScreen(o.position() - eng::Vec3{0, half, 0}).y;
  }

  evc_test::Harness h;
  ToolManager* board = nullptr;
};

TEST_F(ToolOrganizingSceneTest, EachSetHasSixToolsWithTheirOutlinedPlacesOnTheirOwnBoard) {
  EXPECT_EQ(h.scene().name(), "ToolOrganizing");
  struct Set {
    eng::GameObject* tools;
    eng::GameObject* places;
    bool shown;
  };
  const Set sets[] = {{board->toolSet1.get(), board->toolTargets1.get(), true},
                      {board->toolSet2.get(), board->toolTargets2.get(), false}};
  std::set<const eng::GameObject*> tools;
  for (const Set& set : sets) {
    ASSERT_NE(set.tools, nullptr);
    ASSERT_NE(set.places, nullptr);
    EXPECT_EQ(set.tools->activeSelf(), set.shown);
    EXPECT_EQ(set.places->activeSelf(), set.shown);
    ASSERT_EQ(set.tools->childCount(), 6u);
    std::set<const eng::GameObject*> places;
    for (int i = 0; i < 6; ++i) {
      const eng::GameObject& tool = *set.tools->GetChild(i);
      SCOPED_TRACE(tool.Path());
      tools.insert(&tool);
      auto* sprite = tool.GetComponent<eng::SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      EXPECT_FALSE(sprite->sprite->missing);
      EXPECT_EQ(sprite->sortingOrder, 0);
      ASSERT_NE(tool.GetComponent<eng::BoxCollider2D>(), nullptr);
      auto* target = tool.GetComponent<evc::toolTargetScript>();
      ASSERT_NE(target, nullptr);
      const eng::GameObject* place = target->targetPosition.get();
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->parent(), set.places);
      places.insert(place);
      // The outline is drawn at the angle the tool takes, so the tool covers it there.
      EXPECT_NEAR(Degrees(place->eulerAngles().z), Degrees(target->targetRotation.z), 0.01f);
      auto* outline = place->GetComponent<eng::SpriteRenderer>();
      ASSERT_NE(outline, nullptr);
      EXPECT_FALSE(outline->sprite->missing);
      EXPECT_LT(outline->sortingOrder, sprite->sortingOrder);
      EXPECT_EQ(place->position().z, 0);
    }
    EXPECT_EQ(places.size(), 6u);
  }
  // Any collider is picked up as a tool: the tools are the only ones.
  h.scene().ForEachObject([&](const eng::GameObject& o) {
    if (o.GetComponent<eng::Collider2D>()) {
      EXPECT_TRUE(tools.count(&o)) << o.Path();
    }
  });

  auto* sounds = evc::PlayerIn<evc::SoundManager>(board->soundManager.get());
  ASSERT_NE(sounds, nullptr);
  ASSERT_EQ(sounds->sounds.size(), 2u);  // the click, the soft "not there"
  for (const eng::AudioClip* clip : sounds->sounds) EXPECT_FALSE(clip->missing) << clip->path;
  ASSERT_NE(board->tebrikler.get(), nullptr);
  EXPECT_FALSE(board->tebrikler->activeSelf());
  EXPECT_NE(board->maincanvas.get(), nullptr);
  EXPECT_NE(board->loadingCanvas.get(), nullptr);
  h.scene().ForEachObject([](const eng::GameObject& o) {
    for (auto* s : o.GetComponents<eng::SpriteRenderer>()) {
      if (s->sprite) {
        EXPECT_FALSE(s->sprite->missing) << o.Path() << ": " << s->sprite->path;
      }
    }
  });
  EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(ToolOrganizingSceneTest, EveryToolIsAFingerWideAndTheOneUnderTheFingerWhereItLies) {
  const float screenHeight = h.engine().screenSize.y;
  for (eng::GameObject* set : {board->toolSet1.get(), board->toolSet2.get()}) {
    set->SetActive(true);
    for (size_t i = 0; i < set->childCount(); ++i) {
      eng::GameObject& tool = *set->GetChild(i);
      EXPECT_GE(ScreenHeight(tool), 0.08f * screenHeight) << tool.name();
      eng::Collider2D* hit = h.scene().physics().PointTest(tool.position().xy());
      ASSERT_NE(hit, nullptr) << tool.name();
      EXPECT_EQ(&hit->gameObject(), &tool) << tool.name();
    }
    set->SetActive(false);
  }
}

TEST_F(ToolOrganizingSceneTest, TheHintShowsTheFirstToolsWayAndAToolHungOnItsOutlineStays) {
  auto& hints = *h.Find("Manager")->GetComponent<evc::TutorialManager>();
  EXPECT_EQ(hints.currentTutorial, ToolManager::kFirstHint);
  EXPECT_EQ(hints.TutorialText->text, "Her aleti panodaki yerine as!");
  const auto& step = hints.tutorials[ToolManager::kFirstHint];
  eng::GameObject& first = *board->toolSet1->GetChild(0);
  EXPECT_EQ(step.Target.get(), &first);
  EXPECT_EQ(step.DragTarget.get(),
            first.GetComponent<evc::toolTargetScript>()->targetPosition.get());

  h.Down(h.ScreenOf(first));
  h.Step();
  EXPECT_EQ(hints.currentTutorial, -1);
  const eng::Vec2 place = h.ScreenOf(*step.DragTarget);
  h.Move(place + eng::Vec2{30, -20});
  h.Step();
  h.Up(place + eng::Vec2{30, -20});
  h.Step();
  EXPECT_EQ(board->numberOfToolsInserted, 1);
  h.StepSeconds(2.1f);
  EXPECT_LT(eng::Distance(first.position(), step.DragTarget->position()), 1e-3f);
}

TEST_F(ToolOrganizingSceneTest, TheSpeakerSaysTheHintAgainAndOnlyAPressOnTheBoardPassesIt) {
  auto& hints = *h.Find("Manager")->GetComponent<evc::TutorialManager>();
  const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  auto said = [&] {
    return std::count_if(played.begin(), played.end(),
                         [](const std::string& p) { return p.rfind("voice/", 0) == 0; });
  };
  EXPECT_EQ(said(), 1);  // said when it showed
  h.Tap(h.ScreenOf(*h.Path("HintCanvas/Hint/Speaker")));
  EXPECT_EQ(said(), 2);
  EXPECT_EQ(hints.currentTutorial, ToolManager::kFirstHint);
  EXPECT_FALSE(board->toolPickedUp);
  h.Tap(h.ScreenOf(*board->toolSet1->GetChild(2)));
  EXPECT_EQ(hints.currentTutorial, -1);
}

TEST_F(ToolOrganizingSceneTest, TheBackButtonOpensTheFathersPanel) {
  h.Tap(h.ScreenOf(*h.Path("BoardCanvas/Back")));
  h.StepSeconds(2.3f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), ToolManager::kLastGameLeaving);
  EXPECT_TRUE(h.Path("MenuCanvas/4/Baba")->activeSelf());
}

using evc_test::ReadFile;

// tests/scripts/tool_organizing.txt: a child who misses once, then hangs all twelve tools,
// and ends on the father's panel of the menu, through the game's own binary.
TEST(ToolOrganizingScriptTest, TheScriptedChildHangsBothSetsAndEndsOnTheFathersPanel) {
  // A folder of this run's own: test runs side by side never share one.
  const evc_test::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path prefs = dir / "prefs.json", log = dir / "log.txt", out = dir / "out.txt";
  std::ofstream(prefs) << nlohmann::json{{"lastgame", 5}, {"Music", 0}}.dump();
  const std::string command =
      std::string(EVC_GAME_BINARY) + " --headless --frames 3000 --scene 6 --assets " +
      evc_test::SourcePath("assets") + " --prefs " + prefs.string() + " --log " + log.string() +
      " --input " + evc_test::SourcePath("tests/scripts/tool_organizing.txt") + " > " +
      out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(out);

  // The script's last event names the menu's tool card, found only on the father's panel:
  // an error line would say it was not there.
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("error", 0), 0u) << line;
  const auto stored = nlohmann::json::parse(ReadFile(prefs));
  EXPECT_EQ(stored.value(evc::keys::kLastGame, 0), ToolManager::kLastGameFinished);
  EXPECT_EQ(stored.value("ToolsHint0", 1), 0);
}

}  // namespace
