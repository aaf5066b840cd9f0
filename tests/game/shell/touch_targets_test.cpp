// Every scene of the build, measured as a small child's finger meets it: each collider a
// child can press, carry or drop onto, and each button, must be at least kLeast pixels
// on its short side on the 1920x1080 design screen (about 15 mm on a 10-inch tablet).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/layers.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "tests/harness.h"

namespace {

constexpr float kLeast = 130;

// Colliders that no finger aims at, by scene and path: the walls the shooter's balls bounce
// off, and the skipping girl's feet that the rope meets.
const std::set<std::pair<std::string, std::string>> kUntouched = {
    {"scenes/balloon_shooter.json", "Ceiling"},  {"scenes/balloon_shooter.json", "Floor"},
    {"scenes/balloon_shooter.json", "LeftPost"}, {"scenes/balloon_shooter.json", "RightPost"},
    {"scenes/skipping.json", "Kiz/Ayaklar"},
};

// Colliders a finger may aim at: not the physics of the toy games (the shooter's balls on
// their layers, the listed walls), nor the triggers that only notice what passes.
bool IsTouchable(const std::string& scene, const eng::Collider2D& c) {
  if (c.isTrigger || kUntouched.contains({scene, c.gameObject().Path()})) return false;
  const int layer = c.gameObject().layer();
  return layer != eng::LayerFromName("ball") && layer != eng::LayerFromName("current") &&
         layer != eng::kIgnoreRaycastLayer;
}

// The narrowest width of a convex outline: the least, over its edges, of the farthest
// point from that edge's line.
float NarrowestWidth(const std::vector<eng::Vec2>& points) {
  float least = std::numeric_limits<float>::max();
  for (size_t i = 0; i < points.size(); ++i) {
    const eng::Vec2 a = points[i], b = points[(i + 1) % points.size()];
    const eng::Vec2 edge = b - a;
    const float length = std::hypot(edge.x, edge.y);
    if (length <= 0) continue;
    float farthest = 0;
    for (const eng::Vec2 p : points)
      farthest = std::max(farthest, std::abs(edge.x * (p.y - a.y) - edge.y * (p.x - a.x)) / length);
    least = std::min(least, farthest);
  }
  return least;
}

struct Target {
  std::string path;
  float shortSide;  // screen pixels
  bool button = false;
};

// The short side of a collider in screen pixels, through the main camera.
float ColliderShortSide(const eng::Collider2D& c, float pixelsPerUnit) {
  const eng::Vec3 s = c.gameObject().lossyScale();
  const float sx = std::abs(s.x), sy = std::abs(s.y);
  if (auto* box = dynamic_cast<const eng::BoxCollider2D*>(&c))
    return std::min(box->size.x * sx, box->size.y * sy) * pixelsPerUnit;
  if (auto* circle = dynamic_cast<const eng::CircleCollider2D*>(&c))
    return 2 * circle->radius * std::max(sx, sy) * pixelsPerUnit;
  if (auto* polygon = dynamic_cast<const eng::PolygonCollider2D*>(&c)) {
    std::vector<eng::Vec2> scaled;
    for (const eng::Vec2 p : polygon->points) scaled.push_back({p.x * sx, p.y * sy});
    return NarrowestWidth(scaled) * pixelsPerUnit;
  }
  return 0;
}

std::vector<Target> TargetsOf(evc_test::Harness& h, const std::string& scene) {
  std::vector<Target> targets;
  auto* camera = eng::Camera::Main(h.scene());
  // Pixels per world unit: two points a unit apart, through the camera.
  float pixelsPerUnit = 0;
  if (camera) {
    const eng::Vec3 a = camera->WorldToScreenPoint({0, 0, 0}, {1920, 1080});
    const eng::Vec3 b = camera->WorldToScreenPoint({1, 0, 0}, {1920, 1080});
    pixelsPerUnit = std::abs(b.x - a.x);
  }
  h.scene().ForEachObject([&](eng::GameObject& o) {
    for (auto* c : o.GetComponents<eng::Collider2D>())
      if (camera && IsTouchable(scene, *c))
        targets.push_back({o.Path(), ColliderShortSide(*c, pixelsPerUnit)});
    if (auto* button = o.GetComponent<eng::Button>()) {
      auto* rect = o.GetComponent<eng::RectTransform>();
      // A button with no size, laid over the whole screen, takes any press (the loading
      // screen's); it is no target to aim at.
      if (rect && !button->onClick.empty()) {
        const eng::Vec3 s = o.lossyScale();
        const eng::Vec2 px = eng::CanvasToScreen({0, 0}, {1920, 1080});
        const eng::Vec2 corner = eng::CanvasToScreen(
            {rect->size.x * std::abs(s.x), rect->size.y * std::abs(s.y)}, {1920, 1080});
        targets.push_back(
            {o.Path(), std::min(std::abs(corner.x - px.x), std::abs(corner.y - px.y)), true});
      }
    }
  });
  return targets;
}

// The measure itself, on a small scene of known sizes: a kitchen-like camera (54 px to a
// unit), a box, a circle stretched on one axis, a triangle under a scaled parent, a
// trigger and a small button.
TEST(TouchTargetsTest, MeasuresCollidersThroughTheCameraAndButtonsOnTheCanvas) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 10}]},
    {"name": "Box", "components": [{"type": "BoxCollider2D", "size": [2, 3]}]},
    {"name": "Round", "scale": [2, 1, 1], "components": [{"type": "CircleCollider2D", "radius": 1}]},
    {"name": "Half", "scale": 0.5, "children": [
      {"name": "Gable", "components": [{"type": "PolygonCollider2D",
        "points": [[-3, 0], [3, 0], [0, 2]]}]}]},
    {"name": "Sensor", "components": [{"type": "BoxCollider2D", "size": [0.1, 0.1],
                                       "isTrigger": true}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Small", "components": [{"type": "RectTransform", "size": [150, 120]},
        {"type": "Button", "onClick": [{"target": "Box", "method": "Nothing"}]}]}]}
  ]})"));
  h.Step();
  std::map<std::string, float> measured;
  for (const Target& t : TargetsOf(h, "fixture")) measured[t.path] = t.shortSide;
  EXPECT_EQ(measured.size(), 4u) << "the trigger is no target";
  EXPECT_NEAR(measured["Box"], 2 * 54, 0.01);
  EXPECT_NEAR(measured["Round"], 4 * 54, 0.01);
  // The triangle's narrowest width is its height: 2, halved by its parent.
  EXPECT_NEAR(measured["Half/Gable"], 1 * 54, 0.01);
  EXPECT_NEAR(measured["Canvas/Small"], 120, 0.01);
}

