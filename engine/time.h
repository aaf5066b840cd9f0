// Game time, real time and the fixed physics step.
#pragma once

namespace eng {

struct Time {
  /// Game-time step of the current frame (real frame time × timeScale).
  float deltaTime = 0;
  /// Real (unscaled) step of the current frame.
  float unscaledDeltaTime = 0;
  /// Length of one physics step in game time; a scene setting, 0.02 s unless it says otherwise.
  float fixedDeltaTime = 0.02f;
  /// 1 normally; 0 freezes game time (routines waiting game time, tweens, physics).
  float timeScale = 1;
  /// Game seconds since the start of the run.
  double time = 0;
  /// Real seconds since the start of the run.
  double realtimeSinceStartup = 0;
  /// Frames completed since the start of the run.
  long frameCount = 0;
};

}  // namespace eng
