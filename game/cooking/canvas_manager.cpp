/*
 * Shows or hides three panels, with one method for each. Each method passes its own Ref and the
 * caller's status to Show and leaves the other two panels alone, so going from one panel to
 * another takes two calls.
 */
#include "game/cooking/canvas_manager.h"

#include "engine/object.h"

namespace evc {

namespace {
// A panel that is not set is skipped.
void Show(const eng::Ref<eng::GameObject>& panel, bool status) {
  if (panel) panel->SetActive(status);
}
}  // namespace

void CanvasManager::Describe(eng::TypeInfo<CanvasManager>& t) {
  t.Field("dessertOrMainDishPanel", &CanvasManager::dessertOrMainDishPanel)
      .Field("dessertPanel", &CanvasManager::dessertPanel)
      .Field("mainDishPanel", &CanvasManager::mainDishPanel)
      .Method("ChangeDessertOrMainDishPanel", &CanvasManager::ChangeDessertOrMainDishPanel)
      .Method("ChangeDessertPanel", &CanvasManager::ChangeDessertPanel)
      .Method("ChangeMainDishPanel", &CanvasManager::ChangeMainDishPanel);
}

void CanvasManager::ChangeDessertOrMainDishPanel(bool status) {
  Show(dessertOrMainDishPanel, status);
}
void CanvasManager::ChangeDessertPanel(bool status) { Show(dessertPanel, status); }
void CanvasManager::ChangeMainDishPanel(bool status) { Show(mainDishPanel, status); }

}  // namespace evc
