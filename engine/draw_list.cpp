#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace eng {

namespace {

struct Layer {
  int order = 0;
  std::vector<DrawItem> items;
};

/// Darker while a finger holds the button down.
Color Pressed(Color c) { return {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a}; }

/// Grey and see-through: the child can tell the button does nothing now.
Color Greyed(Color c) {
  float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {grey, grey, grey, c.a * 0.6f};
}

/// A negative scale mirrors: in x it flips the picture, in y it flips it and turns it over.
void ApplyMirror(Vec3 scale, DrawItem& item) {
  if (scale.x < 0) item.flipX = !item.flipX;
  if (scale.y < 0) {
    item.flipX = !item.flipX;
    item.rotation += 180;
  }
}

class Builder {
 public:
  Builder(const Scene& scene, Vec2 screen) : screen_(screen), camera_(Camera::Main(scene)) {
    if (camera_ && camera_->orthographicSize > 0)
      pixelsPerUnit_ = screen.y / (2 * camera_->orthographicSize);
    canvasScale_ = screen.y / kCanvasHeight;
  }

  void Walk(const GameObject& o, int canvas) {
    if (!o.activeSelf()) return;
    if (const auto* c = o.GetComponent<Canvas>()) {
      // A switched-off canvas hides everything beneath it.
      if (!c->enabled()) return;
      canvas = static_cast<int>(canvases_.size());
      canvases_.push_back({c->sortingOrder, {}});
    }
    if (canvas < 0) {
      AddWorld(o);
    } else {
      AddUi(o, canvases_[static_cast<size_t>(canvas)].items);
    }
    for (auto& child : o.children()) Walk(*child, canvas);
  }

  const Camera* camera() const { return camera_; }

  void Finish(DrawList& out) {
    std::stable_sort(world_.begin(), world_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (auto& [order, item] : world_) out.items.push_back(std::move(item));
    for (auto& layer : canvases_)
      for (auto& item : layer.items) out.items.push_back(std::move(item));
  }

 private:
  /// World point to drawing pixels (y down from the top-left).
  Vec2 ToPixels(Vec3 world) const {
    Vec3 p = camera_->WorldToScreenPoint(world, screen_);
    return {p.x, screen_.y - p.y};
  }

  void AddWorld(const GameObject& o) {
    if (!camera_) return;
    for (const auto* r : o.GetComponents<SpriteRenderer>()) {
      if (!r->enabled() || !r->sprite) continue;
      Vec3 scale = o.lossyScale();
      Vec2 size = r->DrawSize();
      DrawItem item;
      item.sprite = r->sprite;
      item.center = ToPixels(o.position());
      item.size = {size.x * std::fabs(scale.x) * pixelsPerUnit_,
                   size.y * std::fabs(scale.y) * pixelsPerUnit_};
      item.rotation = o.eulerAngles().z;
      item.color = r->color;
      item.flipX = r->flipX;
      ApplyMirror(scale, item);
      world_.emplace_back(r->sortingOrder, std::move(item));
    }
    for (const auto* ps : o.GetComponents<ParticleSystem>()) {
      if (!ps->enabled()) continue;
      float side = ps->size * pixelsPerUnit_;
      for (const auto& p : ps->particles()) {
        DrawItem item;
        item.sprite = ps->sprite;
        item.center = ToPixels({p.position.x, p.position.y, 0});
        item.size = {side, side};
        item.color = ps->color;
        // Fading out over its life, a particle does not blink away.
        if (p.life > 0) item.color.a *= Clamp01(1 - p.age / p.life);
        world_.emplace_back(ps->sortingOrder, std::move(item));
      }
    }
  }

  void AddUi(const GameObject& o, std::vector<DrawItem>& items) {
    const auto* rect = o.GetComponent<RectTransform>();
    Vec2 rectSize = rect ? rect->size : RectTransform().size;
    Vec3 scale = o.lossyScale();
    Vec2 center = CanvasToScreen(o.position().xy(), screen_);
    center.y = screen_.y - center.y;
    Vec2 size{rectSize.x * std::fabs(scale.x) * canvasScale_,
              rectSize.y * std::fabs(scale.y) * canvasScale_};
    float rotation = o.eulerAngles().z;
    const auto* button = o.GetComponent<Button>();
    if (button && !button->enabled()) button = nullptr;
    for (const auto* image : o.GetComponents<Image>()) {
      if (!image->enabled()) continue;
      DrawItem item;
      item.sprite = image->sprite;
      item.center = center;
      item.size = size;
      item.rotation = rotation;
      item.color = image->color;
      if (button && !button->interactable) {
        item.color = Greyed(item.color);
      } else if (button && button->pressed()) {
        item.color = Pressed(item.color);
      }
      item.fill = image->fillMethod == Image::Fill::Horizontal ? image->fillAmount() : 1;
      ApplyMirror(scale, item);
      items.push_back(std::move(item));
    }
    for (const auto* text : o.GetComponents<Text>()) {
      if (!text->enabled() || text->text.empty()) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.center = center;
      item.size = size;
      item.rotation = rotation;
      item.color = text->color;
      item.text = text->text;
      item.fontPixels = text->fontSize * std::fabs(scale.y) * canvasScale_;
      item.align = static_cast<int>(text->alignment);
      item.bold = text->bold;
      items.push_back(std::move(item));
    }
  }

  Vec2 screen_;
  const Camera* camera_;
  float pixelsPerUnit_ = 0;
  float canvasScale_ = 1;
  std::vector<std::pair<int, DrawItem>> world_;
  std::vector<Layer> canvases_;
};

}  // namespace

void BuildDrawList(const Scene& scene, Vec2 screen, DrawList& out) {
  out.items.clear();
  out.clear = Color{0, 0, 0, 1};
  Builder builder(scene, screen);
  if (const Camera* camera = builder.camera()) out.clear = camera->backgroundColor;
  for (auto& root : scene.roots()) builder.Walk(*root, -1);
  builder.Finish(out);
}

}  // namespace eng
