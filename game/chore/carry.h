// The pick-up and the way home that the chore managers share. Each manager keeps its
// own flags (`objectOnMove`, `objectOnReset`, ...) and calls these for the mechanics,
// so that every game picks, raises, glides and shakes the same way.
#pragma once
#include <string>

#include "engine/math.h"

namespace eng {
class Component;
class GameObject;
class Tween;
}  // namespace eng

namespace evc::chore {

/// A carried object is drawn over everything; back home it returns to order 0.
inline constexpr int kCarriedSortingOrder = 1000;
inline constexpr int kRestingSortingOrder = 0;
/// Moves home that give a speed also pass this time, which the speed overrides.
inline constexpr float kReturnSecondsPassed = 2;
/// The wobble of the tool the child should take next: up to 10 degrees about z,
/// dying down over the tweens' default second.
inline constexpr eng::Vec3 kShakeAmount{0, 0, 10};
inline constexpr float kShakeSeconds = 1;
/// The callback that most return tweens name.
inline constexpr char kActivateCollider[] = "ActivateColliderOfCurrentObject";

/// Sets the sorting order of the object's sprite (no sprite: nothing to do).
void SetSortingOrder(eng::GameObject& object, int order);
/// Switches the object's box collider (or its polygon collider, for games that ask) on
/// or off; false when the object has none.
bool SetBoxCollider(eng::GameObject& object, bool enabled);
bool SetPolygonCollider(eng::GameObject& object, bool enabled);

/// The common pick-up: box collider off and sprite raised to kCarriedSortingOrder.
/// Returns the object's world position, the home most games remember.
eng::Vec3 PickUp(eng::GameObject& object);

/// Glides `object` to `home` (world) at `unitsPerSecond`, linear, and then calls
/// `callback` by name on the manager's own object.
eng::Tween& GlideHomeAtSpeed(eng::Component& manager, eng::GameObject& object, eng::Vec3 home,
                             float unitsPerSecond, const std::string& callback = kActivateCollider);
/// Glides `object` to `home` over `seconds` with the default ease-out, then the callback.
eng::Tween& GlideHomeOver(eng::Component& manager, eng::GameObject& object, eng::Vec3 home,
                          float seconds, const std::string& callback = kActivateCollider);
/// Turns `object` back upright, to (0, 0, 0), over `seconds` with the default easing.
eng::Tween& TurnUpright(eng::GameObject& object, float seconds);

/// Wobbles the tool the game expects next, to draw the child's eye; nullptr: none.
void ShakeExpectedTool(eng::GameObject* tool);

}  // namespace evc::chore
