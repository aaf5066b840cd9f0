// Where the child's finger is in the world, and what lies under it. Every chore game
// and the toy-box games pick and drop through these two, so they agree on what "under
// the finger" means.
#pragma once
#include "engine/math.h"

namespace eng {
class Collider2D;
class Engine;
class GameObject;
class Scene;
}  // namespace eng

namespace evc::chore {

/// The pointer's screen position turned into world coordinates by the scene's main
/// camera, with z = 0 (carried objects are drawn in the z = 0 plane). Without a camera
/// the screen position itself is returned and an error is logged once per scene.
eng::Vec3 PointerWorldPoint(eng::Scene& scene);

/// The enabled collider that contains `world` (a zero-length ray test with the default
/// layer mask), or nullptr. A carried object's collider is off, so this reports what
/// lies beneath it.
eng::Collider2D* PointTest(eng::Scene& scene, eng::Vec3 world);

/// The object of the collider under the pointer, or nullptr.
eng::GameObject* ObjectUnderPointer(eng::Scene& scene);

/// Puts the carried object under the finger: the pointer world point, z = 0.
void CarryToPointer(eng::GameObject& object);

}  // namespace evc::chore
