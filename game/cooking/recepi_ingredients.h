// RecepiIngredients: one recipe, the ingredient ids in the order the child adds them,
// written in the scene as {"ingredientsList": [113, 110, 111]}.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/field_codec.h"

namespace evc {

struct RecepiIngredients {
  std::vector<int32_t> ingredientsList;
};

}  // namespace evc

namespace eng {
template <>
struct FieldCodec<evc::RecepiIngredients> {
  static void Read(const nlohmann::json& v, evc::RecepiIngredients& out, FieldReader& r);
};
}  // namespace eng
