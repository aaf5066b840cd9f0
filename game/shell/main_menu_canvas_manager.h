// The main menu's controller: a stack of six full-screen panels shown and hidden by the
// scene's buttons, the girl and the category the child last used brought back, the
// sound and music switches, the menu music and the entrance of the main buttons.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/type_info.h"
#include "game/shell/loading_screen.h"
#include "game/sound/music_manager.h"

namespace evc {

class MainMenuCanvasManager : public eng::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  static void Describe(eng::TypeInfo<MainMenuCanvasManager>& t);

  // Each shows (true) or hides (false) a panel: child 0 of the object named "0" to "5".
  void SetMainCanvas(bool status);
  void SetKarakterSecmeCanvas(bool status);
  void SetBolumCanvas(bool status);
  void SetAnneCanvas(bool status);
  void SetBabaCanvas(bool status);
  void SetOyunKutusuCanvas(bool status);

  void SelectPira();
  void SelectSeli();
  /// Selects the girl stored under "karakter" (Pira when absent).
  void KarakterSecme();
  /// 1 switches music on, 0 off; stored as given.
  void OnOffMusic(int x);
  /// 1 switches sound effects on, 0 off; stored as given.
  void OnOffSFX(int x);
  /// Opens the game with build index `i` through the loading screen.
  void OpenGame(int i);
  /// Opens the cleaning room the child reached last time.
  void OpenCleaningGame();
  /// Slides the main buttons and the decorations into place.
  void StartAnims();
  /// The end of the entrance: the main buttons become usable.
  void ActivateColliderOfCurrentObject();

  static constexpr float kEntranceSeconds = 3;
  /// A press on a button still sliding in: it bounces this much larger and back, over
  /// this long, so that the child sees the game heard the press.
  static constexpr float kBounceGrowth = 0.12f, kBounceSeconds = 0.3f;

  eng::Ref<LoadingScreen> loadingCanvas;
  eng::Ref<eng::GameObject> mainCanvas, karakterSecmeCanvas, bolumCanvas, anneCanvas, babaCanvas,
      oyunKutusuCanvas;
  eng::Ref<eng::GameObject> piraImage, seliImage;
  bool piraSelected = false, seliSelected = false;
  eng::Ref<eng::GameObject> sfxButton, musicButton;
  eng::Ref<MusicManager> mm;
  eng::Ref<eng::GameObject> sfx, sound, play;
  eng::Ref<eng::GameObject> m1, m2;
  eng::Ref<eng::GameObject> bulut;
  eng::Ref<eng::GameObject> sfxStart, soundStart, playStart, MS1, MS2;

 private:
  /// Finds child 0 of the object named `holder`, keeps it in `slot` and shows or hides
  /// it; returns it, or nullptr (logged) when the scene lacks it.
  eng::GameObject* SetPanel(const char* holder, eng::Ref<eng::GameObject>& slot, bool status);
  void MoveTo(const eng::Ref<eng::GameObject>& object, const eng::Ref<eng::GameObject>& target,
              bool reportEnd);
  /// The off overlay (child 0) of a switch.
  static void ShowOverlay(const eng::Ref<eng::GameObject>& toggle, bool shown);
  void Bounce(eng::GameObject& object);

  struct Bouncing {
    eng::Ref<eng::GameObject> object;
    eng::Vec3 scale;
    float seconds = 0;
  };
  std::vector<Bouncing> bouncing_;
  bool entered_ = false;
};

}  // namespace evc
