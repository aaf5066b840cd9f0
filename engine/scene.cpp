#include "engine/scene.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene_file.h"
#include "engine/tween.h"

namespace eng {

namespace {

template <class Match>
GameObject* FindFirst(const std::vector<std::unique_ptr<GameObject>>& list, const Match& match) {
  for (auto& o : list) {
    if (!o->activeSelf()) continue;
    if (match(*o)) return o.get();
    if (GameObject* found = FindFirst(o->children(), match)) return found;
  }
  return nullptr;
}

std::vector<Ref<Component>> ComponentRefs(const GameObject& o) {
  std::vector<Ref<Component>> out;
  out.reserve(o.components().size());
  for (auto& c : o.components()) out.emplace_back(c.get());
  return out;
}

bool IsPhysics(const Component& c) {
  return dynamic_cast<const Collider2D*>(&c) || dynamic_cast<const Rigidbody2D*>(&c);
}

}  // namespace

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine),
      name_(std::move(name)),
      physics_(std::make_unique<Physics2D>(*this)),
      tweens_(std::make_unique<Tweens>(engine.random)),
      routines_(std::make_unique<RoutineScheduler>(engine)) {}

Scene::~Scene() {
  // Objects go while the physics world, the tweens and the routines they refer to are
  // still there. Every notice comes first, while the whole tree still stands; a notice
  // that makes new objects gets them noticed too.
  std::unordered_set<const GameObject*> seenObjects;
  std::unordered_set<const Component*> seenComponents;
  for (bool more = true; more;) {
    more = false;
    std::vector<Ref<GameObject>> objects;
    ForEachObject([&](GameObject& o) { objects.emplace_back(&o); });
    for (auto& ref : objects) {
      GameObject* o = ref.get();
      if (!o || !seenObjects.insert(o).second) continue;
      more = true;
      o->destroyRequested_ = true;
      for (auto& cref : ComponentRefs(*o)) {
        Component* c = cref.get();
        if (c && seenComponents.insert(c).second) NoticeDestroy(*c);
      }
    }
  }
  pendingObjects_.clear();
  pendingComponents_.clear();
  std::vector<std::unique_ptr<GameObject>> doomed = std::move(roots_);
  roots_.clear();
  doomed.clear();
  // The scene manager names the next scene before the old one goes; the routines of the
  // objects that survive into it carry on there.
  Scene* next = engine_->activeScene();
  if (next && next != this) routines_->HandOver(next->routines());
}

void Scene::CollectActive(std::vector<Component*>& out, std::vector<Component*>& ticking) const {
  out.clear();
  ticking.clear();
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf()) continue;
    for (auto& c : o->components()) {
      out.push_back(c.get());
      // Colliders and bodies do nothing in Update and FixedUpdate (they work in the step).
      if (!IsPhysics(*c)) ticking.push_back(c.get());
    }
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
  }
}

template <class F>
void Scene::EachActive(F&& f, bool ticking) {
  // Components are freed only at the end of a frame or with the scene, never during a pass,
  // so the list may hold them plainly; one made or hidden meanwhile is checked by f.
  if (passes_ > 0) {
    // A pass inside a pass: a list of its own, the outer one is still being walked.
    std::vector<Component*> list, ticks;
    CollectActive(list, ticks);
    for (Component* c : ticking ? ticks : list) f(c);
    return;
  }
  if (activeDirty_) {
    CollectActive(active_, ticking_);
    activeDirty_ = false;
  }
  struct Pass {
    int& depth;
    explicit Pass(int& d) : depth(d) { ++depth; }
    ~Pass() { --depth; }
  } pass(passes_);
  const std::vector<Component*>& list = ticking ? ticking_ : active_;
  for (size_t i = 0; i < list.size(); ++i) f(list[i]);
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  TreeChanged();
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return raw;
}

GameObject* Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
  if (!prefab) {
    engine_->log.Error("no template '" + prefab.name + "' to make an object from");
    return nullptr;
  }
  GameObject* made = nullptr;
  ++building_;
  try {
    made = BuildFromTemplate(*this, *prefab.data, parent, fileName_);
  } catch (const std::exception& e) {
    --building_;
    engine_->log.Error(e.what());
    return nullptr;
  }
  --building_;
  if (made && live_ && building_ == 0) Wake(*made);
  return made;
}

void Scene::Wake(GameObject& object) {
  std::vector<Ref<GameObject>> objects;
  auto collect = [&](GameObject& o) { objects.emplace_back(&o); };
  Walk(object, collect);
  for (auto& ref : objects) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    for (auto& cref : ComponentRefs(*o)) {
      Component* c = cref.get();
      if (!c || c->awoken_) continue;
      c->awoken_ = true;
      c->Awake();
      if (c->enabled_ && o->activeInHierarchy()) c->OnEnable();
    }
  }
}

void Scene::NoticeDestroy(Component& c) {
  // Only what has woken hears of its end, as nothing else has set anything up.
  if (!c.awoken_) return;
  if (c.enabled_ && c.gameObject().activeInHierarchy()) c.OnDisable();
  c.OnDestroy();
}

