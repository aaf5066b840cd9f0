// IngredientPictures: a picture beside each line of the ingredient list, for the child
// who cannot read the words yet. When a dish starts, line i shows the picture of the
// dish's ingredient i as it stands on the counter; lines past the recipe show none.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {
class Image;
}

namespace evc {

class CookingManager;

class IngredientPictures : public eng::Component {
 public:
  eng::Ref<CookingManager> manager;
  /// One per line of the list, in the same order.
  std::vector<eng::Ref<eng::Image>> pictures;

  void Update() override;

  static void Describe(eng::TypeInfo<IngredientPictures>& t);

 private:
  int32_t shownRecepi_ = -1;
};

}  // namespace evc
