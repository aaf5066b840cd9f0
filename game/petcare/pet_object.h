// PetObject: the cat's own script. Each care it can be given is noted in the log.
#pragma once
#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class PetObject : public eng::Component {
 public:
  void GetShowered();
  void GetCleaned();
  void GetDried();
  void GetBrushed();
  void GetToweled();

  static void Describe(eng::TypeInfo<PetObject>& t);
};

}  // namespace evc
