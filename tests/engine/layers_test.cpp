/*
 * Checks that layer names and numbers map to each other both ways, and which bits the layer masks
 * hold.
 */
#include "engine/layers.h"

#include <gtest/gtest.h>

namespace {

TEST(LayersTest, NamesAndNumbers) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                        {"UI", 5},      {"ball", 8},          {"current", 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(eng::LayerFromName(c.name), c.layer) << c.name;
    EXPECT_EQ(eng::LayerName(c.layer), c.name) << c.name;
  }
  // An unknown name gives -1, a number without a name gives an empty string, and LayerMask(-1) has
  // no bits, so a failed lookup masks nothing.
  EXPECT_EQ(eng::LayerFromName("Ball"), -1) << "names are case-sensitive";
  EXPECT_EQ(eng::LayerFromName(""), -1);
  EXPECT_EQ(eng::LayerName(3), "");
  EXPECT_EQ(eng::LayerName(32), "");
  EXPECT_EQ(eng::LayerName(-1), "");
  EXPECT_EQ(eng::LayerMask(-1), 0u);
  EXPECT_EQ(eng::kDefaultRaycastLayers & eng::LayerMask(2), 0u);
  EXPECT_NE(eng::kDefaultRaycastLayers & eng::LayerMask(8), 0u);
}

}  // namespace
