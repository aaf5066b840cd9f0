// How each kind of field reads from scene-file JSON, and how its current value is written
// back as JSON (for scene dumps). References to objects and components are paths
// ("Canvas/Loading"), resolved once the whole scene exists. A codec without a Write is
// simply left out of dumps.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace eng {

class GameObject;
class Component;
class Resources;
struct Sprite;
struct AudioClip;
struct AnimatorController;

/// Thrown by a codec when a value does not fit its field; the loader adds the file,
/// the object path and the field name to the message.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A scene-file template, for objects made at run time (balloons, balls, arrows).
struct Prefab {
  std::string name;
  const nlohmann::json* data = nullptr;
  /// The template table `data` points into: an object that survives a scene load may still
  /// make objects from a template of the scene it came from.
  std::shared_ptr<const nlohmann::json> table = nullptr;
  explicit operator bool() const { return data != nullptr; }
};

/// What codecs need from the loader.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  /// Runs `resolve` once every object of the scene exists (and before Awake).
  virtual void Defer(std::function<void()> resolve) = 0;
  /// The object at a path from the scene root; throws FieldError when there is none.
  virtual GameObject* ObjectAt(const std::string& path) = 0;
  /// The first component of `object` that is a `type`; throws FieldError when there is none.
  virtual Resources& resources() = 0;
  virtual Prefab TemplateNamed(const std::string& name) = 0;
};

namespace detail {
/// A value as messages show it: its JSON text, cut short when long (the author needs to
/// recognise it, not read it again).
std::string Shown(const nlohmann::json& v);
/// The object path a reference field names; nothing for null, which names no object.
std::optional<std::string> ReferencePath(const nlohmann::json& v);
[[noreturn]] void ThrowFieldType(const nlohmann::json& v, const char* expected);
float ReadFloat(const nlohmann::json& v);
Vec3 ReadVec3(const nlohmann::json& v);
Color ReadColor(const nlohmann::json& v);
/// A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not
/// 0.100000001), so dumps stay short and diff cleanly; null when not finite.
nlohmann::json FloatJson(float f);
nlohmann::json Vec3Json(Vec3 v);
nlohmann::json ColorJson(Color c);
nlohmann::json ObjectPathJson(const GameObject* o);
nlohmann::json ComponentPathJson(const Component* c);
}  // namespace detail

template <class T, class = void>
struct FieldCodec;

