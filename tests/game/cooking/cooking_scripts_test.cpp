// The scripted child of tests/scripts/cooking_all_dishes.txt, who cooks the eight dishes
// one after another: through the game's own binary (no error line: each dish's done mark
// was there to be touched when its dish was served), and replayed here to look at the
// chooser at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/script.h"
#include "engine/ui.h"
#include "game/cooking/cooking_manager.h"
#include "game/shell/keys.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using evc_test::ReadFile;

constexpr char kScript[] = "tests/scripts/cooking_all_dishes.txt";
constexpr float kFrameTime = 0.05f;

TEST(CookingScriptTest, TheScriptedChildCooksAllEightDishesThroughTheBinary) {
  // A folder of this run's own: test runs side by side never share one.
  const evc_test::TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path log = dir / "log.txt", out = dir / "out.txt", prefs = dir / "prefs.json";
  const std::string command =
      std::string(EVC_GAME_BINARY) + " --headless --frame-time 0.05 --scene 3 --assets " +
      evc_test::SourcePath("assets") + " --prefs " + prefs.string() + " --log " + log.string() +
      " --input " + evc_test::SourcePath(kScript) + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("error", 0), 0u) << line;
  // The hints the child was shown are passed for good.
  const std::string stored = ReadFile(prefs);
  for (const char* key :
       {"CookingHint0", "CookingHint2", "CookingHint3", "CookingHint4", "CookingHint5"})
    EXPECT_NE(stored.find(std::string("\"") + key + "\": 0"), std::string::npos) << stored;
}

TEST(CookingScriptTest, AfterTheScriptEveryDishIsMarkedDoneAndItsButtonAsleep) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadScene(evc::scenes::kCooking));
  std::string error;
  auto events = eng::ParseScript(ReadFile(evc_test::SourcePath(kScript)), error);
  ASSERT_TRUE(events) << error;
  eng::ScriptPlayer player(std::move(*events));
  bool going = true;
  for (long frame = 0; going && !player.finished(); ++frame) {
    h.engine().input.BeginFrame();
    going = player.Apply(h.engine(), frame);
    h.engine().Frame(kFrameTime);
  }
  auto* m = h.Find("Manager")->GetComponent<evc::CookingManager>();
  EXPECT_EQ(m->currentRecepi, 7);
  for (int dish = 0; dish < 8; ++dish) {
    eng::GameObject& entry = *m->recepiButtonList[static_cast<size_t>(dish)];
    EXPECT_TRUE(entry.GetChild(0)->activeSelf()) << dish;
    EXPECT_FALSE(entry.GetChild(1)->GetComponent<eng::Button>()->interactable) << dish;
  }
  for (const std::string& line : h.log().Lines()) EXPECT_NE(line.rfind("error", 0), 0u) << line;
}

}  // namespace
