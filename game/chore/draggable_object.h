// DraggableObject: what every object the child can take, carry and let go shares.
// Taken, it follows the finger; left, it glides home in one second of game time at
// constant speed, however far it was carried; dropped (members that have a drop), it
// plays its vanishing animation. Members say only what is their own, through the hooks
// below: which collider Take and Leave switch, what else a take does, which flag is
// their return flag, whether they have a drop, whether their home is local, whether
// they step per frame, and what they do before and after the motion (colour fades),
// while taken and on arrival.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_info.h"

namespace eng {
class Collider2D;
}

namespace evc {

class DraggableObject : public eng::Component {
 public:
  /// Follows the pointer.
  bool isTaken = false;
  /// Home, taken before the first frame (world, or local for members with a local home).
  eng::Vec3 endPos;
  /// Where the current glide starts: where the object was let go.
  eng::Vec3 startPos;
  /// Seconds into the current glide or drop animation; 0 when idle.
  float lerpTimer = 0;
  /// Scale before the first frame, and the scale SpinAway ends at.
  eng::Vec3 startSize;
  eng::Vec3 endSize{0, 0, 0};

  /// Starts following the pointer; the collider goes off so the point test sees what
  /// lies beneath.
  void Take();
  /// Lets go: the glide home starts from here and the collider comes back on.
  void Leave();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  /// Take and Leave by name, for members' Describe (t.Inherit<DraggableObject>()).
  static void Describe(eng::TypeInfo<DraggableObject>& t);

  /// Home is reached one second after Leave.
  static constexpr float kGlideSeconds = 1;

 protected:
  enum class Space { World, Local };

  /// The flag that marks the glide home (`left` in most members, `dropped` in some).
  virtual bool& ReturnFlag() = 0;
  /// The flag of the drop animation, or nullptr for members without one.
  virtual bool* DropFlag() { return nullptr; }
  /// The collider that Take and Leave switch: the box collider unless a member says.
  virtual eng::Collider2D* TakeCollider();
  /// Where home, the glide and startPos live; carrying always sets the world position.
  virtual Space HomeSpace() const { return Space::World; }
  /// Steps with the frame (frame time) instead of the physics step.
  virtual bool StepsEveryFrame() const { return false; }

  /// Take has just switched the collider off (a member that starts afresh on each take).
  virtual void OnTake() {}
  /// Before the motion, every step (a colour fade that runs first).
  virtual void BeforeMotion(float /*dt*/) {}
  /// While taken, before the object is put under the finger.
  virtual void WhileTaken() {}
  /// The glide home has just ended, the object exactly at endPos.
  virtual void OnArrivedHome() {}
  /// One step of the drop animation (its flag is set); lerpTimer is the member's to
  /// advance. The default is SpinAway.
  virtual void DropStep(float dt) { SpinAway(dt); }
  /// After the motion, every step, also while taken (a fade that runs last).
  virtual void AfterMotion(float /*dt*/) {}

  /// Sets the drop flag and clears isTaken; the collider stays off. Members with a
  /// drop make it public as their Drop.
  void BeginDrop();
  /// Advances lerpTimer by dt and returns it clamped to 0..1.
  float AdvanceTimer(float dt);
  /// The family's drop: shrinks from startSize to endSize while the spin speeds up
  /// (lerpTimer × 360 degrees added each step); at the end the timer goes back to 0, the
  /// drop flag is cleared and OnDropEnd runs.
  void SpinAway(float dt);
  /// End of SpinAway; the default destroys the object.
  virtual void OnDropEnd();

  eng::Vec3 HomeSpacePosition() const;
  void SetHomeSpacePosition(eng::Vec3 p);

 private:
  void Step(float dt);
  void Glide(float dt);
};

}  // namespace evc
