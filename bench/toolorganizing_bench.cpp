// One frame of the tool board at its busiest: the second board up, five tools sliding and
// turning into their places with their checks waiting, and the sixth carried under the
// finger. Compare with the engine's own frame (engine_bench.cpp): the board's rules should
// add little to it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game_scene_bench.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "game/chore/tool_target_script.h"
#include "game/shell/keys.h"
#include "game/toolorganizing/tool_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class BusyBoard {
 public:
  BusyBoard() {
    engine_ = evc_bench::EngineOnScene(evc::scenes::kToolOrganizing);
    Frames(2);
    auto* board = scene().Find("Manager")->GetComponent<evc::ToolManager>();
    board->toolSet1->SetActive(false);
    board->toolTargets1->SetActive(false);
    board->toolSet2->SetActive(true);
    board->toolTargets2->SetActive(true);
    board->secondPhase = true;
    eng::GameObject& set = *board->toolSet2;
    for (size_t i = 0; i + 1 < set.childCount(); ++i) Hang(*set.GetChild(i));
    // The last tool is taken and carried from here on.
    Press(*set.GetChild(set.childCount() - 1), true);
    ready_ = board->numberOfToolsInserted == 5 && board->toolPickedUp;
  }
  /// The board is as described above (else the figure would measure something else).
  bool ready() const { return ready_; }

  /// A frame with the finger moving a little, so the carried tool follows it.
  void Frame(int i) {
    engine_->input.BeginFrame();
    engine_->input.PointerMove(held_ + eng::Vec2{static_cast<float>(i % 40), 0});
    engine_->Frame(kFrame);
  }
  eng::Scene& scene() { return *engine_->activeScene(); }

 private:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine_->input.BeginFrame();
      engine_->Frame(kFrame);
    }
  }
  eng::Vec2 Screen(const eng::GameObject& o) {
    return eng::Camera::Main(scene())->WorldToScreenPoint(o.position()).xy();
  }
  void Press(const eng::GameObject& tool, bool keep) {
    held_ = Screen(tool);
    engine_->input.BeginFrame();
    engine_->input.PointerDown(held_);
    engine_->Frame(kFrame);
    if (keep) return;
    held_ = Screen(*tool.GetComponent<evc::toolTargetScript>()->targetPosition) + eng::Vec2{30, 0};
    engine_->input.BeginFrame();
    engine_->input.PointerMove(held_);
    engine_->Frame(kFrame);
    engine_->input.BeginFrame();
    engine_->input.PointerUp(held_);
    engine_->Frame(kFrame);
  }
  void Hang(const eng::GameObject& tool) { Press(tool, false); }

  std::unique_ptr<eng::Engine> engine_;
  eng::Vec2 held_;
  bool ready_ = false;
};

void BM_ToolBoardFrame(benchmark::State& state) {
  BusyBoard board;
  if (!board.ready()) state.SkipWithError("the board did not reach its busy moment");
  int i = 0;
  for (auto _ : state) board.Frame(i++);
}
// Five slides of 2 s from the start of the run: the first 100 frames are the busiest.
BENCHMARK(BM_ToolBoardFrame)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
