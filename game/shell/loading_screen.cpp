#include "game/shell/loading_screen.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"

namespace evc {

void LoadingScreen::Describe(eng::TypeInfo<LoadingScreen>& t) {
  t.Field("load", &LoadingScreen::load)
      .Field("totalWidth", &LoadingScreen::totalWidth)
      .Field("timer", &LoadingScreen::timer)
      .Field("filledImage", &LoadingScreen::filledImage)
      .Field("text", &LoadingScreen::text)
      .Field("loadingCursor", &LoadingScreen::loadingCursor)
      .Field("sceneIndex", &LoadingScreen::sceneIndex)
      .Method("Load", &LoadingScreen::Load);
}

void LoadingScreen::Load(int scene) {
  gameObject().SetActive(true);
  sceneIndex = scene;
  if (eng::Canvas* canvas = eng::Canvas::Of(gameObject())) {
    canvas->sortingOrder = kSortingOrder;
  } else {
    engine().log.Error("LoadingScreen on '" + gameObject().Path() + "' is not inside a canvas");
  }
  load = true;
  // The bar's two seconds are for making the next scene's pictures.
  engine().scenes.Prefetch(scene);
}

float LoadingScreen::BarFill() const {
  // A bar left out of the scene must not keep the child here for ever: the timer
  // stands in for it.
  if (filledImage) return filledImage->fillAmount();
  return std::clamp(timer / kFillSeconds, 0.0f, 1.0f);
}

void LoadingScreen::Update() {
  if (!load) return;
  if (BarFill() >= 1) {
    load = false;
    engine().scenes.LoadScene(sceneIndex);
    return;
  }
  if (timer < kFillSeconds) timer += engine().time.deltaTime;
  const float fill = timer / kFillSeconds;
  if (filledImage) filledImage->SetFillAmount(fill);
  const float shown = BarFill();
  if (text) {
    // The percent sign comes first, as Turkish writes it: "%42".
    text->text = std::string("%").append(std::to_string(static_cast<int>(shown * 100)));
  }
  if (loadingCursor) {
    eng::Vec2 at{fill * kCursorTravel - kCursorTravel / 2, kCursorHeight};
    if (auto* rect = loadingCursor->GetComponent<eng::RectTransform>()) {
      rect->SetAnchoredPosition(at);
    } else {
      loadingCursor->SetLocalPosition({at.x, at.y, loadingCursor->localPosition().z});
    }
  }
}

}  // namespace evc
