/*
 * Turns the pointer's screen position into a point in the z = 0 plane and uses that one point both
 * to find the collider under the finger and to place a carried object. Picking and carrying
 * therefore agree on where the finger is.
 */
#include "game/chore/pointer.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"

namespace evc::chore {

eng::Vec3 PointerWorldPoint(eng::Scene& scene) {
  eng::Engine& engine = scene.engine();
  eng::Vec2 screen = engine.input.PointerPosition();
  eng::Camera* camera = eng::Camera::Main(scene);
  if (!camera) {
    // A scene without a camera is a content mistake; say so once rather than every frame.
    static const eng::Scene* reported = nullptr;
    if (reported != &scene) {
      reported = &scene;
      engine.log.Error("scene '" + scene.name() +
                       "' has no camera to turn the pointer into the world");
    }
    return {screen.x, screen.y, 0};
  }
  eng::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {world.x, world.y, 0};
}

eng::Collider2D* PointTest(eng::Scene& scene, eng::Vec3 world) {
  // The test is 2D: z is dropped, so depth plays no part in what is hit.
  return scene.physics().PointTest(world.xy());
}

eng::GameObject* ObjectUnderPointer(eng::Scene& scene) {
  eng::Collider2D* hit = PointTest(scene, PointerWorldPoint(scene));
  return hit ? &hit->gameObject() : nullptr;
}

void CarryToPointer(eng::GameObject& object) {
  // This replaces z as well, so a carried object loses the depth it had.
  object.SetPosition(PointerWorldPoint(object.scene()));
}

}  // namespace evc::chore