/// Whether a field of type T can be written back (its codec has a Write).
template <class T>
concept WritableField = requires(const T& v) {
  { FieldCodec<T>::Write(v) } -> std::convertible_to<nlohmann::json>;
};

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& v, bool& out, FieldReader&) {
    if (!v.is_boolean()) detail::ThrowFieldType(v, "a bool");
    out = v.get<bool>();
  }
  static nlohmann::json Write(bool v) { return v; }
};
template <>
struct FieldCodec<int> {
  static void Read(const nlohmann::json& v, int& out, FieldReader&) {
    if (!v.is_number_integer()) detail::ThrowFieldType(v, "an integer");
    int64_t i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) detail::ThrowFieldType(v, "a 32-bit integer");
    out = static_cast<int>(i);
  }
  static nlohmann::json Write(int v) { return v; }
};
template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& v, float& out, FieldReader&) {
    out = detail::ReadFloat(v);
  }
  static nlohmann::json Write(float v) { return detail::FloatJson(v); }
};
template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& v, std::string& out, FieldReader&) {
    if (!v.is_string()) detail::ThrowFieldType(v, "a string");
    out = v.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const nlohmann::json& v, Vec3& out, FieldReader&) { out = detail::ReadVec3(v); }
  static nlohmann::json Write(Vec3 v) { return detail::Vec3Json(v); }
};
template <>
struct FieldCodec<Vec2> {
  static void Read(const nlohmann::json& v, Vec2& out, FieldReader&) {
    Vec3 p = detail::ReadVec3(v);
    out = {p.x, p.y};
  }
  static nlohmann::json Write(Vec2 v) {
    return nlohmann::json::array({detail::FloatJson(v.x), detail::FloatJson(v.y)});
  }
};
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& v, Color& out, FieldReader&) {
    out = detail::ReadColor(v);
  }
  static nlohmann::json Write(Color v) { return detail::ColorJson(v); }
};
template <>
struct FieldCodec<Prefab> {
  static void Read(const nlohmann::json& v, Prefab& out, FieldReader& r) {
    if (!v.is_string()) detail::ThrowFieldType(v, "a template name");
    out = r.TemplateNamed(v.get<std::string>());
  }
  static nlohmann::json Write(const Prefab& v) { return v ? nlohmann::json(v.name) : nullptr; }
};
/// Enumerations are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& v, E& out, FieldReader& r) {
    int i = 0;
    FieldCodec<int>::Read(v, i, r);
    out = static_cast<E>(i);
  }
  static nlohmann::json Write(E v) { return static_cast<int>(v); }
};
/// Resources (sprites, clips, controllers) by path under assets/.
const Sprite* ReadSpriteField(const nlohmann::json& v, FieldReader& r);
const AudioClip* ReadClipField(const nlohmann::json& v, FieldReader& r);
const AnimatorController* ReadControllerField(const nlohmann::json& v, FieldReader& r);
/// A resource as its assets path; null for none.
nlohmann::json ResourcePathJson(const Sprite* s);
nlohmann::json ResourcePathJson(const AudioClip* c);
nlohmann::json ResourcePathJson(const AnimatorController* c);
template <>
struct FieldCodec<const Sprite*> {
  static void Read(const nlohmann::json& v, const Sprite*& out, FieldReader& r) {
    out = ReadSpriteField(v, r);
  }
  static nlohmann::json Write(const Sprite* v) { return ResourcePathJson(v); }
};
template <>
struct FieldCodec<const AudioClip*> {
  static void Read(const nlohmann::json& v, const AudioClip*& out, FieldReader& r) {
    out = ReadClipField(v, r);
  }
  static nlohmann::json Write(const AudioClip* v) { return ResourcePathJson(v); }
};
template <>
struct FieldCodec<const AnimatorController*> {
  static void Read(const nlohmann::json& v, const AnimatorController*& out, FieldReader& r) {
    out = ReadControllerField(v, r);
  }
  static nlohmann::json Write(const AnimatorController* v) { return ResourcePathJson(v); }
};

/// A reference to an object: its path; null for none.
template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(const nlohmann::json& v, Ref<GameObject>& out, FieldReader& r) {
    std::optional<std::string> path = detail::ReferencePath(v);
    if (!path) {
      out = nullptr;
      return;
    }
    r.Defer([&out, path = *path, &r] { out = r.ObjectAt(path); });
  }
  static nlohmann::json Write(const Ref<GameObject>& v) { return detail::ObjectPathJson(v.get()); }
};
/// A reference to a component: the path of its object; the first component of the
/// field's type on that object.
/// Refuses a reference whose object has no component of the wanted type.
[[noreturn]] void ThrowMissingComponent(const std::string& path, std::type_index type);
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const nlohmann::json& v, Ref<T>& out, FieldReader& r) {
    std::optional<std::string> path = detail::ReferencePath(v);
    if (!path) {
      out = nullptr;
      return;
    }
    r.Defer([&out, path = *path, &r] {
      GameObject* o = r.ObjectAt(path);
      T* c = o->template GetComponent<T>();
      if (!c) ThrowMissingComponent(path, typeid(T));
      out = c;
    });
  }
  static nlohmann::json Write(const Ref<T>& v) { return detail::ComponentPathJson(v.get()); }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& v, std::vector<T>& out, FieldReader& r) {
    if (!v.is_array()) detail::ThrowFieldType(v, "an array");
    out.clear();
    out.resize(v.size());  // sized first: deferred references keep pointing at their slot
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], out[i], r);
  }
  static nlohmann::json Write(const std::vector<T>& v) requires WritableField<T> {
    nlohmann::json out = nlohmann::json::array();
    for (const T& item : v) out.push_back(FieldCodec<T>::Write(item));
    return out;
  }
};

}  // namespace eng
