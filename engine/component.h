// Component: a piece of behaviour or data attached to a GameObject, with the
// lifecycle notices the engine sends it. Game behaviours derive from Component.
#pragma once
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {

class Collider2D;
class Engine;
class Scene;
struct TypeInfoBase;

class Component : public Tracked {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const { return object_->scene(); }
  Engine& engine() const;

  /// The registered type of this component (name, fields, operations), or nullptr
  /// for a type never registered.
  const TypeInfoBase* type() const { return type_; }

  bool enabled() const { return enabled_; }
  /// Enables or disables the component (OnEnable/OnDisable when its object is active).
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const { return object_->GetComponent<T>(); }

  // --- lifecycle notices; override what you need ---
  /// Once, when the component is created (for an inactive object: when first shown).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Once, before the component's first frame.
  virtual void Start() {}
  /// Every frame while active and enabled.
  virtual void Update() {}
  /// Every fixed physics step while active and enabled.
  virtual void FixedUpdate() {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  /// Another collider entered a trigger on this object, or this object's collider
  /// entered another's trigger.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  /// A non-trigger collider of this object touched `other`.
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  /// Just before the component goes (its object destroyed, or the scene unloaded).
  virtual void OnDestroy() {}

  // --- timed routines ---
  /// Starts `routine` at once (it runs to its first wait); returns an id for StopRoutine.
  int StartRoutine(Routine routine);
  void StopRoutine(int id);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Scene;
  friend class Registry;
  GameObject* object_ = nullptr;
  const TypeInfoBase* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace eng
