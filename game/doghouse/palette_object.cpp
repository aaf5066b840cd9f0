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

namespace {

constexpr eng::Color Rgb(uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255, static_cast<float>((hex >> 8) & 0xff) / 255,
          static_cast<float>(hex & 0xff) / 255, 1};
}

}  // namespace

eng::Color PaletteObject::ConvertIntToColor(int32_t code) {
  // The house palette's colours (assets/palette.json), not the screen's pure ones: the
  // paints belong to the same picture as the rest of the game.
  switch (code) {
    case kRed:
      return Rgb(0xf26363);  // "red"
    case kYellow:
      return Rgb(0xffe067);  // "yellow"
    case kBlue:
      return Rgb(0x3f94d6);  // "blueDark"
    case kOrange:
      return Rgb(0xffb14e);  // "orange"
    case kPurple:
      return Rgb(0xb894f2);  // "purple"
    case kGreen:
      return Rgb(0x7fd67a);  // "green"
    case kBlack:
      return Rgb(0x4a3148);  // "outline", the darkest colour of the house
    default:
      return {1, 1, 1, 1};
  }
}

bool PaletteObject::IsPaint(eng::Color color) {
  for (int32_t code = kRed; code <= kBlack; ++code)
    if (color == ConvertIntToColor(code)) return true;
  return false;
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
  nextColor = ConvertIntToColor(kBlack);
}

}  // namespace evc
