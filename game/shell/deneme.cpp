#include "game/shell/deneme.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace evc {

void deneme::Describe(eng::TypeInfo<deneme>& t) { t.Method("open", &deneme::open); }

// Built first, a slice a frame: the jump comes a few frames after the tap, none of them slow.
void deneme::open(int x) { engine().scenes.LoadPrepared(x); }

}  // namespace evc
