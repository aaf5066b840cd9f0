/*
 * Reads one recipe from scene JSON and rejects anything but an object holding the single known
 * key.
 */
#include "game/cooking/recepi_ingredients.h"

#include <string>

namespace eng {

void FieldCodec<evc::RecepiIngredients>::Read(const nlohmann::json& v, evc::RecepiIngredients& out,
                                              FieldReader& r) {
  if (!v.is_object()) detail::ThrowFieldType(v, "a recipe object");
  for (auto& [key, value] : v.items()) {
    // A misspelt key would otherwise leave the recipe silently empty.
    if (key != "ingredientsList")
      throw FieldError("unknown recipe key '" + key + "' (ingredientsList)");
    try {
      // The inner error is rethrown with the key in front, so the message tells where the bad
      // value sits.
      FieldCodec<std::vector<int32_t>>::Read(value, out.ingredientsList, r);
    } catch (const FieldError& e) {
      throw FieldError(key + ": " + e.what());
    }
  }
}

}  // namespace eng
