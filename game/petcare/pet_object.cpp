/*
 * Gives the cat five actions that can be called by name, each writing one line to the log. They
 * keep no state and don't touch the bath's progress, so their order and number don't matter.
 */
#include "game/petcare/pet_object.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace evc {

void PetObject::Describe(eng::TypeInfo<PetObject>& t) {
  t.Method("GetShowered", &PetObject::GetShowered)
      .Method("GetCleaned", &PetObject::GetCleaned)
      .Method("GetDried", &PetObject::GetDried)
      .Method("GetBrushed", &PetObject::GetBrushed)
      .Method("GetToweled", &PetObject::GetToweled);
}

void PetObject::GetShowered() { engine().log.Info("Showered"); }
void PetObject::GetCleaned() { engine().log.Info("Cleaned"); }
void PetObject::GetDried() { engine().log.Info("Dried"); }
void PetObject::GetBrushed() { engine().log.Info("Brushed"); }
void PetObject::GetToweled() { engine().log.Info("Toweled"); }

}  // namespace evc
