#include "engine/scene_file.h"

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/field_codec.h"
#include "engine/frame_stats.h"
#include "engine/layers.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace eng {

namespace {

using nlohmann::json;

// Guards against a file that would blow up when expanded: children nested without end,
// or templates and repeats multiplying each other into millions of objects.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxObjects = 10000;
constexpr double kNoDeadline = std::numeric_limits<double>::infinity();

const std::initializer_list<std::string_view> kSceneKeys = {"name", "fixedStep", "templates",
                                                            "objects"};
const std::initializer_list<std::string_view> kObjectKeys = {
    "name",  "tag",        "layer",    "active",   "position", "rotation",
    "scale", "components", "children", "template", "repeat"};

/// A refusal already worded for the author: "FILE: OBJECT/PATH: FIELD: what is wrong".
struct SceneFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& file, const std::string& object,
                         const std::string& field, const std::string& what) {
  std::string message = file;
  if (!object.empty()) message += ": " + object;
  if (!field.empty()) message += ": " + field;
  message += ": " + what;
  throw SceneFileError(message);
}

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

std::string Listed(std::initializer_list<std::string_view> names) {
  std::string out;
  for (auto n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

using detail::Shown;

bool Allowed(const std::string& key, std::initializer_list<std::string_view> keys) {
  for (auto k : keys)
    if (k == key) return true;
  return false;
}

json Without(const json& object, std::initializer_list<const char*> keys) {
  json out = object;
  for (const char* k : keys) out.erase(k);
  return out;
}

/// Where a field is read, so that a reference resolved later is reported at its field and
/// "./" paths know which template they are inside.
struct Site {
  std::string object;
  std::string field;
  GameObject* templateRoot = nullptr;
};

/// Where an entry of an object list goes.
struct Slot {
  GameObject* parent = nullptr;  ///< nullptr: a root, handed back detached
  std::string parentPath;        ///< for messages ("" at the scene root)
  std::string label;             ///< names the entry while it has no usable name ("objects[2]")
  GameObject* templateRoot = nullptr;
  int depth = 0;
  std::vector<std::string> within;  ///< templates being built around the entry
};

using Detached = std::vector<std::unique_ptr<GameObject>>;

/// Builds objects from scene-file data into a scene. Root objects are built detached and
/// handed back, so that a refused build leaves nothing in the scene; the caller puts them in.
class Builder final : public FieldReader {
 public:
  Builder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

  void Defer(std::function<void()> resolve) override {
    deferred_.push_back({std::move(resolve), site_});
  }

  GameObject* ObjectAt(const std::string& path) override {
    if (path == "." || path.rfind("./", 0) == 0) {
      if (!site_.templateRoot)
        throw FieldError("'" + path + "': a path starting with './' works only inside a template");
      if (path == "." || path == "./") return site_.templateRoot;
      if (GameObject* o = site_.templateRoot->Find(path.substr(2))) return o;
      throw FieldError("no object at '" + path + "' in the template's object '" +
                       site_.templateRoot->name() + "'");
    }
    if (GameObject* o = path.empty() ? nullptr : scene_.FindPath(path)) return o;
    throw FieldError("no object at '" + path + "'");
  }

  Resources& resources() override { return scene_.engine().resources; }

  Prefab TemplateNamed(const std::string& name) override {
    Prefab p = scene_.TemplateNamed(name);
    if (!p) throw FieldError("no template '" + name + "'");
    return p;
  }

  /// Queues the objects that one list entry stands for (one object, or one per "repeat"
  /// item) for Run, which builds them before anything queued earlier. `entry` must outlive
  /// the run unless `owner` holds it.
  void Queue(const json& entry, const Slot& slot, Detached& roots, bool isTemplate = false,
             std::shared_ptr<const json> owner = nullptr) {
    work_.push_back(Work{Work::Kind::Entry, std::move(owner), &entry, nullptr, 0, "", slot,
                         isTemplate, {}, &roots});
  }

  /// Builds what is queued, object by object in the order a walk of the file meets them,
  /// until nothing is left (true) or the steady clock passes `deadline` (false; the next call
  /// goes on from there).
  bool Run(double deadline = kNoDeadline) {
    while (!work_.empty()) {
      Work w = std::move(work_.back());
      work_.pop_back();
      switch (w.kind) {
        case Work::Kind::Entry:
          BuildEntry(w);
          break;
        case Work::Kind::RepeatItem:
          BuildRepeatItem(w);
          break;
        case Work::Kind::Object:
          BuildObject(w);
          break;
      }
      if (!work_.empty() && deadline != kNoDeadline && FrameStats::WallNow() >= deadline)
        return false;
    }
    return true;
  }

  /// Resolves every reference read so far, in the order the fields were read.
  void ResolveAll() {
    for (size_t i = 0; i < deferred_.size(); ++i) {
      // Copied out: a resolution may defer more and grow the list.
      Pending p = deferred_[i];
      site_ = p.site;
      try {
        p.resolve();
      } catch (const SceneFileError&) {
        throw;
      } catch (const std::exception& e) {
        Refuse(file_, p.site.object, p.site.field, e.what());
      }
    }
    deferred_.clear();
    site_ = {};
  }

 private:
  struct Pending {
    std::function<void()> resolve;
    Site site;
  };

  /// One step of the build: a list entry to check and expand, an item of a repeat, or a
  /// plain object to make. The data it reads lives in `owner` (or in the caller's data).
  struct Work {
    enum class Kind { Entry, RepeatItem, Object } kind;
    std::shared_ptr<const json> owner;
    const json* data;
    std::shared_ptr<const json> base;  ///< RepeatItem: the entry the item overrides
    size_t index;                      ///< RepeatItem: which item
    std::string where;                 ///< RepeatItem: the entry's place, for messages
    Slot slot;
    bool fromTemplate;  ///< Entry: a template's own entry; others: made from a template
    std::vector<std::string> within;  ///< templates being built around it (from Expand)
    Detached* roots;
  };

  void BuildEntry(const Work& w) {
    const json& entry = *w.data;
    const Slot& slot = w.slot;
    const bool isTemplate = w.fromTemplate;
    std::string where = Join(slot.parentPath, NameOr(entry, slot.label));
    if (!entry.is_object()) Refuse(file_, where, "", "expected an object, got " + Shown(entry));
    CheckObjectKeys(entry, where);
    auto repeat = entry.find("repeat");
    if (isTemplate && repeat != entry.end())
      Refuse(file_, where, "repeat", "a template makes one object");
    if (repeat == entry.end()) {
      bool fromTemplate = isTemplate || entry.contains("template");
      std::vector<std::string> chain = slot.within;
      if (!entry.contains("template")) {
        // A plain object is built from the data as it stands.
        work_.push_back(Work{Work::Kind::Object, w.owner, &entry, nullptr, 0, "", slot,
                             fromTemplate, std::move(chain), w.roots});
        return;
      }
      auto data = std::make_shared<const json>(Expand(entry, where, chain));
      const json* plain = data.get();
      work_.push_back(Work{Work::Kind::Object, std::move(data), plain, nullptr, 0, "", slot,
                           fromTemplate, std::move(chain), w.roots});
      return;
    }
    if (!repeat->is_array())
      Refuse(file_, where, "repeat", "expected a list of overrides, got " + Shown(*repeat));
    bool fromTemplate = entry.contains("template");
    std::vector<std::string> chain = slot.within;
    auto base = std::make_shared<const json>(Expand(Without(entry, {"repeat"}), where, chain));
    // Last first: the stack gives them back in the file's order.
    for (size_t i = repeat->size(); i-- > 0;)
      work_.push_back(Work{Work::Kind::RepeatItem, w.owner, &(*repeat)[i], base, i, where, slot,
                           fromTemplate, chain, w.roots});
  }

  void BuildRepeatItem(const Work& w) {
    const json& item = *w.data;
    const std::string& where = w.where;
    std::string field = "repeat[" + std::to_string(w.index) + "]";
    if (!item.is_object())
      Refuse(file_, where, field, "expected an object of overrides, got " + Shown(item));
    CheckObjectKeys(item, where);
    if (item.contains("template") || item.contains("repeat"))
      Refuse(file_, where, field, "an item of repeat cannot use template or repeat itself");
    Slot itemSlot = w.slot;
    itemSlot.label = w.slot.label + "." + field;
    auto data = std::make_shared<const json>(ApplyOverrides(*w.base, item, where));
    const json* plain = data.get();
    work_.push_back(Work{Work::Kind::Object, std::move(data), plain, nullptr, 0, "", itemSlot,
                         w.fromTemplate, w.within, w.roots});
  }

  static std::string NameOr(const json& entry, const std::string& label) {
    if (entry.is_object()) {
      auto name = entry.find("name");
      if (name != entry.end() && name->is_string() && !name->get<std::string>().empty())
        return name->get<std::string>();
    }
    return label;
  }

  void CheckObjectKeys(const json& entry, const std::string& where) {
    for (auto& [key, value] : entry.items())
      if (!Allowed(key, kObjectKeys))
        Refuse(file_, where, key, "unknown key (an object has " + Listed(kObjectKeys) + ")");
  }

  /// A template use made into a plain object: the template (itself expanded when it is built
  /// on another) with the entry's overrides merged in. Other entries come back as they are.
  /// `chain` holds the templates already being built here; those used are added to it.
  json Expand(const json& entry, const std::string& where, std::vector<std::string>& chain) {
    auto use = entry.find("template");
    if (use == entry.end()) return entry;
    if (!use->is_string())
      Refuse(file_, where, "template", "expected a template name, got " + Shown(*use));
    std::string name = use->get<std::string>();
    Prefab p = scene_.TemplateNamed(name);
    if (!p) Refuse(file_, where, "template", "no template '" + name + "'");
    for (auto& earlier : chain)
      if (earlier == name)
        Refuse(file_, where, "template", "template '" + name + "' is used inside itself");
    if (chain.size() >= static_cast<size_t>(kMaxDepth))
      Refuse(file_, where, "template", "templates built on templates too deeply");
    const json& data = *p.data;
    if (data.contains("repeat"))
      Refuse(file_, where, "template",
             "template '" + name + "' uses repeat, but a template makes one object");
    chain.push_back(name);
    json base = Expand(data, where, chain);
    return ApplyOverrides(base, Without(entry, {"template"}), where);
  }

  /// Merges `overrides` into a plain object: fields are replaced (null removes one);
  /// "components" entries patch the template's component of their type, the n-th entry of
  /// a type the n-th such component, and are added when there is none; "children" entries
  /// patch the child of the same name in the same way, and are added when there is none.
  json ApplyOverrides(const json& base, const json& overrides, const std::string& where) {
    json out = base;
    for (auto& [key, value] : overrides.items()) {
      if (value.is_null()) {
        out.erase(key);
      } else if (key == "components") {
        out[key] = PatchList(base.value(key, json::array()), value, key, "type", where);
      } else if (key == "children") {
        out[key] = PatchList(base.value(key, json::array()), value, key, "name", where);
      } else {
        out[key] = value;
      }
    }
    return out;
  }

  /// Patches a template's list of components (matched by "type") or children (matched by
  /// "name"): the n-th patch naming a value patches the n-th entry with it; the rest are added.
  json PatchList(json list, const json& patches, const std::string& listKey, const char* matchKey,
                 const std::string& where) {
    if (!patches.is_array())
      Refuse(file_, where, listKey, "expected a list, got " + Shown(patches));
    if (!list.is_array()) list = json::array();
    const bool components = listKey == "components";
    std::vector<std::string> seen;
    for (size_t i = 0; i < patches.size(); ++i) {
      const json& patch = patches[i];
      std::string field = listKey + "[" + std::to_string(i) + "]";
      auto match = patch.is_object() ? patch.find(matchKey) : patch.end();
      bool named = patch.is_object() && match != patch.end() && match->is_string();
      if (components && !named)
        Refuse(file_, where, field, "an override of components gives {\"type\": NAME, ...}");
      std::string value = named ? match->get<std::string>() : "";
      json* target = named ? NthWith(list, matchKey, value, Occurrence(seen, value)) : nullptr;
      if (!target) {
        // Something new: a component without the nulls that only mean "remove", or a child
        // that is checked when it is built.
        json added = components ? json::object() : patch;
        if (components) added.merge_patch(patch);
        list.push_back(std::move(added));
      } else if (components) {
        target->merge_patch(patch);
      } else {
        if (patch.contains("template") || patch.contains("repeat"))
          Refuse(file_, where, field,
                 "an override of the child '" + value + "' cannot use template or repeat");
        CheckObjectKeys(patch, Join(where, value));
        *target = ApplyOverrides(*target, patch, Join(where, value));
      }
    }
    return list;
  }

  static size_t Occurrence(std::vector<std::string>& seen, const std::string& key) {
    size_t n = 0;
    for (auto& s : seen) n += s == key ? 1 : 0;
    seen.push_back(key);
    return n;
  }

  static json* NthWith(json& list, const char* key, const std::string& value, size_t n) {
    for (auto& item : list) {
      if (!item.is_object()) continue;
      auto it = item.find(key);
      if (it == item.end() || !it->is_string() || it->get<std::string>() != value) continue;
      if (n-- == 0) return &item;
    }
    return nullptr;
  }

  /// Builds one plain object (no template use, no repeat) with its components, and queues
  /// its children.
  void BuildObject(const Work& w) {
    const json& data = *w.data;
    const Slot& slot = w.slot;
    const bool templateRoot = w.fromTemplate;
    std::string where = Join(slot.parentPath, NameOr(data, slot.label));
    if (slot.depth > kMaxDepth) Refuse(file_, where, "children", "objects nested too deeply");
    if (++objectCount_ > kMaxObjects)
      Refuse(file_, where, "", "too many objects (more than " + std::to_string(kMaxObjects) + ")");
    CheckObjectKeys(data, where);
    auto name = data.find("name");
    if (name == data.end()) Refuse(file_, where, "name", "every object needs a name");
    if (!name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find('/') != std::string::npos)
      Refuse(file_, where, "name", "expected a name without '/', got " + Shown(*name));
    std::string path = Join(slot.parentPath, name->get<std::string>());

    GameObject* o;
    if (slot.parent) {
      o = scene_.CreateObject(name->get<std::string>(), slot.parent);
    } else {
      w.roots->push_back(std::make_unique<GameObject>(scene_, name->get<std::string>()));
      o = w.roots->back().get();
    }
    GameObject* root = templateRoot ? o : slot.templateRoot;

    if (auto v = data.find("tag"); v != data.end()) {
      if (!v->is_string()) Refuse(file_, path, "tag", "expected a text, got " + Shown(*v));
      o->SetTag(v->get<std::string>());
    }
    if (auto v = data.find("layer"); v != data.end()) o->SetLayer(ReadLayer(*v, path));
    if (auto v = data.find("active"); v != data.end()) {
      if (!v->is_boolean())
        Refuse(file_, path, "active", "expected true or false, got " + Shown(*v));
      o->SetActive(v->get<bool>());
    }
    if (auto v = data.find("position"); v != data.end())
      o->SetLocalPosition(Read(path, "position", [&] { return detail::ReadVec3(*v); }));
    if (auto v = data.find("rotation"); v != data.end())
      o->SetLocalEulerAngles(Read(path, "rotation", [&] { return ReadRotation(*v); }));
    if (auto v = data.find("scale"); v != data.end())
      o->SetLocalScale(Read(path, "scale", [&] { return ReadScale(*v); }));

    if (auto list = data.find("components"); list != data.end()) {
      if (!list->is_array())
        Refuse(file_, path, "components", "expected a list, got " + Shown(*list));
      for (size_t i = 0; i < list->size(); ++i)
        AddComponent(*o, (*list)[i], path, "components[" + std::to_string(i) + "]", root);
    }
    if (auto list = data.find("children"); list != data.end()) {
      if (!list->is_array())
        Refuse(file_, path, "children", "expected a list, got " + Shown(*list));
      // Last first: the stack gives them back in the file's order, each child's own
      // children before the next child.
      for (size_t i = list->size(); i-- > 0;) {
        Slot child{o, path, "children[" + std::to_string(i) + "]", root, slot.depth + 1, w.within};
        work_.push_back(Work{Work::Kind::Entry, w.owner, &(*list)[i], nullptr, 0, "", child,
                             false, {}, w.roots});
      }
    }
  }

  // "type" and "enabled" are the component's own keys; a kind whose field has one of
  // those names takes it with a trailing underscore ({"type": "TypeScript", "type_": 150}).
  static bool IsComponentKey(std::string_view name) { return name == "type" || name == "enabled"; }
  static std::string KeyOfField(const std::string& field) {
    std::string key = field;
    if (IsComponentKey(field)) key.push_back('_');
    return key;
  }
  static std::string FieldNameOf(const std::string& key) {
    if (key.size() > 1 && key.back() == '_') {
      const std::string_view field(key.data(), key.size() - 1);
      if (IsComponentKey(field)) return std::string(field);
    }
    return IsComponentKey(key) ? std::string() : key;
  }

  void AddComponent(GameObject& o, const json& data, const std::string& path,
                    const std::string& label, GameObject* templateRoot) {
    if (!data.is_object())
      Refuse(file_, path, label, "expected a component {\"type\": NAME, ...}, got " + Shown(data));
    auto typeName = data.find("type");
    if (typeName == data.end() || !typeName->is_string())
      Refuse(file_, path, label, "a component needs \"type\": the name of its kind");
    std::string type = typeName->get<std::string>();
    const TypeInfoBase* info = Registry::Global().Find(type);
    if (!info) Refuse(file_, path, label, "unknown component type '" + type + "'");
    for (auto& [key, value] : data.items()) {
      if (key == "type" || key == "enabled" || info->FindField(FieldNameOf(key))) continue;
      std::string fields;
      for (auto& f : info->fields) fields += (fields.empty() ? "" : ", ") + KeyOfField(f.name);
      Refuse(file_, path, type + "." + key,
             "unknown field of " + type +
                 (fields.empty() ? " (it has none)" : " (it has " + fields + ")"));
    }
    Component* c = o.Attach(Registry::Global().Create(type));
    if (auto enabled = data.find("enabled"); enabled != data.end()) {
      if (!enabled->is_boolean())
        Refuse(file_, path, type + ".enabled", "expected true or false, got " + Shown(*enabled));
      c->SetEnabled(enabled->get<bool>());
    }
    // Fields are read in the order the type declares them, whatever order the file has.
    for (auto& f : info->fields) {
      auto value = data.find(KeyOfField(f.name));
      if (value == data.end()) continue;
      site_ = {path, type + "." + f.name, templateRoot};
      try {
        f.read(*c, *value, *this);
      } catch (const SceneFileError&) {
        throw;
      } catch (const std::exception& e) {
        Refuse(file_, path, site_.field, e.what());
      }
    }
    site_ = {};
  }

  template <class F>
  Vec3 Read(const std::string& path, const char* field, F&& read) {
    try {
      return read();
    } catch (const FieldError& e) {
      Refuse(file_, path, field, e.what());
    }
  }

  int ReadLayer(const json& v, const std::string& path) {
    if (v.is_string()) {
      int layer = LayerFromName(v.get<std::string>());
      if (layer < 0) Refuse(file_, path, "layer", "no layer named '" + v.get<std::string>() + "'");
      return layer;
    }
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
      Refuse(file_, path, "layer",
             "expected a layer number 0 to 31 or a layer name, got " + Shown(v));
    return static_cast<int>(v.get<int64_t>());
  }

  static Vec3 ReadRotation(const json& v) {
    if (v.is_number()) return {0, 0, detail::ReadFloat(v)};
    if (!v.is_array() || v.size() != 3)
      detail::ThrowFieldType(v, "degrees about z, or [x, y, z] in degrees");
    return detail::ReadVec3(v);
  }

  static Vec3 ReadScale(const json& v) {
    if (v.is_number()) {
      float s = detail::ReadFloat(v);
      return {s, s, s};
    }
    if (v.is_array() && v.size() == 2) {
      Vec3 s = detail::ReadVec3(v);
      return {s.x, s.y, 1};
    }
    if (!v.is_array() || v.size() != 3) detail::ThrowFieldType(v, "a scale s, [x, y] or [x, y, z]");
    return detail::ReadVec3(v);
  }

  Scene& scene_;
  std::string file_;
  Site site_;
  std::vector<Pending> deferred_;
  std::vector<Work> work_;
  size_t objectCount_ = 0;
};

std::string StemOf(const std::string& file) {
  size_t slash = file.find_last_of('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

/// Thrown while parsing for what plain JSON lets through: an object naming the same key
/// twice (only the last value would be kept, silently), or values nested past any real
/// scene (copying them would run out of stack).
struct MalformedText : std::runtime_error {
  using std::runtime_error::runtime_error;
};
constexpr int kMaxJsonDepth = 256;

json ParseStrict(const std::string& text) {
  std::vector<std::set<std::string>> open;
  json::parser_callback_t check = [&open](int depth, json::parse_event_t event, json& parsed) {
    if (depth > kMaxJsonDepth) throw MalformedText("values nested too deeply");
    switch (event) {
      case json::parse_event_t::object_start:
        open.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second)
          throw MalformedText("the key '" + parsed.get<std::string>() +
                              "' appears twice in one object");
        break;
      default:
        break;
    }
    return true;
  };
  // Comments are allowed: authors note why a value is what it is.
  return json::parse(text, check, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

}  // namespace

std::shared_ptr<const json> ParseSceneText(const std::string& text, const std::string& fileName,
                                           std::string& error) {
  try {
    return std::make_shared<const json>(ParseStrict(text));
  } catch (const json::parse_error& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, ...".
    std::string what = e.what();
    size_t at = what.find("at line");
    error = fileName + ": not valid JSON " + (at == std::string::npos ? what : what.substr(at));
  } catch (const MalformedText& e) {
    error = fileName + ": not valid JSON: " + e.what();
  } catch (const json::exception& e) {
    // Any other refusal of the parser (a number too large for a double: "1e999"), its
    // "[json.exception.out_of_range.406] " left out.
    std::string what = e.what();
    if (size_t end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos)
      what = what.substr(end + 2);
    error = fileName + ": not valid JSON: " + what;
  }
  return nullptr;
}

SceneLoadResult LoadSceneFromText(Engine& engine, const std::string& text,
                                  const std::string& fileName) {
  std::string error;
  std::shared_ptr<const json> data = ParseSceneText(text, fileName, error);
  if (!data) return {nullptr, error};
  return LoadSceneFromJson(engine, *data, fileName);
}

SceneLoadResult LoadSceneFromJson(Engine& engine, const json& data, const std::string& fileName) {
  SceneBuild build(engine, data, fileName);
  build.Finish();
  SceneLoadResult result = build.Take();
  if (result.scene) result.scene->RunAwake();
  return result;
}

// The build in steps: the scene's own keys, then every template built once on the side,
// then the objects one list entry after another, then the references.
struct SceneBuild::State {
  enum class Stage { Begin, Templates, Objects, Done };
  Engine& engine;
  const json& data;
  std::shared_ptr<const json> keep;
  std::string fileName;
  Stage stage = Stage::Begin;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Builder> builder;
  // Every template is built once on the side first, so that a fault in one shows now,
  // named after the template, and not when the game first makes an object from it.
  Detached checks;
  std::vector<std::string> templateKeys;
  const json* objects = nullptr;
  size_t next = 0;       ///< the next template or object entry to queue
  bool queued = false;   ///< an entry is queued and not yet wholly built
  Detached roots;        ///< what the object entry being built makes at the root
  std::string error;

  State(Engine& e, const json& d, std::shared_ptr<const json> k, std::string f)
      : engine(e), data(d), keep(std::move(k)), fileName(std::move(f)) {}

  ~State() { Drop(); }

  /// Lets go of a scene half built: what refers to it goes first.
  void Drop() {
    roots.clear();
    checks.clear();
    builder.reset();
    scene.reset();
  }

  void Begin() {
    if (!data.is_object())
      Refuse(fileName, "", "", "expected a scene {\"name\", \"objects\", ...}, got " + Shown(data));
    for (auto& [key, value] : data.items())
      if (!Allowed(key, kSceneKeys))
        Refuse(fileName, "", key, "unknown key (a scene has " + Listed(kSceneKeys) + ")");

    std::string name = StemOf(fileName);
    if (auto v = data.find("name"); v != data.end()) {
      if (!v->is_string() || v->get<std::string>().empty())
        Refuse(fileName, "", "name", "expected the scene's name, got " + Shown(*v));
      name = v->get<std::string>();
    }
    float fixedStep = 0.02f;
    if (auto v = data.find("fixedStep"); v != data.end()) {
      if (!v->is_number() || !(v->get<double>() > 0) || v->get<double>() > 1)
        Refuse(fileName, "", "fixedStep",
               "expected seconds above 0 and at most 1, got " + Shown(*v));
      fixedStep = v->get<float>();
    }
    // A template's name is its key unless it says otherwise.
    json templates = json::object();
    if (auto v = data.find("templates"); v != data.end()) {
      if (!v->is_object())
        Refuse(fileName, "", "templates", "expected {\"name\": {object}, ...}, got " + Shown(*v));
      for (auto& [key, value] : v->items()) {
        if (!value.is_object())
          Refuse(fileName, "template '" + key + "'", "", "expected an object, got " + Shown(value));
        json t = value;
        if (!t.contains("name")) t["name"] = key;
        templates[key] = std::move(t);
        templateKeys.push_back(key);
      }
    }
    if (auto v = data.find("objects"); v != data.end()) {
      if (!v->is_array())
        Refuse(fileName, "", "objects", "expected a list of objects, got " + Shown(*v));
      objects = &*v;
    }

    scene = std::make_unique<Scene>(engine, name);
    scene->SetFileName(fileName);
    scene->SetFixedStep(fixedStep);
    scene->SetTemplates(std::move(templates));
    builder = std::make_unique<Builder>(*scene, fileName);
    stage = Stage::Templates;
  }

  /// Queues the next entry of the stage, or moves on to the next stage; true when there
  /// is more to do.
  bool QueueNext() {
    if (stage == Stage::Templates) {
      if (next < templateKeys.size()) {
        const std::string& key = templateKeys[next++];
        Slot slot{nullptr, "template '" + key + "'", key, nullptr, 0, {}};
        auto use = std::make_shared<const json>(json{{"template", key}});
        builder->Queue(*use, slot, checks, true, use);
        return true;
      }
      stage = Stage::Objects;
      next = 0;
    }
    if (stage == Stage::Objects) {
      if (objects && next < objects->size()) {
        size_t i = next++;
        builder->Queue((*objects)[i],
                       Slot{nullptr, "", "objects[" + std::to_string(i) + "]", nullptr, 0, {}},
                       roots);
        return true;
      }
      builder->ResolveAll();
      checks.clear();
      builder.reset();
      stage = Stage::Done;
    }
    return false;
  }

  bool Step(double deadline) {
    try {
      if (stage == Stage::Begin) Begin();
      while (stage != Stage::Done) {
        if (queued) {
          if (!builder->Run(deadline)) return false;
          queued = false;
          for (auto& r : roots) scene->Adopt(std::move(r));
          roots.clear();
          if (deadline != kNoDeadline && FrameStats::WallNow() >= deadline) return false;
        }
        queued = QueueNext();
      }
    } catch (const SceneFileError& e) {
      error = e.what();
      Drop();
      stage = Stage::Done;
    }
    return true;
  }
};

SceneBuild::SceneBuild(Engine& engine, const json& data, std::string fileName,
                       std::shared_ptr<const json> keep)
    : state_(std::make_unique<State>(engine, data, std::move(keep), std::move(fileName))) {}

SceneBuild::~SceneBuild() = default;

bool SceneBuild::Step(double deadline) { return state_->Step(deadline); }

void SceneBuild::Finish() { state_->Step(kNoDeadline); }

bool SceneBuild::done() const { return state_->stage == State::Stage::Done; }

SceneLoadResult SceneBuild::Take() {
  if (!done()) return {nullptr, ""};
  return {std::move(state_->scene), std::exchange(state_->error, "")};
}

GameObject* BuildFromTemplate(Scene& scene, const json& objectData, GameObject* parent,
                              const std::string& fileName) {
  std::string parentPath = parent ? parent->Path() : "";
  Builder builder(scene, fileName);
  Detached made;
  builder.Queue(objectData, Slot{nullptr, parentPath, "template object", nullptr, 0, {}}, made,
                true);
  builder.Run();
  builder.ResolveAll();
  GameObject* root = made.front().get();
  scene.Adopt(std::move(made.front()));
  if (parent) root->SetParent(parent, false);
  return root;
}

}  // namespace eng
