// Cost of building one frame's draw list for a busy scene: 300 world sprites in nested groups
// with mixed sorting orders, a confetti burst of 200 particles, and two canvases with 60
// images, 30 texts and 20 buttons. Drawing follows every frame, so this should stay a small
// part of a 16 ms frame (well under 100 µs in an optimised build).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace {

class BusyPicture {
 public:
  BusyPicture() : engine_(evc_bench::MakeEngine()) {
    eng::Scene& scene = *engine_->activeScene();
    const eng::Sprite* sprite = engine_->resources.LoadSprite("sprites/shell/title.svg");

    eng::GameObject* camera = scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    for (int g = 0; g < 30; ++g) {
      eng::GameObject* group = scene.CreateObject("group" + std::to_string(g));
      group->SetPosition({static_cast<float>(g % 6) * 3 - 8, static_cast<float>(g / 6) * 2 - 4, 0});
      for (int i = 0; i < 10; ++i) {
        eng::GameObject* o = scene.CreateObject("item" + std::to_string(i), group);
        o->SetLocalPosition({i * 0.2f, 0, 0});
        o->SetLocalEulerAngles({0, 0, i * 9.0f});
        auto* r = o->AddComponent<eng::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = (g * 7 + i) % 5;
      }
    }
    auto* confetti = scene.CreateObject("Confetti")->AddComponent<eng::ParticleSystem>();
    confetti->count = 200;
    confetti->lifetime = 1e6f;
    confetti->Play();

    for (int c = 0; c < 2; ++c) {
      eng::GameObject* canvas = scene.CreateObject("Canvas" + std::to_string(c));
      canvas->AddComponent<eng::Canvas>()->sortingOrder = 10 - c;
      for (int i = 0; i < 30; ++i) {
        eng::GameObject* o = scene.CreateObject("ui" + std::to_string(i), canvas);
        o->SetLocalPosition({i * 50.0f - 700, c * 200.0f, 0});
        o->AddComponent<eng::RectTransform>()->size = {120, 80};
        o->AddComponent<eng::Image>()->sprite = sprite;
        if (i % 3 == 0) o->AddComponent<eng::Button>();
        if (i % 2 == 0) o->AddComponent<eng::Text>()->text = "Süngeri al!";
      }
    }
  }
  const eng::Scene& scene() const { return *engine_->activeScene(); }

 private:
  std::unique_ptr<eng::Engine> engine_;
};

void BM_BuildDrawList(benchmark::State& state) {
  BusyPicture picture;
  eng::DrawList list;
  for (auto _ : state) {
    eng::BuildDrawList(picture.scene(), {1920, 1080}, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
