/*
 * Brings the main menu back from the stored preferences and then answers its buttons. Awake
 * restores the panel, the girl and the switches and starts the entrance, whose end calls
 * ActivateColliderOfCurrentObject to unlock the main buttons; until then Update answers a press on
 * them with a bounce. The choices of girl, music and effects are stored as they are made, so the
 * next Awake and the grown-ups' corner read the same values. Opening a game only hands its index
 * to the loading screen, which changes the scene later from its own Update.
 */
#include "game/shell/main_menu_canvas_manager.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/shell/keys.h"
#include "game/shell/scene_flow.h"

namespace evc {

void MainMenuCanvasManager::Describe(eng::TypeInfo<MainMenuCanvasManager>& t) {
  using M = MainMenuCanvasManager;
  // MoveTo gives the tween ActivateColliderOfCurrentObject as a string, so the name registered
  // here and the one used there have to stay the same.
  t.Field("loadingCanvas", &M::loadingCanvas)
      .Field("mainCanvas", &M::mainCanvas)
      .Field("karakterSecmeCanvas", &M::karakterSecmeCanvas)
      .Field("bolumCanvas", &M::bolumCanvas)
      .Field("anneCanvas", &M::anneCanvas)
      .Field("babaCanvas", &M::babaCanvas)
      .Field("oyunKutusuCanvas", &M::oyunKutusuCanvas)
      .Field("piraImage", &M::piraImage)
      .Field("seliImage", &M::seliImage)
      .Field("piraSelected", &M::piraSelected)
      .Field("seliSelected", &M::seliSelected)
      .Field("sfxButton", &M::sfxButton)
      .Field("musicButton", &M::musicButton)
      .Field("mm", &M::mm)
      .Field("sfx", &M::sfx)
      .Field("sound", &M::sound)
      .Field("play", &M::play)
      .Field("m1", &M::m1)
      .Field("m2", &M::m2)
      .Field("bulut", &M::bulut)
      .Field("sfxStart", &M::sfxStart)
      .Field("soundStart", &M::soundStart)
      .Field("playStart", &M::playStart)
      .Field("MS1", &M::MS1)
      .Field("MS2", &M::MS2)
      .Method("SetMainCanvas", &M::SetMainCanvas)
      .Method("SetKarakterSecmeCanvas", &M::SetKarakterSecmeCanvas)
      .Method("SetBolumCanvas", &M::SetBolumCanvas)
      .Method("SetAnneCanvas", &M::SetAnneCanvas)
      .Method("SetBabaCanvas", &M::SetBabaCanvas)
      .Method("SetOyunKutusuCanvas", &M::SetOyunKutusuCanvas)
      .Method("SelectPira", &M::SelectPira)
      .Method("SelectSeli", &M::SelectSeli)
      .Method("KarakterSecme", &M::KarakterSecme)
      .Method("OnOffMusic", &M::OnOffMusic)
      .Method("OnOffSFX", &M::OnOffSFX)
      .Method("OpenGame", &M::OpenGame)
      .Method("OpenCleaningGame", &M::OpenCleaningGame)
      .Method("StartAnims", &M::StartAnims)
      .Method("ActivateColliderOfCurrentObject", &M::ActivateColliderOfCurrentObject);
}

void MainMenuCanvasManager::Awake() {
  eng::Engine& e = engine();
  // A game that froze time for a hint may have been left that way.
  e.time.timeScale = 1;
  const int lastGame = e.prefs.GetInt(keys::kLastGame, keys::kLastGameMenuDefault);
  // Both defaults are -1, so a key that was never written reads the same as one cleared by the
  // pause reset.
  const int karakter = e.prefs.GetInt(keys::kKarakter, keys::kKarakterMenuDefault);

  // By the ranges in keys.h a stored 5 belongs to the father's group, so the Baba panel is shown
  // and the main one hidden.
  switch (PanelForLastGame(lastGame)) {
    case MenuPanel::Anne:
      SetAnneCanvas(true);
      SetMainCanvas(false);
      break;
    case MenuPanel::Baba:
      SetBabaCanvas(true);
      SetMainCanvas(false);
      break;
    case MenuPanel::OyunKutusu:
      SetOyunKutusuCanvas(true);
      SetMainCanvas(false);
      break;
    // The panels keep the state the scene gave them.
    case MenuPanel::Main:
      break;
  }

  if (karakter != keys::kNone) {
    // Any value other than -1 and 0 selects Seli, and the selection writes the choice back as 0 or
    // 1.
    if (karakter == keys::kPira) {
      SelectPira();
    } else {
      SelectSeli();
    }
  }

  const int soundOn = e.prefs.GetInt(keys::kSound, keys::kSoundDefault);
  const int musicOn = e.prefs.GetInt(keys::kMusic, keys::kMusicDefault);
  // A stored value other than 0 or 1 matches none of these tests: the overlays stay as the scene
  // set them and no music is started.
  if (soundOn == keys::kOff) ShowOverlay(sfxButton, true);
  if (soundOn == keys::kOn) ShowOverlay(sfxButton, false);
  if (musicOn == keys::kOff) ShowOverlay(musicButton, true);
  if (musicOn == keys::kOn) {
    ShowOverlay(musicButton, false);
    if (mm) mm->PlayMusic(0);
  }

  StartAnims();
}

void MainMenuCanvasManager::Start() { engine().log.Info("1"); }

void MainMenuCanvasManager::Update() {
  const eng::Input& input = engine().input;
  // The buttons wait for the end of their entrance; a press on one meanwhile still shows.
  if (!entered_ && input.RawPressed()) {
    const eng::Vec2 point = eng::ScreenToCanvas(input.PointerPosition(), engine().screenSize);
    for (const eng::Ref<eng::GameObject>* locked : {&sfxButton, &sound, &play}) {
      eng::GameObject* object = locked->get();
      auto* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
      // Buttons hidden along with their panel are passed over, so a press on another panel does
      // not bounce them.
      if (rect && object->activeInHierarchy() && rect->ContainsCanvasPoint(point)) Bounce(*object);
    }
  }
  const float dt = engine().time.deltaTime;
  // Advances the running bounces and drops the finished ones in one pass. Growth follows half a
  // sine wave: 0.15 of the 0.3 seconds gives along = 0.5 and a factor of 1.12, and at the end the
  // sine is practically 0, so the last write restores the resting scale before the entry goes.
  // Capping along at 1 keeps a long frame from running past the half wave and shrinking the
  // button.
  std::erase_if(bouncing_, [dt](Bouncing& b) {
    if (!b.object) return true;
    b.seconds += dt;
    const float along = std::min(b.seconds / kBounceSeconds, 1.0f);
    const float grow = 1 + kBounceGrowth * std::sin(std::numbers::pi_v<float> * along);
    b.object->SetLocalScale(b.scale * grow);
    return along >= 1;
  });
}

void MainMenuCanvasManager::Bounce(eng::GameObject& object) {
  // A second press during a bounce only restarts its time. Recording the scale again would take
  // the swollen size for the resting one: at the peak 1.12 times 1.12 gives about 1.25, and the
  // button would settle too large.
  for (Bouncing& b : bouncing_) {
    if (b.object.get() == &object) {
      b.seconds = 0;
      return;
    }
  }
  bouncing_.push_back({&object, object.localScale(), 0});
}

// The flag is ignored, so the reset runs whichever value it carries.
void MainMenuCanvasManager::OnApplicationPause(bool) { PauseReset(engine()); }

eng::GameObject* MainMenuCanvasManager::SetPanel(const char* holder,
                                                 eng::Ref<eng::GameObject>& slot, bool status) {
  eng::GameObject* named = scene().Find(holder);
  eng::GameObject* panel = named ? named->GetChild(0) : nullptr;
  // When the holder or its first child is missing, the slot keeps its earlier value and the caller
  // gets nullptr, which SetMainCanvas tests before it logs the name.
  if (!panel) {
    engine().log.Error(std::string("the menu has no panel under an object named '") + holder + "'");
    return nullptr;
  }
  slot = panel;
  panel->SetActive(status);
  return panel;
}

void MainMenuCanvasManager::SetMainCanvas(bool status) {
  if (eng::GameObject* panel = SetPanel("0", mainCanvas, status)) engine().log.Info(panel->name());
}
void MainMenuCanvasManager::SetKarakterSecmeCanvas(bool status) {
  SetPanel("1", karakterSecmeCanvas, status);
}
void MainMenuCanvasManager::SetBolumCanvas(bool status) { SetPanel("2", bolumCanvas, status); }
void MainMenuCanvasManager::SetAnneCanvas(bool status) { SetPanel("3", anneCanvas, status); }
void MainMenuCanvasManager::SetBabaCanvas(bool status) { SetPanel("4", babaCanvas, status); }
void MainMenuCanvasManager::SetOyunKutusuCanvas(bool status) {
  SetPanel("5", oyunKutusuCanvas, status);
}

void MainMenuCanvasManager::SelectPira() {
  engine().prefs.SetInt(keys::kKarakter, keys::kPira);
  piraSelected = true;
  if (piraImage) piraImage->SetActive(true);
  if (seliImage) seliImage->SetActive(false);
}

void MainMenuCanvasManager::SelectSeli() {
  engine().prefs.SetInt(keys::kKarakter, keys::kSeli);
  seliSelected = true;
  if (piraImage) piraImage->SetActive(false);
  if (seliImage) seliImage->SetActive(true);
}

// An absent key reads as 0, so Pira is selected and thereby stored. A stored -1 matches neither
// test and changes nothing, unlike an absent key.
void MainMenuCanvasManager::KarakterSecme() {
  const int karakter = engine().prefs.GetInt(keys::kKarakter, keys::kKarakterChoiceDefault);
  if (karakter == keys::kPira) SelectPira();
  if (karakter == keys::kSeli) SelectSeli();
}

// GrownUpGate::SetMusic also comes through here and then reads the stored value to draw its own
// switch, so the value must be stored before this returns. Anything but 0 or 1 is stored without
// touching the overlay or the music.
void MainMenuCanvasManager::OnOffMusic(int x) {
  engine().prefs.SetInt(keys::kMusic, x);
  if (x == keys::kOn) {
    ShowOverlay(musicButton, false);
    if (mm) mm->PlayMusic(0);
  } else if (x == keys::kOff) {
    ShowOverlay(musicButton, true);
    if (mm) mm->StopSound();
  }
}

void MainMenuCanvasManager::OnOffSFX(int x) {
  engine().prefs.SetInt(keys::kSound, x);
  if (x == keys::kOff) ShowOverlay(sfxButton, true);
  if (x == keys::kOn) ShowOverlay(sfxButton, false);
}

void MainMenuCanvasManager::OpenGame(int i) {
  if (loadingCanvas) {
    // Load returns at once with the bar showing; the menu keeps running until the bar is full.
    loadingCanvas->Load(i);
  } else {
    engine().log.Error("the menu has no loading screen to open scene " + std::to_string(i));
  }
}

void MainMenuCanvasManager::OpenCleaningGame() { OpenGame(CleaningRoomToOpen(engine())); }

void MainMenuCanvasManager::MoveTo(const eng::Ref<eng::GameObject>& object,
                                   const eng::Ref<eng::GameObject>& target, bool reportEnd) {
  // A missing pair is skipped without a word, and its end is then not reported either.
  if (!object || !target) return;
  eng::Tween& tween = scene().tweens().MoveTo(*object, target->position(), kEntranceSeconds);
  if (reportEnd) tween.OnComplete(gameObject(), "ActivateColliderOfCurrentObject");
}

// All five slides take the same time, but only the two decorations report their end, so at least
// one of those pairs must be set for the buttons to unlock. When both report, the second call just
// sets the same flags again.
void MainMenuCanvasManager::StartAnims() {
  MoveTo(sfxButton, sfxStart, false);
  MoveTo(sound, soundStart, false);
  MoveTo(play, playStart, false);
  MoveTo(m1, MS1, true);
  MoveTo(m2, MS2, true);
}

namespace {
// A switch's off overlay is a button of its own (it turns the switch back on), so every
// button on the object and below it waits for the entrance.
void MakeInteractable(eng::GameObject* object) {
  if (!object) return;
  for (eng::Button* button : object->GetComponents<eng::Button>()) button->interactable = true;
  for (size_t i = 0; i < object->childCount(); ++i) MakeInteractable(object->GetChild(i));
}
}  // namespace

void MainMenuCanvasManager::ActivateColliderOfCurrentObject() {
  entered_ = true;
  // These are the same three objects Update bounces while they are locked; a button added to one
  // list belongs in the other too.
  MakeInteractable(sfxButton.get());
  MakeInteractable(sound.get());
  MakeInteractable(play.get());
}

// The overlay means "off", so callers pass the reverse of the setting: true when the switch is
// off.
void MainMenuCanvasManager::ShowOverlay(const eng::Ref<eng::GameObject>& toggle, bool shown) {
  if (!toggle) return;
  if (eng::GameObject* overlay = toggle->GetChild(0)) overlay->SetActive(shown);
}

}  // namespace evc
