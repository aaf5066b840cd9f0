/*
 * Ties the C++ classes of the shell and the sound players to the text names scene files use for
 * them. The one function fills the registry it is given and keeps no state of its own, so it has
 * to run before a scene that names these types is loaded.
 */
#include "game/shell/register_shell.h"

#include "engine/registry.h"
#include "game/shell/back_to_main_menu.h"
#include "game/shell/deneme.h"
#include "game/shell/fbs.h"
#include "game/shell/game_button_gate.h"
#include "game/shell/grown_up_gate.h"
#include "game/shell/loading_screen.h"
#include "game/shell/main_menu_canvas_manager.h"
#include "game/shell/milestone_cheer.h"
#include "game/shell/splash.h"
#include "game/sound/music_manager.h"
#include "game/sound/other_sounds.h"
#include "game/sound/say_on_show.h"
#include "game/sound/sound_and_music.h"
#include "game/sound/sound_manager.h"
#include "game/sound/voice_player.h"

namespace evc {

void RegisterShellTypes(eng::Registry& registry) {
  registry.Add<Splash>("Splash");
  registry.Add<LoadingScreen>("LoadingScreen");
  registry.Add<MainMenuCanvasManager>("MainMenuCanvasManager");
  // The text is the key, not the class: rename the class freely, but a changed string no longer
  // matches scenes that hold "deneme".
  registry.Add<deneme>("deneme");
  registry.Add<BackToMainMenu>("BackToMainMenu");
  registry.Add<GameButtonGate>("GameButtonGate");
  registry.Add<GrownUpGate>("GrownUpGate");
  registry.Add<FBS>("FBS");
  registry.Add<SoundManager>("SoundManager");
  registry.Add<OtherSounds>("OtherSounds");
  registry.Add<MusicManager>("MusicManager");
  registry.Add<SoundAndMusic>("SoundAndMusic");
  registry.Add<VoicePlayer>("VoicePlayer");
  registry.Add<SayOnShow>("SayOnShow");
  registry.Add<MilestoneCheer>("MilestoneCheer");
}

}  // namespace evc
