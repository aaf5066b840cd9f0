// Physics layers: numbers 0..31 with names. Layer 2 ("Ignore Raycast") is skipped by
// the point test's default mask.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// Every layer but layer 2.
constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

/// Layer number of a name ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
/// "UI" 5, "ball" 8, "current" 9), or -1.
int LayerFromName(const std::string& name);
std::string LayerName(int layer);
/// The mask bit of a layer; none for a number outside 0..31.
inline uint32_t LayerMask(int layer) { return layer < 0 || layer > 31 ? 0 : (1u << layer); }

}  // namespace eng
