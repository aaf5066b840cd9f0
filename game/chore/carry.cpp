/*
 * Shared steps for picking up an object, gliding it home and shaking a tool. PickUp returns the
 * position a caller can later pass as `home`. The glides report their end by calling a named
 * method on the manager's object.
 */
#include "game/chore/carry.h"

#include "engine/component.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"

namespace evc::chore {

void SetSortingOrder(eng::GameObject& object, int order) {
  if (auto* sprite = object.GetComponent<eng::SpriteRenderer>()) sprite->sortingOrder = order;
}

bool SetBoxCollider(eng::GameObject& object, bool enabled) {
  auto* box = object.GetComponent<eng::BoxCollider2D>();
  // The return value tells whether a collider exists, not whether its state changed.
  if (box) box->SetEnabled(enabled);
  return box != nullptr;
}

bool SetPolygonCollider(eng::GameObject& object, bool enabled) {
  auto* polygon = object.GetComponent<eng::PolygonCollider2D>();
  if (polygon) polygon->SetEnabled(enabled);
  return polygon != nullptr;
}

eng::Vec3 PickUp(eng::GameObject& object) {
  // Only the box collider is switched off; a game using polygon colliders must call
  // SetPolygonCollider itself.
  SetBoxCollider(object, false);
  SetSortingOrder(object, kCarriedSortingOrder);
  return object.position();
}

eng::Tween& GlideHomeAtSpeed(eng::Component& manager, eng::GameObject& object, eng::Vec3 home,
                             float unitsPerSecond, const std::string& callback) {
  // Speed decides the duration, so 10 units at 5 units per second take 2 seconds whatever time
  // MoveTo was given.
  return object.scene()
      .tweens()
      .MoveTo(object, home, kReturnSecondsPassed)
      .Speed(unitsPerSecond)
      .Linear()
      .OnComplete(manager.gameObject(), callback);
}

eng::Tween& GlideHomeOver(eng::Component& manager, eng::GameObject& object, eng::Vec3 home,
                          float seconds, const std::string& callback) {
  return object.scene()
      .tweens()
      .MoveTo(object, home, seconds)
      .OnComplete(manager.gameObject(), callback);
}

eng::Tween& TurnUpright(eng::GameObject& object, float seconds) {
  return object.scene().tweens().RotateTo(object, {0, 0, 0}, seconds);
}

void ShakeExpectedTool(eng::GameObject* tool) {
  if (tool) tool->scene().tweens().ShakeRotation(*tool, kShakeAmount, kShakeSeconds);
}

}  // namespace evc::chore
