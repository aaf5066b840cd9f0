// The README's examples as a newcomer copies them: the scripted input plays in the game
// without an error line, and every picture it shows is one the screenshot script makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/runner.h"
#include "tests/harness.h"

namespace {

using evc_test::ReadFile;
using evc_test::SourcePath;

/// The first fenced block after the first line holding `marker` ("" when there is none).
std::string BlockAfter(const std::string& text, const std::string& marker) {
  // Each search starts where the last one ended, so a fence above the marker is never picked up.
  size_t at = text.find(marker);
  if (at == std::string::npos) return "";
  size_t open = text.find("\n```", at);
  if (open == std::string::npos) return "";
  size_t body = text.find('\n', open + 1);
  // Searching from the newline that ends the opening fence line, not past it, lets an empty block
  // close on that same newline and give "".
  size_t close = text.find("\n```", body);
  if (body == std::string::npos || close == std::string::npos) return "";
  // The length keeps the last line's newline: in "```\nab\n```" body is 3 and close is 6, so three
  // characters from 4 give "ab\n".
  return text.substr(body + 1, close - body);
}

TEST(ReadmeTest, TheScriptedInputExamplePlaysWithoutAnErrorLine) {
  const std::string script = BlockAfter(ReadFile(SourcePath("README.md")), "Scripted input is");
  // A missing or wrong block would hold no input to fail on, so the test stops here rather than
  // pass on it.
  ASSERT_NE(script.find(" down "), std::string::npos) << "no example script found:\n" << script;
  evc_test::RegisterGameOnce();
  evc_test::TempDir dir;
  eng::RunOptions o;
  o.headless = true;
  o.assets = SourcePath("assets");
  o.input = dir.Write("example.txt", script);
  o.prefs = dir / "prefs.json";
  eng::Runner runner(o, nullptr);
  // Has to come before the run, since the lines are read back after it.
  runner.engine().log.KeepLines(true);
  ASSERT_EQ(runner.RunToEnd(), 0);
  std::vector<std::string> errors;
  for (const std::string& line : runner.engine().log.Lines())
    if (line.starts_with("error: ")) errors.push_back(line);
  // Comparing with an empty list, not just a count, makes a failure print the offending lines.
  EXPECT_EQ(errors, std::vector<std::string>{}) << script;
}

TEST(ReadmeTest, EveryScreenshotComesFromTheScreenshotScript) {
  std::set<std::string> shots;
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("tools/shots"))) {
    if (file.path().extension() != ".json") continue;
    const auto list = nlohmann::json::parse(ReadFile(file.path().string()));
    for (const auto& shot : list.at("shots")) shots.insert(shot.at("name").get<std::string>());
  }
  std::set<std::string> pictures;
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("docs/screenshots")))
    if (file.path().extension() == ".png") pictures.insert(file.path().stem().string());
  // Set equality checks both directions; a shot name repeated across the JSON files counts once.
  EXPECT_EQ(pictures, shots) << "a picture no shot makes, or a shot never made";

  const std::string readme = ReadFile(SourcePath("README.md"));
  // The captured group is the bare stem, as in pictures: docs/screenshots/title_1.png gives
  // title_1.
  const std::regex shown(R"(docs/screenshots/([A-Za-z0-9_]+)\.png)");
  int links = 0;
  for (std::sregex_iterator m(readme.begin(), readme.end(), shown), end; m != end; ++m, ++links)
    EXPECT_TRUE(pictures.count((*m)[1].str())) << (*m)[0].str() << " is not there";
  // Without a match the loop checks nothing, so at least one link is required.
  EXPECT_GT(links, 0);
}

}  // namespace
