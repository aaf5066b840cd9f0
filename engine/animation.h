// Animation controllers: data (assets/animations/*.json) of named states with sprite
// frames, triggers that move between states, a default state. An Animator plays one on
// its object's SpriteRenderer (or UI Image).
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/resources.h"
#include "engine/type_info.h"

namespace eng {

struct AnimatorController {
  struct State {
    std::string name;
    std::vector<const Sprite*> frames;
    float fps = 12;
    bool loop = true;
    /// State to go to when a non-looping state ends; empty: stay on its last frame.
    std::string next;
  };
  struct Transition {
    std::string from;  ///< a state name, or "*" for any state
    std::string trigger;
    std::string to;
  };
  std::string path;
  std::string defaultState;
  std::vector<State> states;
  std::vector<Transition> transitions;

  const State* FindState(const std::string& name) const;
};

class Animator : public Component {
 public:
  const AnimatorController* controller = nullptr;

  static void Describe(TypeInfo<Animator>& t);
  void Awake() override;
  void Update() override;

  /// Sets a trigger: a transition from the current state (or "*") on it is taken at
  /// once; otherwise it stays set until one is.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  /// Name of the current state on layer 0 ("" without a controller).
  const std::string& CurrentStateName() const { return state_; }
  bool IsInState(const std::string& name) const { return state_ == name; }
  /// Replaces the controller at run time, starting at its default state.
  void SetController(const AnimatorController* c);
  /// Loads a controller by assets path and uses it; logged and kept as it was if missing.
  bool SetController(const std::string& path);

 private:
  void Enter(const std::string& state);
  void ApplyFrame();
  std::string state_;
  std::vector<std::string> triggers_;
  float stateTime_ = 0;
};

}  // namespace eng
