// Pointer and keyboard state of the current frame, fed by the front end.
#pragma once
#include "engine/math.h"

namespace eng {

/// The keys the game reads: the arrows (the dancing game), Escape (the grown-up gate; also
/// the phone's back button) and F11 (full screen, taken by the front end).
enum class Key { Left, Right, Up, Down, Escape, F11 };

class Input {
 public:
  // --- read by the game ---
  /// The pointer (first touch or the primary mouse button) went down this frame.
  bool PointerPressed() const { return pressed_ && !taken_; }
  /// The pointer is down.
  bool PointerHeld() const { return held_ && !taken_; }
  /// The pointer went up this frame.
  bool PointerReleased() const { return released_ && !taken_; }
  /// A control that keeps its presses to itself took this press (see TakePointer).
  bool PointerTaken() const { return taken_; }
  /// Pointer position in screen pixels, origin bottom-left, y up.
  Vec2 PointerPosition() const { return position_; }
  /// The key was pressed this frame. A Key outside the enumeration (a number read from a
  /// scene file) is never pressed.
  bool KeyPressed(Key key) const { return IsKnown(key) && keys_[static_cast<int>(key)]; }

  // --- written by the user interface ---
  /// The press of this frame belongs to a control: the game sees neither it, nor the hold,
  /// nor the release that ends it. The pointer position stays readable.
  void TakePointer() { taken_ = pressed_ || held_; }
  /// The pointer's edges as they came in, taken or not (what the buttons read).
  bool RawPressed() const { return pressed_; }
  bool RawReleased() const { return released_; }

  // --- written by the front end or the script player ---
  /// Clears the per-frame edges; called at the start of every frame.
  void BeginFrame();
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  void PressKey(Key key) {
    if (IsKnown(key)) keys_[static_cast<int>(key)] = true;
  }

 private:
  static bool IsKnown(Key key) {
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
  }
  static constexpr int kKeyCount = static_cast<int>(Key::F11) + 1;
  bool pressed_ = false, held_ = false, released_ = false;
  bool taken_ = false;
  bool keys_[kKeyCount] = {};
  Vec2 position_;
};

}  // namespace eng
