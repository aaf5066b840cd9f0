// GrownUpGate: the grown-ups' way into the menu's settings and out of the game. Esc (or a
// phone's back button) or the small grey button in the menu's corner asks a sum in digits
// with four big answers, twice: a parent answers at a glance without reading Turkish
// aloud, a child tapping at random gets through once in sixteen tries. A wrong answer, a
// tap beside the card or the time running out closes it. Behind it, the grown-ups'
// corner: the sound effects, music and spoken hints switches, "show the hints again", the
// version and the way out. Over a game scene (no menu there) only Esc opens it; the game
// stands still under it and plays on as it was when it closes.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "engine/ui.h"
#include "game/shell/main_menu_canvas_manager.h"

namespace evc {

class GrownUpGate : public eng::Component {
 public:
  /// The menu's controller: the effects and music switches are its own (they are stored
  /// and shown through it). None over a game: the switches are stored here, the scene's
  /// music started or stopped.
  eng::Ref<MainMenuCanvasManager> menu;
  /// The question: its panel, the sum, the four answers' labels, the bar of time left.
  eng::Ref<eng::GameObject> gate;
  eng::Ref<eng::Text> question;
  /// "1 / 2": which of the rounds is being asked, so a right answer is seen to count.
  eng::Ref<eng::Text> progress;
  std::vector<eng::Ref<eng::Text>> answers;
  eng::Ref<eng::Image> timeLeft;
  /// The corner: its panel, its three switches (child 0 of each: the "off" overlay), the
  /// note that the hints will show again, the version label.
  eng::Ref<eng::GameObject> corner;
  eng::Ref<eng::GameObject> sfxSwitch, musicSwitch, voiceSwitch;
  eng::Ref<eng::GameObject> hintsShown;
  eng::Ref<eng::Text> version;
  /// Seconds the question waits for its answers.
  float timeoutSeconds = 20;
  /// Right answers in a row the question asks for.
  int rounds = 2;
  /// Over a game: its clock stops while the question or the corner is open.
  bool freezesGame = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(eng::TypeInfo<GrownUpGate>& t);

  /// Asks the question anew (nothing while the corner or the loading screen is open).
  void OpenGate();
  void CloseGate();
  /// Answer button `i` (0 to 3) was pressed.
  void Answer(int i);
  void CloseCorner();
  /// The corner's switches: 1 on, 0 off. Effects and music go through the menu, so that its
  /// own switches show the same.
  void SetSound(int x);
  void SetMusic(int x);
  void SetVoice(int x);
  /// Forgets every once-per-device hint, so that each game's first hints show again.
  void ShowHintsAgain();
  /// Ends the game.
  void QuitGame();

  bool GateOpen() const { return gate && gate->activeSelf(); }
  bool CornerOpen() const { return corner && corner->activeSelf(); }
  /// The right answer's button (0 to 3) while the question is asked, else -1.
  int RightAnswer() const { return GateOpen() ? right_ : -1; }

 private:
  void Ask();
  void OpenCorner();
  void ShowSwitches();
  /// Stops the game's clock while the question or the corner is open, gives it back after.
  void HoldGame();

  int right_ = -1;
  bool holding_ = false;
  float heldTimeScale_ = 1;
  int answered_ = 0;
  float left_ = 0;
};

}  // namespace evc
