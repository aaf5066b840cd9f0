/*
 * Registers the hint controller and the nudge by name; HintKeys searches scenes for
 * "TutorialManager" too.
 */
#include "game/tutorial/register_tutorial.h"

#include "engine/registry.h"
#include "game/tutorial/nudge.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void RegisterTutorialTypes(eng::Registry& registry) {
  registry.Add<TutorialManager>("TutorialManager");
  registry.Add<Nudge>("Nudge");
}

}  // namespace evc
