/*
 * Puts a sum between the child and the settings, then runs the settings themselves. Control goes
 * from OpenGate to Ask and on to Answer, which asks again until enough right answers have come in
 * a row and then swaps the question for the corner. Whether either is open is read from the
 * panels' own active state, so HoldGame has to be called after a panel is switched: it compares
 * that state with holding_ to stop or release the clock. Update handles Escape and the countdown.
 */
#include "game/shell/grown_up_gate.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/sound/music_manager.h"
#include "game/sound/voice_player.h"
#include "game/tutorial/hint_keys.h"

namespace evc {

void GrownUpGate::Describe(eng::TypeInfo<GrownUpGate>& t) {
  using G = GrownUpGate;
  t.Field("menu", &G::menu)
      .Field("gate", &G::gate)
      .Field("question", &G::question)
      .Field("progress", &G::progress)
      .Field("answers", &G::answers)
      .Field("timeLeft", &G::timeLeft)
      .Field("corner", &G::corner)
      .Field("sfxSwitch", &G::sfxSwitch)
      .Field("musicSwitch", &G::musicSwitch)
      .Field("voiceSwitch", &G::voiceSwitch)
      .Field("hintsShown", &G::hintsShown)
      .Field("version", &G::version)
      .Field("timeoutSeconds", &G::timeoutSeconds)
      .Field("rounds", &G::rounds)
      .Field("freezesGame", &G::freezesGame)
      .Method("OpenGate", &G::OpenGate)
      .Method("CloseGate", &G::CloseGate)
      .Method("Answer", &G::Answer)
      .Method("CloseCorner", &G::CloseCorner)
      .Method("SetSound", &G::SetSound)
      .Method("SetMusic", &G::SetMusic)
      .Method("SetVoice", &G::SetVoice)
      .Method("ShowHintsAgain", &G::ShowHintsAgain)
      .Method("QuitGame", &G::QuitGame);
}

void GrownUpGate::Awake() {
  if (gate) gate->SetActive(false);
  if (corner) corner->SetActive(false);
  if (version) version->text = std::string("Sürüm ") + EVC_VERSION;
  if (answers.size() != 4)
    engine().log.Error("the grown-ups' question needs four answers, it has " +
                       std::to_string(answers.size()));
}

void GrownUpGate::Update() {
  eng::Engine& e = engine();
  // One key both opens and backs out: an open corner or question closes, and only with neither
  // showing is a question asked. That frame skips the countdown.
  if (e.input.KeyPressed(eng::Key::Escape)) {
    if (CornerOpen()) {
      CloseCorner();
    } else if (GateOpen()) {
      CloseGate();
    } else {
      OpenGate();
    }
    return;
  }
  if (!GateOpen()) return;
  // Real time: the question must close even if something froze the game's clock.
  left_ -= e.time.unscaledDeltaTime;
  // The test avoids dividing by zero. With 20 seconds allowed and 5 left the bar stands at 0.25; a
  // timeout of zero closes the question on the first frame counted.
  if (timeLeft) timeLeft->SetFillAmount(timeoutSeconds > 0 ? left_ / timeoutSeconds : 0);
  if (left_ <= 0) CloseGate();
}

void GrownUpGate::OnDestroy() {
  // The time scale belongs to the engine, so a gate destroyed while holding it would leave the
  // clock stopped after it is gone.
  if (holding_) engine().time.timeScale = heldTimeScale_;
}

void GrownUpGate::HoldGame() {
  const bool open = GateOpen() || CornerOpen();
  // Acts only when the open state changes. Without this test a second call while holding would
  // save the 0 set below as the scale to return to, and the game would stay frozen.
  if (!freezesGame || open == holding_) return;
  eng::Time& time = engine().time;
  if (open) {
    heldTimeScale_ = time.timeScale;
    time.timeScale = 0;
  } else {
    // A hint that had frozen the game keeps it frozen.
    time.timeScale = heldTimeScale_;
  }
  holding_ = open;
}

void GrownUpGate::OpenGate() {
  if (CornerOpen() || !gate) return;
  // The loading screen shows: the scene is on its way out, and a question under it (with the
  // game's clock stopped) would only hold the loading bar.
  if (scene().FindObjectOfType<LoadingScreen>()) return;
  // A call while the question is already open also gets here: the count starts over with a new sum
  // and the full time.
  answered_ = 0;
  gate->SetActive(true);
  Ask();
  HoldGame();
}

void GrownUpGate::Ask() {
  eng::Random& random = engine().random;
  // Two digits that carry: a sum of 11 to 18, past what a child of this age adds.
  const int a = random.Range(3, 10);
  // The upper bound is left out of the range, so a = 3 allows b of 8 or 9, and a = 9 allows 2 to
  // 9.
  const int b = random.Range(std::max(2, 11 - a), 10);
  const int sum = a + b;
  if (question) question->text = std::to_string(a) + " + " + std::to_string(b) + " = ?";
  // The wrong answers are near the right one, so no answer stands out by its size.
  std::array<int, 4> choices = {sum, sum + 1, sum - 1, sum + 2};
  if (random.Range(0, 2) == 0) choices[3] = sum - 2;
  // Shuffles from the back, swapping each place with one at or before it. The four values always
  // differ (for 13: 13, 14, 12 and either 15 or 11), so the search below finds the one right
  // place.
  for (int i = 3; i > 0; --i)
    std::swap(choices[static_cast<size_t>(i)],
              choices[static_cast<size_t>(random.Range(0, i + 1))]);
  right_ = static_cast<int>(std::find(choices.begin(), choices.end(), sum) - choices.begin());
  for (size_t i = 0; i < answers.size() && i < choices.size(); ++i)
    if (answers[i]) answers[i]->text = std::to_string(choices[i]);
  if (progress) progress->text = std::to_string(answered_ + 1) + " / " + std::to_string(rounds);
  // Every round gets the full time, not what the round before left over.
  left_ = timeoutSeconds;
  if (timeLeft) timeLeft->SetFillAmount(1);
}

void GrownUpGate::CloseGate() {
  if (gate) gate->SetActive(false);
  right_ = -1;
  HoldGame();
}

void GrownUpGate::Answer(int i) {
  if (!GateOpen()) return;
  // A wrong answer in the second round loses the first one too, since OpenGate sets the count back
  // to zero.
  if (i != right_) {
    CloseGate();
    return;
  }
  if (++answered_ < rounds) {
    Ask();
    return;
  }
  // Closing releases the clock and OpenCorner takes it again within the same call, so the saved
  // scale is still the game's own.
  CloseGate();
  OpenCorner();
}

void GrownUpGate::OpenCorner() {
  if (!corner) return;
  corner->SetActive(true);
  if (hintsShown) hintsShown->SetActive(false);
  ShowSwitches();
  HoldGame();
}

void GrownUpGate::CloseCorner() {
  if (corner) corner->SetActive(false);
  HoldGame();
}

void GrownUpGate::ShowSwitches() {
  const eng::Preferences& prefs = engine().prefs;
  auto show = [](const eng::Ref<eng::GameObject>& toggle, bool on) {
    if (eng::GameObject* overlay = toggle ? toggle->GetChild(0) : nullptr) overlay->SetActive(!on);
  };
  show(sfxSwitch, prefs.GetInt(keys::kSound, keys::kSoundDefault) == keys::kOn);
  show(musicSwitch, prefs.GetInt(keys::kMusic, keys::kMusicDefault) == keys::kOn);
  // A missing voice key follows the effects setting, so changing the effects can change this
  // switch too; redrawing all three keeps them in step.
  show(voiceSwitch, VoicePlayer::On(prefs));
}

void GrownUpGate::SetSound(int x) {
  if (menu) {
    menu->OnOffSFX(x);
  } else {
    engine().prefs.SetInt(keys::kSound, x);
  }
  ShowSwitches();
}

void GrownUpGate::SetMusic(int x) {
  if (menu) {
    menu->OnOffMusic(x);
  } else {
    engine().prefs.SetInt(keys::kMusic, x);
    if (auto* music = scene().FindObjectOfType<MusicManager>()) {
      if (x == keys::kOn) music->PlayMusic(0);
      if (x == keys::kOff) music->StopSound();
    }
  }
  ShowSwitches();
}

void GrownUpGate::SetVoice(int x) {
  engine().prefs.SetInt(keys::kVoice, x);
  // The new value has to be stored first, because this test reads it back from the preferences.
  if (!VoicePlayer::On(engine().prefs)) VoicePlayer::Of(*this).Stop();
  ShowSwitches();
}

void GrownUpGate::ShowHintsAgain() {
  const int forgotten = ForgetHints(engine());
  engine().log.Info("the hints will show again (" + std::to_string(forgotten) + " forgotten)");
  if (hintsShown) hintsShown->SetActive(true);
}

void GrownUpGate::QuitGame() {
  engine().log.Info("the game ends from the grown-ups' corner");
  engine().RequestQuit();
}

}  // namespace evc
