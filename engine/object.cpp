/*
 * Keeps the scene tree, the transforms and the notices that components get when they are shown or
 * hidden. A node owns its children and components and stores local values only; world values are
 * worked out up the parent chain on every call. Transform setters stamp the node through Moved,
 * and changes to the tree or its activity call TreeChanged on the scene. PropagateActive and
 * Attach send Awake, OnEnable and OnDisable only while the scene is live and not building. Such
 * notices may change the tree, so they run over snapshots and state is checked again between them.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"

namespace eng {

namespace {

// The game turns objects about z only, so a world transform is a turn about z applied
// after a per-axis scale.
Vec3 RotateZ(Vec3 v, float degrees) {
  // Positive degrees turn counter-clockwise with y up: (1, 0) by 90 becomes (0, 1). The z value
  // passes through unchanged.
  double r = degrees * std::numbers::pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y), v.z};
}

Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A zero scale has no inverse; that axis then maps to zero instead of infinity.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
Vec3 Unscale(Vec3 a, Vec3 b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

// Components of one object, held so that notices may add or remove components meanwhile.
std::vector<Ref<Component>> Snapshot(const std::vector<std::unique_ptr<Component>>& list) {
  std::vector<Ref<Component>> out;
  out.reserve(list.size());
  for (auto& c : list) out.emplace_back(c.get());
  return out;
}

const char* ArgKind(const MethodArg& arg) {
  // The cases follow the order of the alternatives in MethodArg, so a change there needs one here;
  // a further alternative would be reported as a string.
  switch (arg.index()) {
    case 0:
      return "no argument";
    case 1:
      return "an integer";
    case 2:
      return "a bool";
    case 3:
      return "a float";
    default:
      return "a string";
  }
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  Moved();
}

// The clock is raised before it is read, so each stamp is newer than those given before it in the
// scene. Only this node is stamped, not its children: to learn whether an object moved in the
// world, a reader must also look at the stamps of its parents.
void GameObject::Moved() { movedAt_ = ++scene_->transformClock_; }

void GameObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Moved();
}

void GameObject::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  Moved();
}

void GameObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Moved();
}

GameObject::~GameObject() {
  // Children first, then components from the last to the first, so that nothing sees a
  // half-destroyed neighbour.
  children_.clear();
  while (!components_.empty()) {
    // Taken out of the list before it is destroyed, so that a destructor looking through the
    // object's components does not find the one that is going.
    std::unique_ptr<Component> last = std::move(components_.back());
    components_.pop_back();
    last.reset();
  }
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Read before the flag changes, for PropagateActive to compare with. Under a hidden parent both
  // states are false, and nobody is told.
  bool wasActive = activeInHierarchy();
  active_ = active;
  scene_->TreeChanged();
  PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (nowActive == wasActive || !scene_->live_ || scene_->building_ > 0) return;
  for (auto& ref : Snapshot(components_)) {
    Component* c = ref.get();
    if (!c) continue;
    if (nowActive) {
      // An object first shown now wakes up as if it had just been made.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have hidden the object again, so its activity is asked for anew.
      if (c->enabled_ && activeInHierarchy()) c->OnEnable();
    } else if (c->awoken_ && c->enabled_) {
      c->OnDisable();
    }
  }
  std::vector<Ref<GameObject>> children;
  for (auto& child : children_) children.emplace_back(child.get());
  for (auto& child : children) {
    // A child hidden by itself does not change with its parent.
    if (child && child->active_) child->PropagateActive(wasActive);
  }
}

GameObject* GameObject::GetChild(size_t i) const {
  return i < children_.size() ? children_[i].get() : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  Log& log = scene_->engine().log;
  if (parent && parent->scene_ != scene_) {
    log.Error("cannot put " + Path() + " under " + parent->Path() + " of another scene");
    return;
  }
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      log.Error("cannot put " + Path() + " under its own descendant " + parent->Path());
      return;
    }
  }
  // The list that owns this object now. It cannot be the target list too, since an unchanged
  // parent returned at the top.
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto at = std::find_if(from.begin(), from.end(),
                         [this](const std::unique_ptr<GameObject>& o) { return o.get() == this; });
  if (at == from.end()) {
    log.Error("cannot move " + Path() + ": it is not in its scene yet");
    return;
  }
  // World values depend on the parent chain, so they must be read before parent_ changes.
  Vec3 worldPos = position(), worldEuler = eulerAngles(), worldScale = lossyScale();
  bool wasActive = activeInHierarchy();

  scene_->TreeChanged();
  Moved();
  // Ownership leaves the slot before the slot is erased; erasing it while still filled would
  // destroy the object.
  std::unique_ptr<GameObject> self = std::move(*at);
  from.erase(at);
  parent_ = parent;
  auto& to = parent ? parent->children_ : scene_->roots_;
  to.push_back(std::move(self));

  if (keepWorld) {
    // World scale 2 under a parent of world scale 4 becomes local 0.5. On an axis where the
    // parent's scale is zero the local scale becomes 0, and the old size is lost.
    localScale_ = parent ? Unscale(worldScale, parent->lossyScale()) : worldScale;
    SetEulerAngles(worldEuler);
    SetPosition(worldPos);
  }
  PropagateActive(wasActive);
}

GameObject* GameObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const GameObject* at = this;
  while (true) {
    // For "a/b" the first round looks for "a" and the second for "b" below it. There is no going
    // back: if two children are named "a" and only the second holds "b", the result is nullptr.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    GameObject* next = nullptr;
    for (auto& child : at->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    if (slash == std::string_view::npos) return next;
    at = next;
    path = path.substr(slash + 1);
  }
}

void GameObject::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Moved();
}

void GameObject::SetEulerAngles(Vec3 world) {
  // World angles are plain sums up the chain, so a subtraction undoes them: 90 under a parent at
  // 30 is stored as 60.
  localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
  Moved();
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  return position() + RotateZ(Scale(lossyScale(), local), eulerAngles().z);
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse order. With position (1, 0), scale 2 and a turn of 90, local
  // (1, 0) goes to (1, 2); back again, the steps give (0, 2), (2, 0) and (1, 0).
  return Unscale(RotateZ(world - position(), -eulerAngles().z), lossyScale());
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->object_ = this;
  if (!c->type_) c->type_ = Registry::Global().Find(std::type_index(typeid(*c)));
  components_.push_back(std::move(component));
  scene_->TreeChanged();
  scene_->unstarted_.emplace_back(c);
  // While a scene is loading, its loader wakes everything once the references are set.
  if (scene_->live_ && scene_->building_ == 0 && activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy()) c->OnEnable();
  }
  return c;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
  bool found = false, fitted = true;
  for (auto& ref : Snapshot(components_)) {
    Component* c = ref.get();
    if (!c || !c->type()) continue;
    const MethodDesc* m = c->type()->FindMethod(method);
    if (!m) continue;
    found = true;
    // A misfit does not stop the loop: later components are still called, and the result is false
    // even if some of them took the argument.
    if (!m->call(*c, arg)) {
      fitted = false;
      scene_->engine().log.Error("operation " + std::string(method) + " of " + c->type()->name +
                                 " on " + Path() + " does not take " + ArgKind(arg));
    }
  }
  if (!found) scene_->engine().log.Error("no operation " + std::string(method) + " on " + Path());
  return found && fitted;
}

}  // namespace eng
