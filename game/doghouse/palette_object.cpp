/*
 * Keeps the palette's paint twice: as a code, which changes the moment paint lands, and as a
 * visible colour, which follows through the fade run in Update. SetColor mixes codes with Mix,
 * turns the result into a colour and raises shouldChangeColor; StepPaintFade lowers it again once
 * currentColor has caught up.
 */
#include "game/doghouse/palette_object.h"

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "game/doghouse/paint_fade.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void PaletteObject::Describe(eng::TypeInfo<PaletteObject>& t) {
  t.Field("tutorialManager", &PaletteObject::tutorialManager)
      .Method("SetColor", &PaletteObject::SetColor)
      .Method("ResetColor", &PaletteObject::ResetColor);
}

void PaletteObject::Start() {
  renderer = GetComponent<eng::SpriteRenderer>();
  if (renderer) {
    currentColor = renderer->color;
  } else {
    engine().log.Error("palette '" + gameObject().Path() + "' has no sprite to show its paint");
  }
}

void PaletteObject::Update() {
  if (shouldChangeColor) {
    StepPaintFade(renderer.get(), currentColor, nextColor, shouldChangeColor, lerpTimer,
                  engine().time.deltaTime);
  }
}

eng::Color PaletteObject::ConvertIntToColor(int32_t code) {
  switch (code) {
    case kRed:
      return {1, 0, 0, 1};
    case kYellow:
      return {1, 0.9215686f, 0.0156863f, 1};
    case kBlue:
      return {0, 0, 1, 1};
    case kOrange:
      return {1, 0.6666667f, 0, 1};
    case kPurple:
      return {1, 0, 1, 1};
    case kGreen:
      return {0, 1, 0, 1};
    case kBlack:
      return {0, 0, 0, 1};
    default:
      return {1, 1, 1, 1};
  }
}

// The two arguments use different scales: `held` is a plain code, `poured` a code plus 2. Yellow
// poured on red is Mix(1, 4) and gives 4, orange; blue poured on an empty palette is Mix(0, 5) and
// gives 3, blue.
int32_t PaletteObject::Mix(int32_t held, int32_t poured) {
  constexpr int32_t kRedPot = kRed + kPourOffset, kYellowPot = kYellow + kPourOffset,
                    kBluePot = kBlue + kPourOffset;
  if (held == kEmpty) return poured - kPourOffset;
  // Anything already mixed goes black here, before the poured paint is looked at, so even red on
  // orange gives black.
  if (held < kRed || held > kBlue) return kBlack;
  // Two different primaries make their secondary; the same one again changes nothing,
  // and so does paint the palette does not know.
  const bool red = held == kRed || poured == kRedPot;
  const bool yellow = held == kYellow || poured == kYellowPot;
  const bool blue = held == kBlue || poured == kBluePot;
  if (poured != kRedPot && poured != kYellowPot && poured != kBluePot) return held;
  if (red && yellow) return kOrange;
  if (red && blue) return kPurple;
  if (yellow && blue) return kGreen;
  return held;
}

void PaletteObject::SetColor(int32_t color) {
  // Mixing goes by the code, not by the colour on show: yellow poured while red is still fading in
  // already makes orange.
  currentColorInt = Mix(currentColorInt, color);
  nextColor = ConvertIntToColor(currentColorInt);
  // Set even when nothing changed: the fade restarts towards the same colour.
  shouldChangeColor = true;
}

void PaletteObject::ResetColor() {
  currentColor = {1, 1, 1, 1};
  if (renderer) renderer->color = currentColor;
  currentColorInt = kEmpty;
  nextColor = {0, 0, 0, 1};
}

}  // namespace evc
