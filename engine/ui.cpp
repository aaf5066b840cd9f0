/*
 * Loads and saves the UI components' fields, converts between canvas units and screen pixels, and
 * turns pointer presses and releases into button clicks. ProcessButtons converts the pointer to
 * canvas units and tests it against each button's RectTransform. A press records its choice in the
 * button's pressed_ flag, and a later release reads that flag to decide on the click. Click then
 * sends each binding's method by name to its target object. Neither conversion flips y, so pixels
 * and canvas units must both grow in the same direction.
 */
#include "engine/ui.h"

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"

namespace eng {

/// A click binding in a scene file: {"target": "Canvas/Menu", "method": "OpenGame", "arg": 4}.
/// "arg" may be left out (no argument) or be an integer, a bool, a number or a text.
template <>
struct FieldCodec<Button::Binding> {
  static void Read(const nlohmann::json& v, Button::Binding& out, FieldReader& r) {
    if (!v.is_object()) detail::ThrowFieldType(v, "a binding {\"target\", \"method\", \"arg\"}");
    // An unknown key throws, so a misspelt "arg" is an error and not a binding that silently loses
    // its argument.
    for (auto& [key, value] : v.items())
      if (key != "target" && key != "method" && key != "arg")
        throw FieldError("unknown binding key '" + key + "'");
    auto target = v.find("target");
    if (target == v.end()) throw FieldError("a binding needs a \"target\"");
    FieldCodec<Ref<GameObject>>::Read(*target, out.target, r);
    auto method = v.find("method");
    if (method == v.end() || !method->is_string() || method->get<std::string>().empty())
      throw FieldError("a binding needs a \"method\" name");
    out.method = method->get<std::string>();
    // The reset drops whatever argument `out` held before; a missing or null "arg" then leaves the
    // binding without one.
    out.arg = std::monostate{};
    auto arg = v.find("arg");
    if (arg == v.end() || arg->is_null()) return;
    if (arg->is_boolean()) {
      out.arg = arg->get<bool>();
    } else if (arg->is_number_integer()) {
      // Integers are tested before is_number, which accepts them too: 4 is stored as an int, 4.5
      // as a float.
      int i = 0;
      FieldCodec<int>::Read(*arg, i, r);
      out.arg = i;
    } else if (arg->is_number()) {
      out.arg = arg->get<float>();
    } else if (arg->is_string()) {
      out.arg = arg->get<std::string>();
    } else {
      detail::ThrowFieldType(*arg, "an integer, a bool, a number or a text");
    }
  }
  static nlohmann::json Write(const Button::Binding& b) {
    nlohmann::json out = {{"target", detail::ObjectPathJson(b.target.get())}, {"method", b.method}};
    std::visit(
        [&out](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          // Floats go through FloatJson and other values are stored directly. An empty argument
          // writes no "arg" key, which Read turns back into no argument.
          if constexpr (std::is_same_v<A, float>) {
            out["arg"] = detail::FloatJson(a);
          } else if constexpr (!std::is_same_v<A, std::monostate>) {
            out["arg"] = a;
          }
        },
        b.arg);
    return out;
  }
};

void Canvas::Describe(TypeInfo<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }

Canvas* Canvas::Of(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

void RectTransform::Describe(TypeInfo<RectTransform>& t) { t.Field("size", &RectTransform::size); }

Vec2 RectTransform::anchoredPosition() const { return gameObject().localPosition().xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  // The local z is carried over, so moving an element on the canvas leaves its depth alone.
  Vec3 local = gameObject().localPosition();
  gameObject().SetLocalPosition({p.x, p.y, local.z});
}

Vec2 RectTransform::CanvasCenter() const { return gameObject().position().xy(); }

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
  // The absolute scale keeps the half extents positive for a mirrored element: size 100 × 100 at
  // scale (-2, 1) gives half extents 100 and 50. Points exactly on the edge count as inside.
  Vec3 scale = gameObject().lossyScale();
  Vec2 half{size.x * std::fabs(scale.x) / 2, size.y * std::fabs(scale.y) / 2};
  Vec2 c = CanvasCenter();
  return std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y;
}

void Image::Describe(TypeInfo<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillMethod", &Image::fillMethod)
      .Method("SetFillAmount", &Image::SetFillAmount);
  // The fill goes through its setter so that a scene file cannot put it outside 0..1.
  t.fields.push_back({"fillAmount",
                      [](Component& c, const nlohmann::json& v, FieldReader& r) {
                        float f = 1;
                        FieldCodec<float>::Read(v, f, r);
                        static_cast<Image&>(c).SetFillAmount(f);
                      },
                      [](const Component& c) {
                        return detail::FloatJson(static_cast<const Image&>(c).fillAmount());
                      }});
}

// NaN fails every ordered comparison, so it is turned into 0 before the clamp instead of relying
// on the clamp to catch it.
void Image::SetFillAmount(float f) { fill_ = std::isnan(f) ? 0 : Clamp01(f); }

void Text::Describe(TypeInfo<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold);
}

