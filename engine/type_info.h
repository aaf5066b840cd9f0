// What a component type declares once, for the scene loader and for calls by name:
// its fields and its operations. A type describes itself in a static function
//
//   static void Describe(eng::TypeInfo<LoadingScreen>& t) {
//     t.Field("timer", &LoadingScreen::timer)
//      .Field("filledImage", &LoadingScreen::filledImage)
//      .Method("Load", &LoadingScreen::Load);
//   }
//
// and is registered by name with Registry::Add<LoadingScreen>("LoadingScreen").
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/field_codec.h"
#include "engine/method.h"

namespace eng {

class Component;

/// What a field names under assets/ that can be shown: sprites (one or a list) or
/// animation controllers (one or a list), found in scene files to make their pictures ahead.
enum class FieldArt { None, Sprite, Controller };

template <class F>
struct ArtOf {
  static constexpr FieldArt value = FieldArt::None;
};
template <>
struct ArtOf<const Sprite*> {
  static constexpr FieldArt value = FieldArt::Sprite;
};
template <>
struct ArtOf<const AnimatorController*> {
  static constexpr FieldArt value = FieldArt::Controller;
};
template <class F>
struct ArtOf<std::vector<F>> : ArtOf<F> {};

struct FieldDesc {
  std::string name;
  /// Reads the field of `target` from scene-file JSON; throws FieldError when it does not fit.
  std::function<void(Component& target, const nlohmann::json& value, FieldReader& reader)> read;
  /// The field's current value as JSON (references as paths), for scene dumps; empty for a
  /// field whose kind has no writer.
  std::function<nlohmann::json(const Component& target)> write;
  FieldArt art = FieldArt::None;
};

struct MethodDesc {
  std::string name;
  /// Calls the operation; returns false when the argument does not fit its parameter.
  std::function<bool(Component& target, const MethodArg& arg)> call;
};

struct TypeInfoBase {
  std::string name;
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;
  std::function<std::unique_ptr<Component>()> create;

  const FieldDesc* FindField(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const MethodDesc* FindMethod(std::string_view n) const {
    for (auto& m : methods)
      if (m.name == n) return &m;
    return nullptr;
  }
};

template <class T>
class TypeInfo : public TypeInfoBase {
 public:
  template <class F>
  TypeInfo& Field(std::string fieldName, F T::*member) {
    FieldDesc field{std::move(fieldName),
                    [member](Component& c, const nlohmann::json& v, FieldReader& r) {
                      FieldCodec<F>::Read(v, static_cast<T&>(c).*member, r);
                    },
                    {},
                    ArtOf<F>::value};
    if constexpr (WritableField<F>) {
      field.write = [member](const Component& c) {
        return FieldCodec<F>::Write(static_cast<const T&>(c).*member);
      };
    }
    fields.push_back(std::move(field));
    return *this;
  }
  TypeInfo& Method(std::string methodName, void (T::*fn)()) {
    methods.push_back({std::move(methodName), [fn](Component& c, const MethodArg&) {
                         (static_cast<T&>(c).*fn)();
                         return true;
                       }});
    return *this;
  }
  template <class A>
  TypeInfo& Method(std::string methodName, void (T::*fn)(A)) {
    methods.push_back({std::move(methodName), [fn](Component& c, const MethodArg& arg) {
                         if (auto* a = std::get_if<std::decay_t<A>>(&arg)) {
                           (static_cast<T&>(c).*fn)(*a);
                           return true;
                         }
                         return false;
                       }});
    return *this;
  }
  /// Also take fields and operations declared by a base class B.
  template <class B>
  TypeInfo& Inherit() {
    TypeInfo<B> base;
    B::Describe(base);
    for (auto& f : base.fields) fields.push_back(f);
    for (auto& m : base.methods) methods.push_back(m);
    return *this;
  }
};

}  // namespace eng
