/*
 * Turns the scene's object tree into the flat DrawItem list in three stages. BuildDrawList resets
 * the output, walks each root depth-first with a Builder, then has it sort and emit. During the
 * walk, sprites and particles go into one world list, while images and texts go into the layer of
 * the nearest canvas above them. Finish moves the collected items out, so it must run once, after
 * the last Walk.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace eng {

namespace {

struct Layer {
  // The canvas's sortingOrder; layers with equal values keep the order in which the walk met them.
  int order = 0;
  std::vector<DrawItem> items;
};

/// Darker while a finger holds the button down.
Color Pressed(Color c) { return {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a}; }

/// Grey and see-through: the child can tell the button does nothing now.
Color Greyed(Color c) {
  // Luma weights that sum to 1, so white keeps its brightness. Opaque red (1, 0, 0, 1) becomes
  // grey 0.299 with alpha 0.6.
  float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {grey, grey, grey, c.a * 0.6f};
}

/// A negative scale mirrors: in x it flips the picture, in y it flips it and turns it over.
void ApplyMirror(Vec3 scale, DrawItem& item) {
  if (scale.x < 0) item.flipX = !item.flipX;
  if (scale.y < 0) {
    // Mirroring in y equals mirroring in x plus a half turn, so DrawItem needs no vertical flip.
    // With both scales negative the two flips cancel and only the 180 degrees remain.
    item.flipX = !item.flipX;
    item.rotation += 180;
  }
}

/// What a component means to drawing.
enum class Part { Other, Canvas, Rect, Button, Sprite, Particles, Image, Text };

/// The parts of one object that drawing reads.
struct Parts {
  // Pointers into the object's own components, valid during the walk; null when the object has no
  // such component.
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
  const Button* button = nullptr;
};

// Holds the state of one build: the camera and scales are fixed in the constructor, Walk fills the
// lists and Finish empties them.
class Builder {
 public:
  Builder(const Scene& scene, Vec2 screen) : screen_(screen), camera_(Camera::Main(scene)) {
    // With orthographicSize 5.4 and a screen 1080 pixels high this gives 1080 / 10.8 = 100 pixels
    // per unit. A view of zero or negative size leaves the factor at 0, which avoids the division
    // and gives world items no extent.
    if (camera_ && camera_->orthographicSize > 0)
      pixelsPerUnit_ = screen.y / (2 * camera_->orthographicSize);
    canvasScale_ = screen.y / kCanvasHeight;
  }

  // Visits an object before its children, so with equal sorting orders children are drawn over
  // their parent and later siblings over earlier ones. `canvas` is an index into canvases_, or -1
  // outside any canvas; an inactive object cuts off its whole subtree.
  void Walk(const GameObject& o, int canvas) {
    if (!o.activeSelf()) return;
    Parts parts;
    // This first pass gathers the canvas, rect and button before anything is drawn, because an
    // image may come before them in the component list.
    for (auto& c : o.components()) {
      switch (PartOf(*c)) {
        case Part::Canvas:
          parts.canvas = static_cast<const Canvas*>(c.get());
          break;
        case Part::Rect:
          parts.rect = static_cast<const RectTransform*>(c.get());
          break;
        case Part::Button:
          // A disabled button is not recorded, so its image is neither greyed nor darkened.
          if (c->enabled()) parts.button = static_cast<const Button*>(c.get());
          break;
        default:
          break;
      }
    }
    if (parts.canvas) {
      // A switched-off canvas hides everything beneath it.
      if (!parts.canvas->enabled()) return;
      // A nested canvas opens a layer of its own, sorted independently of the outer one. An index
      // is passed down rather than a pointer because push_back deeper in the walk may move the
      // layers.
      canvas = static_cast<int>(canvases_.size());
      canvases_.push_back({parts.canvas->sortingOrder, {}});
    }
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      Part part = PartOf(*c);
      // Sprites and particles are drawn only outside a canvas, images and texts only beneath one;
      // elsewhere they are skipped.
      if (canvas < 0) {
        if (part == Part::Sprite) AddSprite(o, static_cast<const SpriteRenderer&>(*c));
        if (part == Part::Particles) AddParticles(static_cast<const ParticleSystem&>(*c));
      } else {
        auto& items = canvases_[static_cast<size_t>(canvas)].items;
        if (part == Part::Image) AddImage(o, parts, static_cast<const Image&>(*c), items);
        if (part == Part::Text) AddText(o, parts, static_cast<const Text&>(*c), items);
      }
    }
    for (auto& child : o.children()) Walk(*child, canvas);
  }

  const Camera* camera() const { return camera_; }

  void Finish(DrawList& out) {
    // Small keys are sorted rather than the items themselves.
    std::stable_sort(worldOrder_.begin(), worldOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting moves the layers, so the indices Walk handed out no longer hold after this.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    size_t total = world_.size();
    for (auto& layer : canvases_) total += layer.items.size();
    out.items.reserve(total);
    // World orders 2, 0, 2 give the keys (2,0), (0,1), (2,2). Sorted by the first number alone
    // they become (0,1), (2,0), (2,2), so equal orders keep the walk's order.
    for (auto& [order, index] : worldOrder_) out.items.push_back(std::move(world_[index]));
    for (auto& layer : canvases_)
      for (auto& item : layer.items) out.items.push_back(std::move(item));
  }

 private:
  /// The part a component plays, found out once per component type and build.
  Part PartOf(const Component& c) {
    // The dynamic type is the key, so a class derived from Image, say, gets its own entry but the
    // same part. The casts run once per type; later components of that type cost a short linear
    // search.
    const std::type_info* type = &typeid(c);
    for (auto& [t, part] : parts_)
      if (t == type) return part;
    Part part = Part::Other;
    if (dynamic_cast<const Canvas*>(&c)) {
      part = Part::Canvas;
    } else if (dynamic_cast<const RectTransform*>(&c)) {
      part = Part::Rect;
    } else if (dynamic_cast<const Button*>(&c)) {
      part = Part::Button;
    } else if (dynamic_cast<const SpriteRenderer*>(&c)) {
      part = Part::Sprite;
    } else if (dynamic_cast<const ParticleSystem*>(&c)) {
      part = Part::Particles;
    } else if (dynamic_cast<const Image*>(&c)) {
      part = Part::Image;
    } else if (dynamic_cast<const Text*>(&c)) {
      part = Part::Text;
    }
    parts_.emplace_back(type, part);
    return part;
  }

  /// World point to drawing pixels (y down from the top-left).
  Vec2 ToPixels(Vec3 world) const {
    // Requires a camera; AddSprite and AddParticles return early without one.
    Vec3 p = camera_->WorldToScreenPoint(world, screen_);
    return {p.x, screen_.y - p.y};
  }

  void AddWorld(int order, DrawItem item) {
    // The index must be taken before the push, while size() still names the slot the item will
    // occupy.
    worldOrder_.emplace_back(order, world_.size());
    world_.push_back(std::move(item));
  }

  void AddSprite(const GameObject& o, const SpriteRenderer& r) {
    if (!camera_ || !r.sprite) return;
    Vec3 scale = o.lossyScale();
    Vec2 size = r.DrawSize();
    DrawItem item;
    item.sprite = r.sprite;
    item.center = ToPixels(o.position());
    // Sizes use the scale's magnitude; its sign is handled by ApplyMirror.
    item.size = {size.x * std::fabs(scale.x) * pixelsPerUnit_,
                 size.y * std::fabs(scale.y) * pixelsPerUnit_};
    item.rotation = o.eulerAngles().z;
    item.color = r.color;
    item.flipX = r.flipX;
    ApplyMirror(scale, item);
    AddWorld(r.sortingOrder, std::move(item));
  }

  void AddParticles(const ParticleSystem& ps) {
    if (!camera_) return;
    float side = ps.size * pixelsPerUnit_;
    for (const auto& p : ps.particles()) {
      DrawItem item;
      // Unlike AddSprite, a null sprite is let through here, and the particle is drawn as a plain
      // square of its colour.
      item.sprite = ps.sprite;
      item.center = ToPixels({p.position.x, p.position.y, 0});
      item.size = {side, side};
      item.color = ps.color;
      // Fading out over its life, a particle does not blink away.
      if (p.life > 0) item.color.a *= Clamp01(1 - p.age / p.life);
      AddWorld(ps.sortingOrder, std::move(item));
    }
  }

  /// The box of a UI element in drawing pixels: centre (y down) and size.
  void PlaceUi(const GameObject& o, const Parts& parts, DrawItem& item) const {
    // An element without a RectTransform takes the size a default-constructed one has.
    Vec2 rectSize = parts.rect ? parts.rect->size : RectTransform().size;
    Vec3 scale = o.lossyScale();
    Vec2 center = CanvasToScreen(o.position().xy(), screen_);
    item.center = {center.x, screen_.y - center.y};
    item.size = {rectSize.x * std::fabs(scale.x) * canvasScale_,
                 rectSize.y * std::fabs(scale.y) * canvasScale_};
    item.rotation = o.eulerAngles().z;
  }

  void AddImage(const GameObject& o, const Parts& parts, const Image& image,
                std::vector<DrawItem>& items) {
    DrawItem item;
    PlaceUi(o, parts, item);
    item.sprite = image.sprite;
    item.color = image.color;
    // Being non-interactable wins over being pressed.
    if (parts.button && !parts.button->interactable) {
      item.color = Greyed(item.color);
    } else if (parts.button && parts.button->pressed()) {
      item.color = Pressed(item.color);
    }
    item.fill = image.fillMethod == Image::Fill::Horizontal ? image.fillAmount() : 1;
    ApplyMirror(o.lossyScale(), item);
    items.push_back(std::move(item));
  }

  void AddText(const GameObject& o, const Parts& parts, const Text& text,
               std::vector<DrawItem>& items) {
    if (text.text.empty()) return;
    DrawItem item;
    PlaceUi(o, parts, item);
    item.kind = DrawItem::Kind::Text;
    item.color = text.color;
    item.text = text.text;
    // Only the vertical scale affects the letter size; the horizontal one changes just the box.
    item.fontPixels = text.fontSize * std::fabs(o.lossyScale().y) * canvasScale_;
    item.align = static_cast<int>(text.alignment);
    item.bold = text.bold;
    items.push_back(std::move(item));
  }

  Vec2 screen_;
  const Camera* camera_;
  // Stays 0 without a camera or with a degenerate view.
  float pixelsPerUnit_ = 0;
  float canvasScale_ = 1;
  std::vector<std::pair<const std::type_info*, Part>> parts_;
  std::vector<DrawItem> world_;
  // Pairs of sorting order and index into world_.
  std::vector<std::pair<int, size_t>> worldOrder_;
  std::vector<Layer> canvases_;
};

}  // namespace

void BuildDrawList(const Scene& scene, Vec2 screen, DrawList& out) {
  out.items.clear();
  out.clear = Color{0, 0, 0, 1};
  Builder builder(scene, screen);
  // Without a camera the background stays black and the world is left out, but canvases are still
  // drawn.
  if (const Camera* camera = builder.camera()) out.clear = camera->backgroundColor;
  for (auto& root : scene.roots()) builder.Walk(*root, -1);
  builder.Finish(out);
}

}  // namespace eng
