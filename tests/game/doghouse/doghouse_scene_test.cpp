// The dog-house scene of the build as the child meets it: what it holds, that every part,
// pot and the brush is a big target under the finger, that each blueprint piece answers
// on its place, and the scripted child of tests/scripts/doghouse_build_paint.txt, who
// builds the whole house and paints every part, in the game and through the game's own
// binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/script.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/chore/tool_target_script.h"
#include "game/doghouse/color_object.h"
#include "game/doghouse/construction_item.h"
#include "game/doghouse/dog_house_manager.h"
#include "game/doghouse/palette_object.h"
#include "game/shell/keys.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using evc::DogHouseManager;
using evc_test::ReadFile;

constexpr int kDogHouse = 5;
constexpr char kScript[] = "tests/scripts/doghouse_build_paint.txt";

class DogHouseSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene(kDogHouse));
    manager = h.Find("Manager")->GetComponent<DogHouseManager>();
    ASSERT_NE(manager, nullptr);
    h.Step();
  }
  /// Height and width in screen pixels of what answers the finger on an object.
  eng::Vec2 ScreenSize(const eng::GameObject& o) {
    eng::Vec2 size;
    if (auto* box = o.GetComponent<eng::BoxCollider2D>()) {
      size = box->size;
    } else if (auto* polygon = o.GetComponent<eng::PolygonCollider2D>()) {
      eng::Vec2 lo = polygon->points[0], hi = lo;
      for (eng::Vec2 p : polygon->points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      size = hi - lo;
    }
    const eng::Vec3 scale = o.lossyScale();
    return {size.x * scale.x * 100, size.y * scale.y * 100};
  }
  eng::GameObject* Under(eng::Vec3 world) {
    eng::Collider2D* c = h.scene().physics().PointTest(world.xy());
    return c ? &c->gameObject() : nullptr;
  }

  evc_test::Harness h;
  DogHouseManager* manager = nullptr;
};

