#include "engine/input.h"

namespace eng {

void Input::BeginFrame() {
  // A taken press stays taken up to the frame of its release, included.
  if (!held_) taken_ = false;
  pressed_ = false;
  released_ = false;
  for (bool& k : keys_) k = false;
}

void Input::PointerDown(Vec2 screen) {
  pressed_ = true;
  held_ = true;
  position_ = screen;
}

void Input::PointerMove(Vec2 screen) { position_ = screen; }

void Input::PointerUp(Vec2 screen) {
  released_ = true;
  held_ = false;
  position_ = screen;
}

}  // namespace eng
