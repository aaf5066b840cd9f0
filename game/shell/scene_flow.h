// The small rules of moving between scenes that several behaviours share: the pause
// reset, the menu panel a "lastgame" value reopens, and the cleaning room order.
#pragma once

namespace eng {
class Engine;
class Preferences;
}  // namespace eng

namespace evc {

/// Run from OnApplicationPause (paused or resumed) by every controller that has one:
/// forgets the category and the girl, so that a menu opened after the app was in the
/// background starts on its main panel, and notes both values in the debug log.
void PauseReset(eng::Engine& engine);

/// The category panel a "lastgame" value reopens.
enum class MenuPanel { Main, Anne, Baba, OyunKutusu };
MenuPanel PanelForLastGame(int lastGame);

/// The cleaning room to open: "cleaning_progress" when it exists, else the first room. A
/// stored value that is no cleaning room (a file from elsewhere, an old build) counts as
/// absent: it is logged and dropped, so the cleaning button stays live.
int CleaningRoomToOpen(eng::Engine& engine);
/// Records that room `finishedRoom` is clean and returns the scene to load next: the
/// next room (stored as progress), or the menu after the last room (progress deleted,
/// so the next visit starts again at the first room).
int FinishCleaningRoom(eng::Preferences& prefs, int finishedRoom);

}  // namespace evc
