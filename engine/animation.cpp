#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace eng {

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Describe(TypeInfo<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::Awake() {
  if (controller && state_.empty()) Enter(controller->defaultState);
}

void Animator::Update() {
  if (!controller) return;
  // A controller put straight into the field after Awake starts at its default state.
  if (state_.empty()) Enter(controller->defaultState);
  const auto* state = controller->FindState(state_);
  if (!state) return;
  stateTime_ += engine().time.deltaTime;
  if (!state->loop && !state->next.empty()) {
    // Six frames at 12 fps last 0.5 s. Time beyond that is dropped, because Enter restarts the
    // clock at zero.
    float length = static_cast<float>(state->frames.size()) / state->fps;
    if (stateTime_ >= length) {
      Enter(state->next);
      return;
    }
  }
  ApplyFrame();
}

void Animator::SetTrigger(const std::string& trigger) {
  if (!enabled()) return;
  if (controller) {
    for (auto& t : controller->transitions) {
      // The first match in list order wins, so a "*" entry placed early beats a later one naming
      // the current state.
      if (t.trigger == trigger && (t.from == "*" || t.from == state_)) {
        // Used up before entering, or Enter would find an earlier pending copy and could follow it
        // a second time.
        ResetTrigger(trigger);
        Enter(t.to);
        return;
      }
    }
  }
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end())
    triggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), trigger), triggers_.end());
}

void Animator::SetController(const AnimatorController* c) {
  controller = c;
  // Cleared before Enter, so triggers left from the old controller cannot fire transitions in the
  // new one.
  triggers_.clear();
  state_.clear();
  stateTime_ = 0;
  if (c) Enter(c->defaultState);
}

bool Animator::SetController(const std::string& path) {
  const AnimatorController* c = engine().resources.LoadController(path);
  if (!c) {
    engine().log.Error("Animator on '" + gameObject().Path() + "': no controller '" + path +
                       "', keeping " + (controller ? "'" + controller->path + "'" : "none"));
    return false;
  }
  SetController(c);
  return true;
}

// Callers make sure a controller is set, since its transitions are read here unchecked.
void Animator::Enter(const std::string& state) {
  // A trigger set earlier may lead on from the state just entered; each taken trigger is used
  // up, so this ends after at most one step per pending trigger.
  std::string target = state;
  while (true) {
    state_ = target;
    stateTime_ = 0;
    bool moved = false;
    for (auto& t : controller->transitions) {
      if ((t.from == "*" || t.from == state_) &&
          std::find(triggers_.begin(), triggers_.end(), t.trigger) != triggers_.end()) {
        ResetTrigger(t.trigger);
        target = t.to;
        moved = true;
        break;
      }
    }
    if (!moved) break;
  }
  ApplyFrame();
}

void Animator::ApplyFrame() {
  const auto* state = controller ? controller->FindState(state_) : nullptr;
  if (!state || state->frames.empty()) return;
  const double n = static_cast<double>(state->frames.size());
  // In doubles: a fast state played long (or a huge fps) passes any whole number type.
  double at = std::floor(static_cast<double>(stateTime_) * state->fps);
  at = state->loop ? std::fmod(at, n) : std::min(at, n - 1);
  if (!(at >= 0)) at = 0;  // an infinite time has no place in a loop
  const Sprite* sprite = state->frames[static_cast<size_t>(at)];
  if (auto* r = GetComponent<SpriteRenderer>()) {
    r->sprite = sprite;
  } else if (auto* image = GetComponent<Image>()) {
    image->sprite = sprite;
  }
}

}  // namespace eng
