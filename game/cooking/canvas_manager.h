// CanvasManager: a small panel switcher the scene's buttons drive; it does nothing on
// its own.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace evc {

class CanvasManager : public eng::Component {
 public:
  eng::Ref<eng::GameObject> dessertOrMainDishPanel;
  eng::Ref<eng::GameObject> dessertPanel;
  eng::Ref<eng::GameObject> mainDishPanel;

  void ChangeDessertOrMainDishPanel(bool status);
  void ChangeDessertPanel(bool status);
  void ChangeMainDishPanel(bool status);

  static void Describe(eng::TypeInfo<CanvasManager>& t);
};

}  // namespace evc
