// The launch scene's behaviour: starts the splash animation and opens the main menu
// once the child has had a moment to see it.
#pragma once
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/type_info.h"

namespace evc {

class Splash : public eng::Component {
 public:
  void Start() override;
  static void Describe(eng::TypeInfo<Splash>& t);

  static constexpr float kSeconds = 2.3f;
  /// How long before the menu opens its art is asked for: the title has popped by then, so
  /// the pictures of its pop make room for the menu's, ready when the menu first shows.
  static constexpr float kMenuArtLead = 1.0f;
  static constexpr char kTrigger[] = "Splash";

  bool SplashFlag = false;

 private:
  eng::Routine OpenMenu();
};

}  // namespace evc
