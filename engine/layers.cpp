/*
 * Translates between layer numbers and names through one fixed table.
 */
#include "engine/layers.h"

#include <array>

namespace eng {

namespace {

// Unnamed layers are empty.
constexpr std::array<const char*, 32> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "ball", "current",
};

}  // namespace

int LayerFromName(const std::string& name) {
  // Without this, an empty name would match the unnamed slot 3.
  if (name.empty()) return -1;
  // Slots past the ten listed hold null pointers, hence the test before comparing.
  for (size_t i = 0; i < kLayerNames.size(); ++i)
    if (kLayerNames[i] && name == kLayerNames[i]) return static_cast<int>(i);
  return -1;
}

std::string LayerName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(kLayerNames.size()) || !kLayerNames[layer]) return "";
  return kLayerNames[layer];
}

}  // namespace eng
