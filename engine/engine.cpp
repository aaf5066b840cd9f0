#include "engine/engine.h"

#include <cmath>

#include "engine/frame_stats.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace eng {

namespace {

// A long stall (a breakpoint, the app coming back from the background) must not make
// physics run hundreds of steps in one frame; the time beyond this is dropped.
constexpr int kMaxFixedStepsPerFrame = 8;

// Seconds a frame spends building the scene coming next (SceneManager::Prefetch), at most
// about: a loading bar's frames stay light, and the bar's two seconds are plenty.
constexpr double kPrepareSliceSeconds = 0.002;

}  // namespace

Engine::Engine(const EngineConfig& config)
    : audio_(std::make_unique<HeadlessAudio>()),
      random(config.seed),
      prefs(config.prefsPath.empty() ? Preferences() : Preferences(config.prefsPath, &log)),
      resources(config.assetsRoot, log),
      scenes(*this),
      screenSize(config.screenSize) {}

Engine::~Engine() = default;

void Engine::SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
  audio_ = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
}

void Engine::Frame(float realDelta) {
  // A broken clock reading must not poison every timer of the game.
  if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
  time.unscaledDeltaTime = realDelta;
  time.deltaTime = realDelta * time.timeScale;
  time.realtimeSinceStartup += realDelta;
  time.time += time.deltaTime;

  {
    // Game code that asks for a scene at once during these stages gets it at the end of the
    // frame: the scene it runs in is still in use further up the stack.
    SceneManager::BusyScope busy(scenes);
    if (Scene* s = activeScene()) s->RunStart();
    if (Scene* s = activeScene()) ProcessButtons(*s, input, screenSize);

    if (Scene* s = activeScene()) {
      float step = s->fixedStep();
      if (step > 0) {
        time.fixedDeltaTime = step;
        // Float sums of frame steps fall a hair short of exact multiples of the step.
        const float slack = step * 1e-4f;
        fixedAccumulator_ += time.deltaTime;
        int steps = 0;
        while (fixedAccumulator_ + slack >= step && steps < kMaxFixedStepsPerFrame) {
          fixedAccumulator_ -= step;
          ++steps;
          Scene* now = activeScene();
          if (!now) break;
          now->RunFixedUpdate();
          now->physics().Step(step);
        }
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
      }
    }

    if (Scene* s = activeScene()) s->RunStart();
    if (Scene* s = activeScene()) s->RunUpdate();
    if (Scene* s = activeScene()) s->routines().Run();
    if (Scene* s = activeScene()) s->tweens().Update(time.deltaTime);
    audio().Update(realDelta);
    if (Scene* s = activeScene()) s->FlushDestroyed();
  }
  lastLoadSeconds_ = 0;
  double started = FrameStats::WallNow();
  if (scenes.pending() >= 0) {
    scenes.ApplyPending();
    lastLoadSeconds_ = FrameStats::WallNow() - started;
  } else if (scenes.PrepareSlice(kPrepareSliceSeconds)) {
    // A frame that loads nothing builds a slice of the scene coming next.
    lastLoadSeconds_ = FrameStats::WallNow() - started;
  }
  ++time.frameCount;
}

void Engine::SetPaused(bool paused) {
  audio().SetPaused(paused);
  {
    SceneManager::BusyScope busy(scenes);
    Preferences::Batch once(prefs);
    if (Scene* s = activeScene()) s->NotifyPause(paused);
  }
  // A paused game may be killed without another word (a phone does it): what it saved,
  // the pause's own values too, is on disk first.
  if (paused) prefs.Flush();
}

void Engine::Quit() {
  {
    SceneManager::BusyScope busy(scenes);
    Preferences::Batch once(prefs);
    if (Scene* s = activeScene()) s->NotifyQuit();
  }
  prefs.Flush();
}

}  // namespace eng
