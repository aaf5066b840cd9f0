// BowlObject: a bowl that turns slowly, 10 degrees a second about z, while it is mixing.
#pragma once
#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class BowlObject : public eng::Component {
 public:
  bool isMixing = false;

  static constexpr float kDegreesPerSecond = 10;

  void StartMixing() { isMixing = true; }
  void StopMixing() { isMixing = false; }
  void FixedUpdate() override;

  static void Describe(eng::TypeInfo<BowlObject>& t);
};

}  // namespace evc
