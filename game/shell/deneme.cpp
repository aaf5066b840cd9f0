/*
 * Loads the scene whose number is passed to open, straight away.
 */
#include "game/shell/deneme.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace evc {

void deneme::Describe(eng::TypeInfo<deneme>& t) { t.Method("open", &deneme::open); }

void deneme::open(int x) { engine().scenes.LoadScene(x); }

}  // namespace evc
