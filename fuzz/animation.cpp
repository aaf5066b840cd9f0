// Animation controllers (animations/*.json): a controller that is read has states with unique
// names, a default state and transitions among them, and an animator driven by it through
// its triggers, for long and at any frame rate, is always in one of its states.
#include "engine/animation.h"

#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto assets = evc_fuzz::Scratch() / "animation";
  static const bool made = [&] {
    evc_fuzz::WriteFile(assets / "sprites" / "a.svg", "<svg width=\"4\" height=\"4\"/>");
    evc_fuzz::WriteFile(assets / "sprites" / "b.png", "");
    return true;
  }();
  (void)made;
  evc_fuzz::WriteFile(assets / "animations" / "fuzz.json", evc_fuzz::AsText(data, size));
  eng::EngineConfig config;
  config.assetsRoot = assets.string();
  eng::Engine engine(config);
  const eng::AnimatorController* c = engine.resources.LoadController("animations/fuzz.json");
  if (!c) return 0;

  std::set<std::string> names;
  for (const auto& state : c->states) {
    FUZZ_CHECK(!state.name.empty() && names.insert(state.name).second);
    FUZZ_CHECK(state.fps > 0);
    for (const eng::Sprite* frame : state.frames) FUZZ_CHECK(frame != nullptr);
  }
  FUZZ_CHECK(!names.empty());
  FUZZ_CHECK(names.count(c->defaultState));
  for (const auto& state : c->states) FUZZ_CHECK(state.next.empty() || names.count(state.next));
  for (const auto& t : c->transitions) {
    FUZZ_CHECK(!t.trigger.empty() && names.count(t.to));
    FUZZ_CHECK(t.from == "*" || names.count(t.from));
  }

  FUZZ_CHECK(engine.scenes.LoadFixture(R"({"name": "animated", "objects": [
    {"name": "Thing", "components": [{"type": "SpriteRenderer"}, {"type": "Animator"}]}]})"));
  eng::GameObject* thing = engine.activeScene()->Find("Thing");
  FUZZ_CHECK(thing);
  auto* animator = thing->GetComponent<eng::Animator>();
  animator->SetController(c);
  // Frames of a minute, a second and a sixtieth: a long run, quickly.
  const float steps[] = {60.0f, 1.0f, 1.0f / 60};
  for (int i = 0; i < 24; ++i) {
    if (!c->transitions.empty())
      animator->SetTrigger(c->transitions[i % c->transitions.size()].trigger);
    engine.Frame(steps[i % 3]);
    FUZZ_CHECK(names.count(animator->CurrentStateName()));
  }
  return 0;
}