TEST(TouchTargetsTest, EveryTargetInEverySceneIsAFingerWide) {
  const nlohmann::json build =
      nlohmann::json::parse(evc_test::ReadFile(evc_test::SourcePath("assets/scenes/build.json")));
  std::map<int, std::string> scenes;  // in build order
  for (const auto& [index, file] : build["scenes"].items()) scenes[std::stoi(index)] = file;
  for (const auto& [index, file] : scenes) {
    SCOPED_TRACE(file);
    evc_test::Harness h;
    ASSERT_TRUE(h.LoadScene(index));
    h.Step();
    const std::vector<Target> targets = TargetsOf(h, file);
    // What is left smallest, of the things carried or dropped onto and of the buttons.
    std::printf("scene %d (%s):", index, file.c_str());
    for (const bool button : {false, true}) {
      const Target* smallest = nullptr;
      for (const Target& t : targets)
        if (t.button == button && (!smallest || t.shortSide < smallest->shortSide)) smallest = &t;
      if (smallest)
        std::printf(" smallest %s %.0f px (%s);", button ? "button" : "collider",
                    smallest->shortSide, smallest->path.c_str());
    }
    std::printf("\n");
    for (const Target& t : targets)
      EXPECT_GE(t.shortSide, kLeast) << t.path << " is " << t.shortSide << " px on its short side";
  }
}

}  // namespace
