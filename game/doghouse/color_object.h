// ColorObject: a pot of paint, red (1), yellow (2) or blue (3). Carried to the palette
// it pours its colour there and goes back to its place on the shelf.
#pragma once
#include <cstdint>

#include "engine/math.h"
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace evc {

class ColorObject : public DraggableObject {
 public:
  /// The pot's colour code: 1 red, 2 yellow, 3 blue.
  int32_t color = 0;
  bool left = false;
  bool dropped = false;
  /// Where the pot ends up (world) when its drop animation is over.
  eng::Vec3 posToLerp;

  static constexpr int32_t kFirstColor = 1, kLastColor = 3;

  void Start() override;
  /// Takes the pot; returns its colour code.
  int32_t Take();
  /// Pours the pot out: it shrinks and spins away, and is gone from `pos`.
  void Drop(eng::Vec3 pos);

  static void Describe(eng::TypeInfo<ColorObject>& t);

 protected:
  bool& ReturnFlag() override { return left; }
  bool* DropFlag() override { return &dropped; }
  eng::Collider2D* TakeCollider() override;
  Space HomeSpace() const override { return Space::Local; }
  void OnDropEnd() override;
};

}  // namespace evc
