// Marks a scene's sound root, the object whose children hold its players.
#pragma once
#include "game/sound/singleton.h"

namespace evc {

class SoundAndMusic : public Singleton<SoundAndMusic> {
 public:
  static void Describe(eng::TypeInfo<SoundAndMusic>& t) { t.Inherit<Singleton<SoundAndMusic>>(); }
  /// The sound root a scene should use: the surviving persistent one when there is one,
  /// else the scene's own `own` (whose copy may have given way to it).
  static eng::GameObject* Live(eng::GameObject* own);
};

}  // namespace evc