TEST_F(DogHouseSceneTest, HoldsEightPartsTheirBlueprintAndThePaintsOutOfReach) {
  ASSERT_EQ(manager->parts.size(), 8u);
  ASSERT_EQ(manager->bluePrints.size(), 8u);
  const float finger = 0.08f * h.engine().screenSize.y;
  for (size_t i = 0; i < 8; ++i) {
    eng::GameObject& part = *manager->parts[i];
    eng::GameObject& piece = *manager->bluePrints[i];
    SCOPED_TRACE(part.name());
    EXPECT_EQ(piece.name(), part.name());
    EXPECT_TRUE(piece.CompareTag("blueprint"));
    ASSERT_NE(part.GetComponent<evc::ConstructionItem>(), nullptr);
    auto* target = part.GetComponent<evc::toolTargetScript>();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->targetPosition.get(), nullptr);
    // Its place marker lies on its own piece and on no other, and so does every point a
    // fingertip's offset (35 px) away from it, whichever way: every part forgives alike.
    const eng::Vec3 place = target->targetPosition->position();
    EXPECT_EQ(Under(place), &piece);
    for (const eng::Vec3 off : {eng::Vec3{0.35f, 0, 0}, eng::Vec3{-0.35f, 0, 0},
                                eng::Vec3{0, 0.35f, 0}, eng::Vec3{0, -0.35f, 0}})
      EXPECT_EQ(Under(place + off), &piece) << off.x << ", " << off.y;
    // A big target, lying free on the grass with nothing over it.
    const eng::Vec2 size = ScreenSize(part);
    EXPECT_GE(std::min(size.x, size.y), finger);
    EXPECT_EQ(Under(part.position()), &part);
    const eng::Vec2 at = h.ScreenOf(part);
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, h.engine().screenSize.x);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, h.engine().screenSize.y);
  }
  // The paints wait beyond the right edge.
  ASSERT_NE(manager->colorEqu.get(), nullptr);
  EXPECT_GT(h.ScreenOf(*h.Find("KirmiziBoya")).x, h.engine().screenSize.x);
  EXPECT_FALSE(manager->restartbutton->activeSelf());
  int codes = 0;
  for (const auto& child : manager->colorEqu->children()) {
    if (auto* pot = child->GetComponent<evc::ColorObject>()) {
      codes |= 1 << pot->color;
      EXPECT_GE(std::min(ScreenSize(*child).x, ScreenSize(*child).y), finger) << child->name();
    }
  }
  EXPECT_EQ(codes, 0b1110) << "one pot of each of red, yellow and blue";
  EXPECT_NE(manager->colorPalet->GetComponent<evc::PaletteObject>(), nullptr);

  auto* sounds = manager->soundManager.get();
  ASSERT_NE(sounds, nullptr);
  ASSERT_GT(sounds->sounds.size(), static_cast<size_t>(DogHouseManager::kSnapSound));
  for (const eng::AudioClip* clip : sounds->sounds) EXPECT_FALSE(clip->missing) << clip->path;
  h.scene().ForEachObject([](const eng::GameObject& o) {
    for (auto* s : o.GetComponents<eng::SpriteRenderer>()) {
      if (s->sprite) {
        EXPECT_FALSE(s->sprite->missing) << o.Path() << ": " << s->sprite->path;
      }
    }
  });

  auto& hints = *manager->tutorialManager;
  EXPECT_EQ(hints.currentTutorial, DogHouseManager::kBuildHint);
  EXPECT_EQ(hints.TutorialText->text, "Parçaları plana yerleştir!");
  EXPECT_EQ(hints.tutorials[DogHouseManager::kPaintHint].Message, "Boyayı dök, fırçayla boya!");
  EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(DogHouseSceneTest, NoPartLiesUnderTheFirstHintsBubble) {
  eng::GameObject* bubble = h.Path("HintCanvas/Hint");
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(bubble->activeInHierarchy());
  const auto* rect = bubble->GetComponent<eng::RectTransform>();
  const eng::Vec2 screen = h.engine().screenSize;
  // Every point of the screen where the finger would take a part, in canvas units.
  int partPoints = 0;
  for (float x = -9.6f; x <= 9.6f; x += 0.1f) {
    for (float y = -5.4f; y <= 5.4f; y += 0.1f) {
      eng::GameObject* hit = Under({x, y, 0});
      if (!hit || !hit->GetComponent<evc::ConstructionItem>()) continue;
      ++partPoints;
      const eng::Vec2 canvas = eng::ScreenToCanvas(h.WorldToScreen({x, y, 0}), screen);
      ASSERT_FALSE(rect->ContainsCanvasPoint(canvas))
          << hit->name() << " under the bubble at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(partPoints, 0);
}

TEST_F(DogHouseSceneTest, TheBackButtonIsTheManagers) {
  eng::GameObject* back = h.Path("DogHouseCanvas/Back");
  ASSERT_NE(back, nullptr);
  const auto& onClick = back->GetComponent<eng::Button>()->onClick;
  ASSERT_EQ(onClick.size(), 1u);
  EXPECT_EQ(onClick[0].target.get(), &manager->gameObject());
  EXPECT_EQ(onClick[0].method, "BackToMenu");
}

TEST_F(DogHouseSceneTest, TheScriptedChildBuildsTheHouseAndPaintsEveryPart) {
  std::string error;
  auto events = eng::ParseScript(ReadFile(evc_test::SourcePath(kScript)), error);
  ASSERT_TRUE(events) << error;
  std::vector<eng::Color> before;
  for (auto& part : manager->parts)
    before.push_back(part->GetComponent<eng::SpriteRenderer>()->color);

  // Played up to the back button, frame by frame as the binary plays it.
  eng::ScriptPlayer player(*events);
  long back = 0;
  for (const auto& e : *events)
    if (e.target == "Back") back = e.frame;
  ASSERT_GT(back, 0);
  h.Step();
  // The praise of the built house comes once the last part has settled, before the paints;
  // the praise of the painted house once every part has its colour.
  eng::GameObject& built = *h.Path("KutlamaCanvas/Afis");
  eng::GameObject& painted = *h.Path("BoyaKutlamaCanvas/Afis");
  long builtAt = 0, paintedAt = 0, paintsIn = 0;
  for (long frame = 2; frame < back; ++frame) {
    h.engine().input.BeginFrame();
    player.Apply(h.engine(), frame);
    h.engine().Frame(1.0f / 60);
    if (!builtAt && built.activeSelf()) builtAt = frame;
    if (!paintedAt && painted.activeSelf()) paintedAt = frame;
    if (!paintsIn && manager->disableInput) paintsIn = frame;
  }
  EXPECT_GT(builtAt, 0);
  EXPECT_LT(builtAt, paintsIn);
  EXPECT_GT(paintedAt, paintsIn);
  const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/common/cheer.wav"), 1);
  EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/common/cheer_big.wav"), 1);
  EXPECT_EQ(manager->numberOfToolsInserted, 8);
  for (size_t i = 0; i < 8; ++i) {
    const eng::Color now = manager->parts[i]->GetComponent<eng::SpriteRenderer>()->color;
    EXPECT_FALSE(now.r == before[i].r && now.g == before[i].g && now.b == before[i].b)
        << manager->parts[i]->name() << " is still its first colour";
  }
}

// The dog-house card of the father's panel opens the scene, and its back button brings the
// child back to that panel.
TEST(DogHouseWayTest, TheFathersCardOpensTheDogHouseAndItsBackButtonReturnsToThatPanel) {
  evc_test::Harness h;
  h.prefs().SetInt(evc::keys::kLastGame, DogHouseManager::kLastGame);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kMainMenu));
  h.StepSeconds(2);
  eng::GameObject* card = h.Path("MenuCanvas/4/Baba/KopekKulubesi");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->activeInHierarchy());
  EXPECT_TRUE(card->GetComponent<eng::Button>()->interactable);
  h.Tap(h.ScreenOf(*card));
  h.StepSeconds(2.5f);
  ASSERT_EQ(h.scene().buildIndex(), kDogHouse);
  h.Tap(h.ScreenOf(*h.Path("DogHouseCanvas/Back")));
  h.StepSeconds(2.5f);
  ASSERT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
  h.StepSeconds(2);
  EXPECT_TRUE(h.Path("MenuCanvas/4/Baba")->activeInHierarchy());
  EXPECT_FALSE(h.Path("MenuCanvas/0/AnaMenu")->activeInHierarchy());
}

// The same child through the game's binary, to the menu: no error line, the menu's father
// panel to come back to, and the two hints passed.
TEST(DogHouseScriptTest, BuildsAndPaintsTheHouseThroughTheBinaryAndLeavesForTheMenu) {
  // A folder of this run's own: test runs side by side never share one.
  const evc_test::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path prefs = dir / "prefs.json", log = dir / "log.txt", out = dir / "out.txt";
  const std::string command =
      std::string(EVC_GAME_BINARY) + " --headless --scene " + std::to_string(kDogHouse) +
      " --assets " + evc_test::SourcePath("assets") + " --prefs " + prefs.string() + " --log " +
      log.string() + " --input " + evc_test::SourcePath(kScript) + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
  std::istringstream lines(ReadFile(log));
  int painted = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("error", 0), 0u) << line;
    painted += line == "1";
  }
  EXPECT_GT(painted, 0);
  const auto stored = nlohmann::json::parse(ReadFile(prefs));
  EXPECT_EQ(stored.value(evc::keys::kLastGame, 0), DogHouseManager::kLastGame);
  EXPECT_EQ(stored.value("DogHouseHint0", 1), 0);
  EXPECT_EQ(stored.value("DogHouseHint1", 1), 0);
}

}  // namespace
