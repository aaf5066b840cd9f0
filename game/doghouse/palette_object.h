// PaletteObject: the painter's palette. Paint poured on it mixes as children expect:
// red and yellow make orange, yellow and blue green, red and blue purple, and anything
// more turns it black, which stays until the palette is cleaned. Each new colour comes
// in over one second; the brush takes only the settled colour. The colours are the house
// palette's.
#pragma once
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {
class SpriteRenderer;
}

namespace evc {

class TutorialManager;

class PaletteObject : public eng::Component {
 public:
  /// Target of the running (or last) fade.
  eng::Color nextColor;
  /// The settled colour, the one the brush takes.
  eng::Color currentColor;
  /// Code of the palette's colour (see ConvertIntToColor); 0 while it is empty.
  int32_t currentColorInt = 0;
  eng::Ref<eng::SpriteRenderer> renderer;
  bool shouldChangeColor = false;
  float lerpTimer = 0;
  eng::Ref<TutorialManager> tutorialManager;

  /// Colour codes: 1 red, 2 yellow, 3 blue, 4 orange, 5 purple, 6 green, 7 black.
  static constexpr int32_t kEmpty = 0, kRed = 1, kYellow = 2, kBlue = 3, kOrange = 4, kPurple = 5,
                           kGreen = 6, kBlack = 7;
  /// What a pot pours is its own colour code plus this (3 red, 4 yellow, 5 blue).
  static constexpr int32_t kPourOffset = 2;

  void Start() override;
  void Update() override;

  /// Pours paint `color` (a pot's code + kPourOffset) and starts the fade to the mix.
  void SetColor(int32_t color);
  /// Cleans the palette: white at once, empty again. A fade under way goes on, towards
  /// the paints' black.
  void ResetColor();
  eng::Color GetColor() const { return currentColor; }

  /// The colour of a code; white for 0 and for any code it does not know.
  static eng::Color ConvertIntToColor(int32_t code);
  /// True for the colour of one of the codes 1 to 7: paint, not a clean palette's white.
  static bool IsPaint(eng::Color color);
  /// The code the palette holds after `poured` lands on `held`.
  static int32_t Mix(int32_t held, int32_t poured);

  static void Describe(eng::TypeInfo<PaletteObject>& t);
};

}  // namespace evc
