// TutorialManager: the hint steps of one scene. A game asks for a hint by its index; a
// hint whose step was passed on this device, or any request while another hint is on
// screen, is ignored. The hand animates on real time, so it keeps moving while a game
// has frozen game time for the hint; passing a hint puts game time back to normal.
#pragma once
#include <set>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/type_info.h"
#include "game/tutorial/tutorial_fragment.h"

namespace eng {
class Text;
}

namespace evc {

class TutorialManager : public eng::Component {
 public:
  std::vector<TutorialFragment> tutorials;
  /// The hand.
  eng::Ref<eng::GameObject> tutorialIndicator;
  /// The panel behind the message, and the message label; either may be absent.
  eng::Ref<eng::GameObject> TutorialPanel;
  eng::Ref<eng::Text> TutorialText;
  /// Real seconds of one hand movement; each is followed by a second of rest.
  float lerpingTime = 1;
  /// The hand's routine is running.
  bool shouldShowTutorial = false;
  float lerpCounter = 0;
  eng::Vec3 lerpPosStart;
  eng::Vec3 lerpPosEnd;
  /// The hint on screen, -1 when none.
  int currentTutorial = -1;
  /// Real seconds since start-up at which the hand's current cycle began.
  float StartTime = 0;
  /// Forget every step's key when the scene starts, so all hints show again.
  bool isTesting = false;

  void Awake() override;
  void Start() override;

  /// Shows step `index` unless it was passed or another hint is on screen. An index
  /// past the list is a scene mistake: logged once and ignored.
  void ShowTutorial(int index);
  /// Points step `index` at `target` first.
  void ShowTutorial(int index, eng::GameObject* target);
  /// Closes the hint on screen and marks its step passed; nothing when none is shown.
  /// Its words stop with it.
  void PassTutorial();
  /// Says the words of the hint on screen again (the bubble's speaker button); the hint
  /// stays.
  void SayAgain();
  bool IsTutorialActive() const { return currentTutorial != -1; }
  /// Appends an empty step (for authoring).
  void AddNewTutorial();

  static void Describe(eng::TypeInfo<TutorialManager>& t);

  static constexpr char kMissingDragTarget[] =
      "You should add drag target to your Drag type tutorial in tutorial manager in scene!";
  /// Seconds of rest at the end of each hand movement.
  static constexpr float kRestSeconds = 1;

 private:
  eng::Routine AnimateIndicator();
  float RealNow() const;
  int indicatorRoutine_ = 0;
  std::set<int> reportedIndices_;
};

}  // namespace evc
