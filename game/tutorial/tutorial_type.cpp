/*
 * Supplies the hint kinds' names, each at its TutorialType value's index.
 */
#include "game/tutorial/tutorial_type.h"

namespace evc {

std::array<std::string, 4> TutorialTypes::GetEnum() { return {"Click", "Drag", "Mix", "Text"}; }

}  // namespace evc