GameObject* Scene::Find(std::string_view name) const {
  return FindFirst(roots_, [name](GameObject& o) { return o.name() == name; });
}

GameObject* Scene::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    return r->Find(path.substr(slash + 1));
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  return FindFirst(roots_, [tag](GameObject& o) { return o.CompareTag(tag); });
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FindFirst(roots_, [&](GameObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    return false;
  });
  return out;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  pendingObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || !component->object_) return;
  if (std::find(pendingComponents_.begin(), pendingComponents_.end(), component) !=
      pendingComponents_.end())
    return;
  pendingComponents_.push_back(component);
}

void Scene::FlushDestroyed() {
  if (pendingObjects_.empty() && pendingComponents_.empty()) return;
  // First every notice, while everything asked for is still there (a notice may refer to
  // another object going in the same frame or ask for more destruction); then the removal.
  std::unordered_set<const Component*> seenComponents;
  auto coveredByParent = [](const GameObject* o) {
    for (const GameObject* p = o->parent_; p; p = p->parent_)
      if (p->destroyRequested_) return true;
    return false;
  };
  // A notice may also add components or children to an object that goes: passes over
  // everything that goes are repeated until one finds nothing new, so that whatever is freed
  // has heard of its end (a body or a sound made in OnDestroy must leave the world with it).
  size_t doneComponents = 0;
  for (bool noticed = true; noticed;) {
    noticed = false;
    auto notice = [&](Component& c) {
      if (!seenComponents.insert(&c).second) return;
      noticed = true;
      NoticeDestroy(c);
    };
    while (doneComponents < pendingComponents_.size()) {
      Component* c = pendingComponents_[doneComponents++];
      // A component of an object that goes too is handled with its object.
      if (!c->object_->destroyRequested_) notice(*c);
    }
    for (size_t i = 0; i < pendingObjects_.size(); ++i) {
      GameObject* root = pendingObjects_[i];
      if (coveredByParent(root)) continue;
      std::vector<GameObject*> subtree;
      auto mark = [&](GameObject& o) {
        o.destroyRequested_ = true;
        subtree.push_back(&o);
      };
      Walk(*root, mark);
      for (GameObject* o : subtree)
        for (auto& ref : ComponentRefs(*o))
          if (Component* c = ref.get()) notice(*c);
    }
  }

  TreeChanged();
  std::vector<Component*> components = std::move(pendingComponents_);
  std::vector<GameObject*> objects = std::move(pendingObjects_);
  pendingComponents_.clear();
  pendingObjects_.clear();
  for (Component* c : components) {
    GameObject& o = *c->object_;
    if (o.destroyRequested_) continue;
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == o.components_.end()) continue;
    std::unique_ptr<Component> gone = std::move(*it);
    o.components_.erase(it);
  }
  // Which objects head a subtree that goes is decided before any goes: a child asked for
  // besides its parent is freed with the parent.
  std::erase_if(objects, coveredByParent);
  for (GameObject* o : objects) {
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(),
                           [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (it == list.end()) continue;
    std::unique_ptr<GameObject> gone = std::move(*it);
    list.erase(it);
  }
}

void Scene::RunAwake() {
  live_ = true;
  std::vector<Ref<GameObject>> roots;
  for (auto& r : roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (r) Wake(*r);
}

void Scene::RunStart() {
  // Most frames start nothing: only when some component waiting to start is ready is the
  // tree searched, in its order.
  std::erase_if(unstarted_, [](const Ref<Component>& r) {
    const Component* c = r.get();
    return !c || c->started_;
  });
  bool ready = false;
  for (const auto& ref : unstarted_) {
    const Component* c = ref.get();
    if (c->awoken_ && c->isActiveAndEnabled()) {
      ready = true;
      break;
    }
  }
  if (!ready) return;
  EachActive([](Component* c) {
    if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) return;
    c->started_ = true;
    c->Start();
  });
}

bool Scene::StillActive(const Component& c) const {
  // Until the tree changes, every object in the list is active: only the component's own
  // switch is left to look at.
  return c.enabled_ && (!activeDirty_ || c.object_->activeInHierarchy());
}

void Scene::RunFixedUpdate() {
  EachActive(
      [this](Component* c) {
        if (c->started_ && StillActive(*c)) c->FixedUpdate();
      },
      true);
}

void Scene::RunUpdate() {
  EachActive(
      [this](Component* c) {
        if (c->started_ && StillActive(*c)) c->Update();
      },
      true);
}

void Scene::NotifyPause(bool paused) {
  EachActive([paused](Component* c) {
    if (c->awoken_ && c->gameObject().activeInHierarchy()) c->OnApplicationPause(paused);
  });
}

