/*
 * Keeps the descriptions of component types and makes components from them by name. Insert fills
 * two maps: byType_ owns each description, byName_ only points into it. Create looks a name up and
 * runs the stored factory. Global adds the engine's types on its first call.
 */
#include "engine/registry.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/runner.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace eng {

Registry& Registry::Global() {
  static Registry registry;
  static const bool engineTypes = [] {
    RegisterEngineComponents(registry);
    return true;
  }();
  (void)engineTypes;
  return registry;
}

const TypeInfoBase* Registry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfoBase* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> Registry::Create(const std::string& name) const {
  const TypeInfoBase* info = Find(name);
  if (!info) return nullptr;
  std::unique_ptr<Component> c = info->create();
  // Set only after construction, so a component's constructor cannot rely on it; the pointer stays
  // owned by the registry.
  c->type_ = info;
  return c;
}

void Registry::Insert(std::type_index type, std::unique_ptr<TypeInfoBase> info) {
  auto it = byType_.find(type);
  if (it == byType_.end()) {
    // Taken before the move below empties info; the description itself stays put. A name already
    // used by another type now leads here, while that type is still found by type.
    byName_[info->name] = info.get();
    byType_.emplace(type, std::move(info));
    return;
  }
  // Registering a type again updates its entry in place: components already made keep
  // pointing at a valid description.
  TypeInfoBase& existing = *it->second;
  auto named = byName_.find(existing.name);
  // Another type may have taken the old name since; its entry must survive.
  if (named != byName_.end() && named->second == &existing) byName_.erase(named);
  existing = std::move(*info);
  byName_[existing.name] = &existing;
}

// Uses the parameter, since calling Global() here would re-enter its unfinished static
// initialisation.
void RegisterEngineComponents(Registry& registry) {
  // Collider2D is only the base of the shapes; a scene names the shape it wants.
  registry.Add<BoxCollider2D>("BoxCollider2D");
  registry.Add<CircleCollider2D>("CircleCollider2D");
  registry.Add<PolygonCollider2D>("PolygonCollider2D");
  registry.Add<Rigidbody2D>("Rigidbody2D");
  registry.Add<SpriteRenderer>("SpriteRenderer");
  registry.Add<Camera>("Camera");
  registry.Add<AudioSource>("AudioSource");
  registry.Add<Animator>("Animator");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<Canvas>("Canvas");
  registry.Add<RectTransform>("RectTransform");
  registry.Add<Image>("Image");
  registry.Add<Text>("Text");
  registry.Add<Button>("Button");
}

}  // namespace eng
