/*
 * Turns stored integers into the next panel or scene, and writes them back as the child moves on.
 * CleaningRoomToOpen reads the progress that FinishCleaningRoom records, so both rely on the
 * cleaning rooms having consecutive build indices.
 */
#include "game/shell/scene_flow.h"

#include <string>

#include "engine/engine.h"
#include "game/shell/keys.h"

namespace evc {

void PauseReset(eng::Engine& engine) {
  eng::Preferences& prefs = engine.prefs;
  prefs.SetInt(keys::kLastGame, keys::kNone);
  prefs.SetInt(keys::kKarakter, keys::kNone);
  // Read back after the writes, so the lines show the stored -1; the fallback 0 would appear only
  // if a key were absent.
  engine.log.Info("lastgame " +
                  std::to_string(prefs.GetInt(keys::kLastGame, keys::kLastGameLogDefault)));
  engine.log.Info("karakter " +
                  std::to_string(prefs.GetInt(keys::kKarakter, keys::kKarakterLogDefault)));
}

MenuPanel PanelForLastGame(int lastGame) {
  if (lastGame >= 1 && lastGame <= 3) return MenuPanel::Anne;
  if (lastGame >= 4 && lastGame <= 6) return MenuPanel::Baba;
  if (lastGame >= 7 && lastGame <= 9) return MenuPanel::OyunKutusu;
  return MenuPanel::Main;
}

int CleaningRoomToOpen(eng::Engine& engine) {
  eng::Preferences& prefs = engine.prefs;
  if (!prefs.HasKey(keys::kCleaningProgress)) return scenes::kFirstCleaningRoom;
  const int room = prefs.GetInt(keys::kCleaningProgress, scenes::kFirstCleaningRoom);
  if (room >= scenes::kFirstCleaningRoom && room <= scenes::kLastCleaningRoom) return room;
  engine.log.Info(std::string("preference ") + keys::kCleaningProgress + " " +
                  std::to_string(room) + " is not a cleaning room (" +
                  std::to_string(scenes::kFirstCleaningRoom) + " to " +
                  std::to_string(scenes::kLastCleaningRoom) + "); starting at the first room");
  // Deleting the bad value means the next call finds no key and does not log it again.
  prefs.DeleteKey(keys::kCleaningProgress);
  return scenes::kFirstCleaningRoom;
}

int FinishCleaningRoom(eng::Preferences& prefs, int finishedRoom) {
  // Finishing room 12 stores and returns 13; finishing 14 gives 15, past the last room, so the key
  // goes and the menu's index 1 is returned.
  int next = finishedRoom + 1;
  if (next > scenes::kLastCleaningRoom) {
    prefs.DeleteKey(keys::kCleaningProgress);
    return scenes::kMainMenu;
  }
  prefs.SetInt(keys::kCleaningProgress, next);
  return next;
}

}  // namespace evc
