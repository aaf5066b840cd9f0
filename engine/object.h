// GameObject: a named node of the scene tree with a transform and components.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/method.h"
#include "engine/ref.h"

namespace eng {

class Component;
class Scene;

class GameObject : public Tracked {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& scene() const { return *scene_; }

  // --- identity ---
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer number 0..31 (names in layers.h).
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  /// "Parent/Child/Grandchild", from the scene root.
  std::string Path() const;

  // --- activity ---
  bool activeSelf() const { return active_; }
  /// Active itself and every parent active.
  bool activeInHierarchy() const;
  /// Shows or hides the object; components get OnEnable/OnDisable (and Awake on first show).
  void SetActive(bool active);

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  /// Child i, or nullptr past the end.
  GameObject* GetChild(size_t i) const;
  /// Moves this object under `parent` (nullptr: the scene root), keeping its world
  /// placement when `keepWorld` is set.
  void SetParent(GameObject* parent, bool keepWorld = true);
  /// Finds a descendant by relative path "a/b/c" (names; the first match at each level).
  GameObject* Find(std::string_view path) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // --- transform: local values relative to the parent; world values computed ---
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  /// Euler angles in degrees; the game turns about z.
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  /// When this object's own transform (or its parent) was last set, on its scene's clock
  /// (Scene::transformClock): physics follows only the objects that moved since it looked.
  uint64_t transformStamp() const { return movedAt_; }

  Vec3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const {
    Vec3 e = localEuler_;
    for (const GameObject* p = parent_; p; p = p->parent_) e = e + p->localEuler_;
    return e;
  }
  void SetEulerAngles(Vec3 world);
  /// World scale (the product of the scales up the parent chain).
  Vec3 lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_)
      s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
  }
  /// Converts a point from this object's local space to world space and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// On this object or any descendant, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// On this object or the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Adds an already made component (the scene loader and AddComponent use this).
  Component* Attach(std::unique_ptr<Component> component);

  /// Calls the named operation on every component of this object that declares it.
  /// Returns false (and logs an error) when none does or the argument does not fit.
  bool SendMessage(std::string_view method, const MethodArg& arg = {});

  // --- life ---
  /// Keeps this object (and its children) when another scene is loaded; root objects only.
  void DontDestroyOnLoad() { surviveLoad_ = true; }
  bool survivesLoad() const { return surviveLoad_; }
  /// Set once Scene::Destroy has been asked; the object goes at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Scene;
  void PropagateActive(bool wasActive);
  void Moved();
  Scene* scene_;
  std::string name_, tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool surviveLoad_ = false;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_, localEuler_, localScale_{1, 1, 1};
  uint64_t movedAt_ = 0;
};

}  // namespace eng
