// User interface: canvases drawn above the world, in canvas units. A canvas is always
// 1920 × 1080 units, origin at the centre, y up, scaled to the game's screen. A UI
// object's anchored position is its local position (x, y) under its parent.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/method.h"
#include "engine/resources.h"
#include "engine/type_info.h"

namespace eng {

class Input;

constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;

/// Marks the root of a UI tree; higher sorting orders draw later (on top).
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  static void Describe(TypeInfo<Canvas>& t);
  /// The nearest canvas up the parent chain of `object` (itself included), or nullptr.
  static Canvas* Of(const GameObject& object);
};

/// The size of a UI element (its pivot is its centre).
class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  static void Describe(TypeInfo<RectTransform>& t);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  /// Centre in canvas units (the object's world position under its canvas).
  Vec2 CanvasCenter() const;
  bool ContainsCanvasPoint(Vec2 p) const;
};

class Image : public Component {
 public:
  enum class Fill { None = 0, Horizontal = 1 };
  const Sprite* sprite = nullptr;
  Color color;
  Fill fillMethod = Fill::None;
  static void Describe(TypeInfo<Image>& t);
  float fillAmount() const { return fill_; }
  /// Kept within 0..1.
  void SetFillAmount(float f);

 private:
  float fill_ = 1;
};

class Text : public Component {
 public:
  enum class Align { Left = 0, Center = 1, Right = 2 };
  std::string text;  ///< UTF-8
  float fontSize = 48;
  Color color{0.2f, 0.15f, 0.1f, 1};
  Align alignment = Align::Center;
  bool bold = true;
  static void Describe(TypeInfo<Text>& t);
};

/// A press on a button calls its bindings: an operation on an object, by name, with no
/// argument, an integer or a bool. The click happens on release over the same button.
class Button : public Component {
 public:
  struct Binding {
    Ref<GameObject> target;
    std::string method;
    MethodArg arg;
  };
  bool interactable = true;
  std::vector<Binding> onClick;
  /// A press on this button is its own: the game under it never hears of it (Input::
  /// TakePointer). Off by default, as a button over the play area used to let presses by.
  bool takesPointer = false;
  static void Describe(TypeInfo<Button>& t);

  /// Calls every binding (what a click does).
  void Click();
  /// Drawn pressed: the pointer went down on it and is still held.
  bool pressed() const { return pressed_; }

 private:
  friend void ProcessButtons(Scene&, Input&, Vec2);
  bool pressed_ = false;
};

/// Canvas units ↔ screen pixels for a screen of `screen` pixels.
Vec2 CanvasToScreen(Vec2 canvas, Vec2 screen);
Vec2 ScreenToCanvas(Vec2 pixels, Vec2 screen);

/// Presses and clicks the topmost interactable button under the pointer (run by the
/// engine each frame, before the game's own steps).
void ProcessButtons(Scene& scene, Input& input, Vec2 screen);

}  // namespace eng
