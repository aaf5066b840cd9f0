// The factory of component types by name, for the scene loader and calls by name.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/component.h"
#include "engine/type_info.h"

namespace eng {

class Registry {
 public:
  /// The one registry of the program. The engine's own types are in it from the start.
  static Registry& Global();

  /// Registers T under `name`; T has `static void Describe(TypeInfo<T>&)`.
  template <class T>
  void Add(const std::string& name) {
    auto info = std::make_unique<TypeInfo<T>>();
    info->name = name;
    T::Describe(*info);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    Insert(std::type_index(typeid(T)), std::move(info));
  }
  /// A type by its registered name, or nullptr.
  const TypeInfoBase* Find(const std::string& name) const;
  /// The type info of a C++ type, or nullptr when it was never registered.
  const TypeInfoBase* Find(std::type_index type) const;
  /// Makes a component of the named type, its type info set; nullptr for an unknown name.
  std::unique_ptr<Component> Create(const std::string& name) const;

 private:
  void Insert(std::type_index type, std::unique_ptr<TypeInfoBase> info);
  std::map<std::string, const TypeInfoBase*> byName_;
  std::map<std::type_index, std::unique_ptr<TypeInfoBase>> byType_;
};

}  // namespace eng