void Button::Describe(TypeInfo<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("takesPointer", &Button::takesPointer)
      .Method("Click", &Button::Click);
}

void Button::Click() {
  // A handler may change this button's bindings; the click runs the ones it had.
  std::vector<Binding> bindings = onClick;
  for (auto& b : bindings) {
    // A missing target is logged and the loop goes on, so the other bindings still run.
    if (GameObject* target = b.target.get()) {
      target->SendMessage(b.method, b.arg);
    } else {
      engine().log.Error("button '" + gameObject().Path() + "': the target of '" + b.method +
                         "' is missing");
    }
  }
}

// Only the screen height sets the scale; a wider screen shows more units at the sides. At 1280 ×
// 720 the scale is 2/3, so canvas (960, 540) lands on pixel (1280, 720).
Vec2 CanvasToScreen(Vec2 canvas, Vec2 screen) {
  float s = screen.y / kCanvasHeight;
  return {screen.x / 2 + canvas.x * s, screen.y / 2 + canvas.y * s};
}

Vec2 ScreenToCanvas(Vec2 pixels, Vec2 screen) {
  // A screen without height would make the scale zero and the divisions below meaningless.
  if (screen.y <= 0) return {};
  float s = screen.y / kCanvasHeight;
  return {(pixels.x - screen.x / 2) / s, (pixels.y - screen.y / 2) / s};
}

namespace {

// `interactable` is left out on purpose of the result: a greyed-out button still passes here,
// which lets it swallow a press in ProcessButtons.
bool Usable(const Button& b) {
  if (!b.isActiveAndEnabled()) return false;
  const Canvas* canvas = Canvas::Of(b.gameObject());
  return canvas && canvas->isActiveAndEnabled();
}

bool Under(const Button& b, Vec2 canvasPoint) {
  const auto* rect = b.GetComponent<RectTransform>();
  return rect && rect->ContainsCanvasPoint(canvasPoint);
}

}  // namespace

void ProcessButtons(Scene& scene, Input& input, Vec2 screen) {
  // Most of the work is skipped on frames without a press or release. The press is handled before
  // the release, so a tap that begins and ends within one frame still clicks.
  if (!input.RawPressed() && !input.RawReleased()) return;
  Vec2 point = ScreenToCanvas(input.PointerPosition(), screen);
  std::vector<Button*> buttons;
  scene.ForEachObject([&](GameObject& o) {
    for (Button* b : o.GetComponents<Button>()) buttons.push_back(b);
  });

  if (input.RawPressed()) {
    // The button drawn on top takes the press: the highest canvas, then the last in tree
    // order; a greyed-out button there swallows it.
    Button* top = nullptr;
    int topOrder = INT32_MIN;
    for (Button* b : buttons) {
      if (!Usable(*b) || !Under(*b, point)) continue;
      int order = Canvas::Of(b->gameObject())->sortingOrder;
      // Using >= gives a tie to the later button: with orders 0, 5, 5 the third wins. Testing
      // `top` first lets a button through even at the lowest possible order.
      if (!top || order >= topOrder) {
        top = b;
        topOrder = order;
      }
    }
    // Old flags are cleared even when no button takes this press, so a press whose release was
    // never seen cannot click later.
    for (Button* b : buttons) b->pressed_ = false;
    if (top && top->interactable) {
      top->pressed_ = true;
      if (top->takesPointer) input.TakePointer();
    }
  }

  if (input.RawReleased()) {
    // Refs are kept instead of raw pointers so that a button destroyed by an earlier handler tests
    // false below and is skipped.
    std::vector<Ref<Button>> clicked;
    for (Button* b : buttons) {
      // The button must still qualify at release: sliding off it, or having it greyed out
      // meanwhile, cancels the click. The flag is cleared either way.
      if (b->pressed_ && b->interactable && Usable(*b) && Under(*b, point)) clicked.push_back(b);
      b->pressed_ = false;
    }
    // Clicks run after the search: their handlers may add or remove objects.
    for (auto& b : clicked)
      if (b) b->Click();
  }
}

}  // namespace eng
