// The loading canvas every scene with a way out carries, hidden until a load is asked
// for: it shows itself above everything, fills its bar over two seconds of game time,
// then loads the scene. The two seconds give the child a moment between games.
#pragma once
#include "engine/component.h"
#include "engine/type_info.h"
#include "engine/ui.h"

namespace evc {

class LoadingScreen : public eng::Component {
 public:
  /// Starts loading build index `scene` through the bar.
  void Load(int scene);
  void Update() override;
  static void Describe(eng::TypeInfo<LoadingScreen>& t);

  static constexpr float kFillSeconds = 2;
  /// The cursor rides the 900-unit bar from end to end at this height.
  static constexpr float kCursorTravel = 900, kCursorHeight = 23;
  /// The loading canvas is drawn above every other canvas and sprite.
  static constexpr int kSortingOrder = 10000;

  bool load = false;
  float totalWidth = 0;
  /// Game seconds since the load was asked for; stops growing at two.
  float timer = 0;
  eng::Ref<eng::Image> filledImage;
  eng::Ref<eng::Text> text;
  eng::Ref<eng::GameObject> loadingCursor;
  int sceneIndex = 0;

 private:
  float BarFill() const;
};

}  // namespace evc
