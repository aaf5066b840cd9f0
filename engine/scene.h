// Scene: the tree of objects of one loaded scene file, with its physics world,
// its tweens and its routines. Built by the scene loader (scene_file.h) or by code.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/field_codec.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {

class Engine;
class Physics2D;
class Tweens;
class RoutineScheduler;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  /// Build index this scene was loaded as (-1 for fixtures loaded directly).
  int buildIndex() const { return buildIndex_; }
  void SetBuildIndex(int i) { buildIndex_ = i; }
  /// Length of the fixed physics step, a scene setting (0.02 s unless the file says otherwise).
  float fixedStep() const { return fixedStep_; }
  void SetFixedStep(float s) { fixedStep_ = s; }

  Physics2D& physics() { return *physics_; }
  Tweens& tweens() { return *tweens_; }
  RoutineScheduler& routines() { return *routines_; }

  // --- objects ---
  /// Makes a new active object under `parent` (nullptr: a root object).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Makes an object (with its children and components) from a template, Awake run.
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  /// The first active object with this name, anywhere in the tree; nullptr if none.
  GameObject* Find(std::string_view name) const;
  /// The object at "Root/Child/Grandchild" (active or not); nullptr if none.
  GameObject* FindPath(std::string_view path) const;
  /// The first active object with this tag.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// The first component of type T on an active object, depth first.
  template <class T>
  T* FindObjectOfType() const {
    for (auto& r : roots_)
      if (auto* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  /// Every object, depth first, active or not.
  template <class F>
  void ForEachObject(F&& f) const {
    for (auto& r : roots_) Walk(*r, f);
  }

  /// Destroys the object (with its children) at the end of the frame.
  void Destroy(GameObject* object);
  /// Destroys one component at the end of the frame.
  void Destroy(Component* component);

  // --- the frame, driven by Engine (frame order in engine.h) ---
  void RunAwake();  ///< Awake and OnEnable of everything not yet awoken (after a load).
  void RunStart();  ///< Start of components that have not started and are active.
  void RunFixedUpdate();
  void RunUpdate();
  void FlushDestroyed();
  void NotifyPause(bool paused);
  void NotifyQuit();

  /// Moves a surviving root object (and its subtree) into this scene.
  void Adopt(std::unique_ptr<GameObject> root);
  /// Takes out the roots marked to survive a scene load.
  std::vector<std::unique_ptr<GameObject>> TakeSurvivors();

  /// Templates of the scene file this scene came from.
  void SetTemplates(nlohmann::json templates) {
    templates_ = std::make_shared<const nlohmann::json>(std::move(templates));
  }
  Prefab TemplateNamed(const std::string& name) const;
  /// Counts every change of an object's transform in this scene (GameObject::transformStamp).
  uint64_t transformClock() const { return transformClock_; }
  /// The templates table (an object of templates by name); nullptr when the scene has none.
  const nlohmann::json* templates() const { return templates_.get(); }
  const std::string& fileName() const { return fileName_; }
  void SetFileName(std::string f) { fileName_ = std::move(f); }

 private:
  template <class F>
  static void Walk(GameObject& o, F& f) {
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), f);
  }
  friend class GameObject;
  /// Calls f(component) for the components of every active object, in tree order, as they
  /// were when the pass began; `ticking` leaves out those with nothing to do in Update and
  /// FixedUpdate. The lists are kept between passes and made again only after the tree
  /// changed (an object or component came or went, moved or was shown or hidden).
  template <class F>
  void EachActive(F&& f, bool ticking = false);
  void CollectActive(std::vector<Component*>& out, std::vector<Component*>& ticking) const;
  /// The tree changed: the list of active components is made again before the next pass.
  void TreeChanged() { activeDirty_ = true; }
  /// isActiveAndEnabled for a component of the list being walked.
  bool StillActive(const Component& c) const;
  /// Awake and OnEnable of the components under `object` that have not woken yet.
  void Wake(GameObject& object);
  /// OnDisable (when it was on) and OnDestroy of a component that goes.
  static void NoticeDestroy(Component& c);
  Engine* engine_;
  std::string name_, fileName_;
  int buildIndex_ = -1;
  float fixedStep_ = 0.02f;
  // Set by the first RunAwake: from then on new components wake as they are attached.
  bool live_ = false;
  // Above zero while Instantiate builds a template: its components wake once it is whole.
  int building_ = 0;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<Component*> active_, ticking_;
  bool activeDirty_ = true;
  uint64_t transformClock_ = 0;
  int passes_ = 0;
  // Components that have not started yet: a frame with none of them ready skips the search.
  std::vector<Ref<Component>> unstarted_;
  // Shared with the Prefabs made from it, which may outlive the scene.
  std::shared_ptr<const nlohmann::json> templates_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<RoutineScheduler> routines_;
};

/// Runs the routines of a scene's components; owned by the scene.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();
  int Start(Component* owner, Routine routine);
  void Stop(Component* owner, int id);
  void StopAll(Component* owner);
  /// Resumes every routine whose wait is over; routines of inactive objects wait.
  void Run();
  size_t Count() const { return entries_.size(); }
  /// Moves every routine whose owner still exists to `next`: what remains when a scene
  /// goes belongs to objects that survive into the next scene.
  void HandOver(RoutineScheduler& next);

 private:
  struct Entry;
  void Arm(Entry& e);
  void Purge();
  Engine& engine_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  // Above zero while a routine runs; stopped routines are then only marked, because a
  // coroutine frame must not be destroyed while it is executing.
  int running_ = 0;
};

}  // namespace eng