void Scene::NotifyQuit() {
  EachActive([](Component* c) {
    if (c->awoken_ && c->gameObject().activeInHierarchy()) c->OnApplicationQuit();
  });
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
  if (!root) return;
  TreeChanged();
  GameObject& r = *root;
  r.parent_ = nullptr;
  auto move = [this](GameObject& o) {
    o.scene_ = this;
    o.Moved();
    for (auto& c : o.components_)
      if (!c->started_) unstarted_.emplace_back(c.get());
  };
  Walk(r, move);
  roots_.push_back(std::move(root));
  // Colliders and bodies join this scene's physics world.
  auto join = [](GameObject& o) {
    for (auto& c : o.components_)
      if (IsPhysics(*c) && c->awoken_ && c->isActiveAndEnabled()) c->OnEnable();
  };
  Walk(r, join);
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeSurvivors() {
  FlushDestroyed();
  TreeChanged();
  std::vector<std::unique_ptr<GameObject>> out;
  for (auto it = roots_.begin(); it != roots_.end();) {
    if (!(*it)->survivesLoad()) {
      ++it;
      continue;
    }
    // They leave this scene's physics world now, while it still exists.
    auto leave = [](GameObject& o) {
      for (auto& c : o.components_)
        if (IsPhysics(*c) && c->awoken_ && c->isActiveAndEnabled()) c->OnDisable();
    };
    Walk(**it, leave);
    out.push_back(std::move(*it));
    it = roots_.erase(it);
  }
  return out;
}

Prefab Scene::TemplateNamed(const std::string& name) const {
  Prefab p;
  p.name = name;
  if (templates_ && templates_->is_object()) {
    auto it = templates_->find(name);
    if (it != templates_->end()) {
      p.data = &*it;
      p.table = templates_;
    }
  }
  return p;
}

// --- routines ---

struct RoutineScheduler::Entry {
  int id;
  Component* owner;
  std::weak_ptr<char> ownerAlive;
  Routine routine;
  RoutineWait::Kind kind = RoutineWait::Kind::Frame;
  double target = 0;  // game or real seconds, by kind
  long armedFrame = 0;
  double armedRealtime = 0;
  bool stopped = false;
};

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() = default;

int RoutineScheduler::Start(Component* owner, Routine routine) {
  int id = nextId_++;
  auto entry = std::make_unique<Entry>();
  entry->id = id;
  entry->owner = owner;
  entry->ownerAlive = owner->Token();
  entry->routine = std::move(routine);
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++running_;
  e.routine.Resume();
  --running_;
  if (e.routine.Done()) {
    e.stopped = true;
  } else {
    Arm(e);
  }
  if (running_ == 0) Purge();
  return id;
}

void RoutineScheduler::Arm(Entry& e) {
  const Time& t = engine_.time;
  RoutineWait& w = e.routine.Wait();
  e.kind = w.kind;
  e.armedFrame = t.frameCount;
  e.armedRealtime = t.realtimeSinceStartup;
  switch (w.kind) {
    case RoutineWait::Kind::GameSeconds:
      e.target = t.time + w.remaining;
      break;
    case RoutineWait::Kind::RealSeconds:
      e.target = t.realtimeSinceStartup + w.remaining;
      break;
    case RoutineWait::Kind::Frame:
      e.target = 0;
      break;
  }
}

void RoutineScheduler::Stop(Component* owner, int id) {
  for (auto& e : entries_)
    if (e->owner == owner && e->id == id) e->stopped = true;
  if (running_ == 0) Purge();
}

void RoutineScheduler::StopAll(Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  if (running_ == 0) Purge();
}

void RoutineScheduler::Run() {
  // Sums of float frame steps drift a little from the decimal waits they are compared
  // with; without this slack a 2.3 s wait at 60 frames a second could slip a frame.
  constexpr double kSlack = 1e-6;
  const Time& t = engine_.time;
  ++running_;
  // Routines started during this pass ran to their first wait already; they wait for
  // the next pass.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (e.ownerAlive.expired()) {
      e.stopped = true;
      continue;
    }
    if (!e.owner->gameObject().activeInHierarchy()) continue;
    bool ready = false;
    switch (e.kind) {
      case RoutineWait::Kind::GameSeconds:
        ready = t.time + kSlack >= e.target;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = t.realtimeSinceStartup + kSlack >= e.target;
        break;
      case RoutineWait::Kind::Frame:
        // The next frame after the wait: a later frame count, or (for a wait made
        // between frames, at loading) the frame that has begun since.
        ready = t.frameCount > e.armedFrame || t.realtimeSinceStartup > e.armedRealtime;
        break;
    }
    if (!ready) continue;
    e.routine.Resume();
    if (e.routine.Done()) {
      e.stopped = true;
    } else if (!e.stopped) {
      Arm(e);
    }
  }
  --running_;
  if (running_ == 0) Purge();
}

void RoutineScheduler::HandOver(RoutineScheduler& next) {
  for (auto& e : entries_) {
    if (e->stopped || e->ownerAlive.expired()) continue;
    next.entries_.push_back(std::move(e));
  }
  std::erase(entries_, nullptr);
}

void RoutineScheduler::Purge() {
  // The stopped ones leave the list before their frames are destroyed, in case a local
  // of a frame stops or starts routines as it goes.
  std::vector<std::unique_ptr<Entry>> gone;
  std::vector<std::unique_ptr<Entry>> kept;
  for (auto& e : entries_) (e->stopped ? gone : kept).push_back(std::move(e));
  entries_ = std::move(kept);
}

}  // namespace eng
