/*
 * Watches the manager's currentRecepi each frame and redraws the whole row of pictures only when
 * that index changes. The sprites are taken from the counter objects themselves, so no separate
 * picture list has to be kept in step.
 */
#include "game/cooking/ingredient_pictures.h"

#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/cooking/cooking_manager.h"
#include "game/cooking/ingredient_table.h"

namespace evc {

using namespace cooking;

void IngredientPictures::Describe(eng::TypeInfo<IngredientPictures>& t) {
  t.Field("manager", &IngredientPictures::manager).Field("pictures", &IngredientPictures::pictures);
}

void IngredientPictures::Update() {
  // Both indices begin at -1, so nothing is touched before the first dish.
  if (!manager || manager->currentRecepi == shownRecepi_) return;
  shownRecepi_ = manager->currentRecepi;
  const std::vector<int32_t>* list = manager->CurrentList();
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (!pictures[i]) continue;
    const eng::Sprite* sprite = nullptr;
    // Id 113 is child 113 - 110 = 3. Failing any check leaves the sprite null, which hides the
    // picture below.
    if (list && i < list->size() && IsIngredient((*list)[i]) && manager->ingredientsGameObjects) {
      const eng::GameObject* ingredient = manager->ingredientsGameObjects->GetChild(
          static_cast<size_t>((*list)[i] - kFirstIngredient));
      if (auto* renderer = ingredient ? ingredient->GetComponent<eng::SpriteRenderer>() : nullptr)
        sprite = renderer->sprite;
    }
    pictures[i]->sprite = sprite;
    pictures[i]->gameObject().SetActive(sprite != nullptr);
  }
}

}  // namespace evc
