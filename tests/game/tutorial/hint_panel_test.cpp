// The shared hint piece as the scene README gives it: copied into a scene, it loads
// cleanly and shows the message in the bubble and the hand's fingertip on the target.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

// The first json block under the README's "### HintPanel" heading.
nlohmann::json HintPiece() {
  std::ifstream in(evc_test::SourcePath("assets/scenes/README.md"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  // A missing heading or fence yields a null json value, which holds no "templates" key, so the
  // caller's first assertion stops the test.
  size_t section = readme.find("### HintPanel");
  if (section == std::string::npos) return {};
  size_t open = readme.find("```json\n", section);
  // The 8 is the length of the opening fence with its newline, so the search for the closing fence
  // starts past the opening one.
  size_t close = readme.find("```", open + 8);
  if (open == std::string::npos || close == std::string::npos) return {};
  // The last two arguments turn exceptions off and allow comments in the block. Bad JSON then
  // comes back as a discarded value, which also fails the "templates" check.
  return nlohmann::json::parse(readme.substr(open + 8, close - open - 8), nullptr, false, true);
}

TEST(HintPanelPieceTest, TheReadmePieceShowsTheMessageAndPointsTheFingertip) {
  nlohmann::json piece = HintPiece();
  ASSERT_TRUE(piece.contains("templates")) << "the README's HintPanel block did not parse";
  // The README supplies only the templates. The paths given to the TutorialManager below must
  // match the object names inside them, so renaming a part in the README breaks this test.
  nlohmann::json scene = {{"name", "HintPieceFixture"},
                          {"templates", piece["templates"]},
                          {"objects", nlohmann::json::parse(R"([
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Sponge", "position": [-3, -1]},
    {"template": "HintCanvas"}, {"template": "HintHand"},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "lerpingTime": 1.5,
      "tutorialIndicator": "HintHand", "TutorialPanel": "HintCanvas/Hint",
      "TutorialText": "HintCanvas/Hint/Text", "tutorials": [
        {"Target": "Sponge", "Message": "Süngere dokun!", "LocalPath": "piece_0"}]}]}
  ])")}};
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(scene.dump()));
  h.Step();
  h.Find("Tutorial")->GetComponent<evc::TutorialManager>()->ShowTutorial(0);
  h.Step();
  EXPECT_TRUE(h.Path("HintCanvas/Hint")->activeInHierarchy());
  EXPECT_EQ(h.Path("HintCanvas/Hint/Text")->GetComponent<eng::Text>()->text, "Süngere dokun!");

  // hand.svg is 200 px square with its fingertip at (56, 4) from the top-left corner.
  eng::GameObject* picture = h.Path("HintHand/Picture");
  ASSERT_TRUE(picture->activeInHierarchy());
  const auto* sprite = picture->GetComponent<eng::SpriteRenderer>();
  const eng::Vec2 size = sprite->DrawSize();
  const eng::Vec3 centre = picture->position();
  // The position is the picture's centre and y points up, so the tip is measured from the left
  // edge and down from the top edge. For a picture 2 units square the tip lies 0.44 left of the
  // centre and 0.96 above it.
  const eng::Vec2 fingertip{centre.x - size.x / 2 + size.x * 56 / 200,
                            centre.y + size.y / 2 - size.y * 4 / 200};
  EXPECT_NEAR(fingertip.x, -3, 0.05);
  EXPECT_NEAR(fingertip.y, -1, 0.05);
  // Searching backwards from position 0 matches only at the start of a line, so "error" further
  // along a line is accepted.
  for (const std::string& line : h.log().Lines())
    EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

}  // namespace
