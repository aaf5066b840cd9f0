// The source tree keeps one naming convention: file names in snake_case (the classes inside
// keep their own names), so a file is found by the same rule in engine/, game/ and tests/.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

TEST(SourceTreeTest, EverySourceFileIsNamedInSnakeCase) {
  const std::regex snake("[a-z0-9]+(_[a-z0-9]+)*\\.(cpp|h)");
  std::vector<std::string> misnamed;
  int seen = 0;
  for (const char* top : {"app", "bench", "engine", "game", "platform", "tests"}) {
    const std::filesystem::path root = evc_test::SourcePath(top);
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++seen;
      if (!std::regex_match(entry.path().filename().string(), snake))
        misnamed.push_back(
            std::filesystem::relative(entry.path(), evc_test::SourcePath("")).string());
    }
  }
  EXPECT_GT(seen, 50) << "the source folders were not found";
  EXPECT_EQ(misnamed, std::vector<std::string>{});
}

}  // namespace
