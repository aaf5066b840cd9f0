// The game's art, checked against what the SVG rasteriser it links gets wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

// SDL_image's rasteriser reads memory it never wrote while laying out stroke-dasharray on
// some outlines (the dog house's blueprint pieces were such): the dashes came out with stray
// white slivers that changed from run to run, and from screenshot to screenshot. The art
// scripts lay dashes out as short lines of their own (tools/make_shell_art.py, dashed).
TEST(SvgArtTest, NoPictureLeavesItsDashesToTheRasteriser) {
  std::vector<std::string> dashed;
  int seen = 0;
  const std::filesystem::path root = evc_test::SourcePath("assets");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    ++seen;
    if (evc_test::ReadFile(entry.path().string()).find("stroke-dasharray") != std::string::npos)
      dashed.push_back(std::filesystem::relative(entry.path(), root).string());
  }
  EXPECT_GT(seen, 100) << "the art was not found";
  EXPECT_EQ(dashed, std::vector<std::string>{}) << "draw the dashes with dashed() instead";
}

}  // namespace
