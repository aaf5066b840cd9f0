// The grown-ups' side of the menu: Esc or the grey corner button asks a sum that only the
// right answers pass, a wrong answer, a tap beside it or the time running out closes it,
// and behind it the corner's switches, "show the hints again" and the way out. Over every
// game the same gate comes with Esc (the phone's back button), and the game plays on after.
#include "game/shell/grown_up_gate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/audio.h"
#include "engine/runner.h"
#include "engine/scene_dump.h"
#include "game/dancing/dancing_manager.h"
#include "game/sound/music_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using evc::GrownUpGate;

constexpr char kCard[] = "GrownUps/Corner/Card/";

class GrownUps {
 public:
  explicit GrownUps(const std::string& prefsPath = "") : h(prefsPath) {}
  /// The menu (1) or a game scene.
  void Open(int scene = 1) {
    ASSERT_TRUE(h.LoadScene(scene));
    gate = h.Find("GrownUps")->GetComponent<GrownUpGate>();
    ASSERT_NE(gate, nullptr);
    h.Step();
  }
  void Tap(const std::string& path) {
    eng::GameObject* o = h.Path(path);
    ASSERT_NE(o, nullptr) << path;
    h.Tap(h.ScreenOf(*o));
  }
  void Escape() {
    h.Key(eng::Key::Escape);
    h.Step();
  }
  void TapAnswer(int i) { Tap("GrownUps/Gate/Card/Answer" + std::to_string(i)); }
  int WrongAnswer() { return (gate->RightAnswer() + 1) % 4; }
  /// Through the question with the right answers, as a parent would.
  void IntoTheCorner() {
    Escape();
    for (int round = 0; round < gate->rounds; ++round) {
      ASSERT_TRUE(gate->GateOpen());
      TapAnswer(gate->RightAnswer());
    }
    ASSERT_TRUE(gate->CornerOpen());
  }
  bool Off(const std::string& sw) { return h.Path(kCard + sw + "/Off")->activeSelf(); }

  evc_test::Harness h;
  GrownUpGate* gate = nullptr;
};

TEST(GrownUpGateTest, OnlyTheRightAnswersOpenTheCorner) {
  GrownUps g;
  g.Open();
  EXPECT_FALSE(g.gate->GateOpen());
  EXPECT_FALSE(g.gate->CornerOpen());

  // The question: a sum in digits, the right sum among four answers.
  g.Escape();
  ASSERT_TRUE(g.gate->GateOpen());
  const std::string asked =
      g.h.Path("GrownUps/Gate/Card/Question")->GetComponent<eng::Text>()->text;
  int a = 0, b = 0;
  ASSERT_EQ(std::sscanf(asked.c_str(), "%d + %d = ?", &a, &b), 2) << asked;
  EXPECT_GE(a + b, 11);
  const std::string right = "GrownUps/Gate/Card/Answer" + std::to_string(g.gate->RightAnswer());
  EXPECT_EQ(g.h.Path(right + "/Text")->GetComponent<eng::Text>()->text, std::to_string(a + b));

  // Each way of not answering closes it, and the corner stays shut.
  struct Case {
    const char* what;
    void (*act)(GrownUps&);
  };
  const Case cases[] = {
      {"a wrong first answer", [](GrownUps& g) { g.TapAnswer(g.WrongAnswer()); }},
      {"a right answer, then a wrong one",
       [](GrownUps& g) {
         g.TapAnswer(g.gate->RightAnswer());
         ASSERT_TRUE(g.gate->GateOpen());
         g.TapAnswer(g.WrongAnswer());
       }},
      {"a tap beside the card",
       [](GrownUps& g) {
         g.h.Tap({60, 60});
       }},
      {"Esc again", [](GrownUps& g) { g.Escape(); }},
      {"waiting", [](GrownUps& g) { g.h.StepSeconds(g.gate->timeoutSeconds + 0.5f); }},
  };
  for (const Case& c : cases) {
    if (!g.gate->GateOpen()) g.Tap("GrownUps/Open");
    ASSERT_TRUE(g.gate->GateOpen()) << c.what;
    c.act(g);
    EXPECT_FALSE(g.gate->GateOpen()) << c.what;
    EXPECT_FALSE(g.gate->CornerOpen()) << c.what;
  }
  // Just before the time runs out it is still asking.
  g.Tap("GrownUps/Open");
  g.h.StepSeconds(g.gate->timeoutSeconds - 1);
  EXPECT_TRUE(g.gate->GateOpen());

  g.gate->CloseGate();
  g.IntoTheCorner();
  EXPECT_EQ(g.h.Path(std::string(kCard) + "Version")->GetComponent<eng::Text>()->text,
            std::string("Sürüm ") + EVC_VERSION);
  g.Escape();
  EXPECT_FALSE(g.gate->CornerOpen()) << "Esc closes the corner";
}

TEST(GrownUpGateTest, EscNeverEndsTheGame) {
  // Through the real runner and a script, as a child's hand on the keyboard would.
  evc_test::TempDir dir;
  eng::RunOptions o;
  o.headless = true;
  o.scene = 1;
  o.frames = 400;
  o.assets = evc_test::SourcePath("assets");
  o.input = dir.Write("esc.txt", "10 key escape\n20 key escape\n200 key escape\n300 key f11\n");
  evc_test::RegisterGameOnce();
  eng::Runner r(o, nullptr);
  EXPECT_EQ(r.RunToEnd(), 0);
  EXPECT_EQ(r.frame(), 400);
  auto* gate = r.engine().activeScene()->Find("GrownUps")->GetComponent<GrownUpGate>();
  EXPECT_TRUE(gate->GateOpen()) << "the third Esc asks the question again";
}

TEST(GrownUpGateTest, TheCornersSwitchesAreStoredAndShown) {
  GrownUps g;
  g.Open();
  g.IntoTheCorner();
  EXPECT_FALSE(g.Off("Sfx"));
  EXPECT_FALSE(g.Off("Music"));
  EXPECT_FALSE(g.Off("Voice"));

  g.Tap(std::string(kCard) + "Voice");
  EXPECT_EQ(g.h.prefs().GetInt("Voice", -9), 0);
  EXPECT_TRUE(g.Off("Voice"));
  EXPECT_FALSE(g.h.prefs().HasKey("Sound")) << "the voice has a key of its own";

  g.Tap(std::string(kCard) + "Sfx");
  EXPECT_EQ(g.h.prefs().GetInt("Sound", -9), 0);
  EXPECT_TRUE(g.Off("Sfx"));
  EXPECT_TRUE(g.h.Path("MenuCanvas/0/AnaMenu/SfxButton/Off")->activeSelf())
      << "the menu's own switch shows the same";

  g.Tap(std::string(kCard) + "Music");
  EXPECT_EQ(g.h.prefs().GetInt("Music", -9), 0);
  EXPECT_FALSE(g.h.Path("SoundRoot/Music")->GetComponent<eng::AudioSource>()->isPlaying());

  g.Tap(std::string(kCard) + "Voice/Off");
  EXPECT_EQ(g.h.prefs().GetInt("Voice", -9), 1);
  EXPECT_FALSE(g.Off("Voice"));
  EXPECT_TRUE(g.Off("Sfx")) << "each switch is its own";
}

TEST(GrownUpGateTest, ABadVoiceValueIsHandledAsTheOtherKeysAre) {
  evc_test::TempDir dir;
  // Not a number: dropped (the file keeps its other keys), and the voice follows the effects
  // as before it had a switch.
  const std::string path = dir.Write("prefs.json", R"({"Voice": "loud", "Sound": 0})");
  GrownUps g(path);
  g.Open();
  EXPECT_FALSE(g.h.prefs().HasKey("Voice"));
  EXPECT_EQ(g.h.prefs().GetInt("Sound", -9), 0);
  g.IntoTheCorner();
  EXPECT_TRUE(g.Off("Voice")) << "with effects off and no voice key, the voice is off";

  // A number other than 0 or 1 keeps the voice silent, as with "Sound".
  g.h.prefs().SetInt("Voice", 2);
  g.h.prefs().SetInt("Sound", 1);
  g.gate->CloseCorner();
  g.IntoTheCorner();
  EXPECT_TRUE(g.Off("Voice"));
}

TEST(GrownUpGateTest, ShowTheHintsAgainBringsAGamesFirstHintBack) {
  GrownUps g;
  // Hints of every kind of game, in their objects and their templates, and the dance's own.
  const char* const hints[] = {"PetCareHint0",    "CleaningHint2", "CookingHint5",
                               "BalloonPopHint1", "SkipHint0",     "ToolsHint0"};
  for (const char* key : hints) g.h.prefs().SetInt(key, 0);
  g.h.prefs().SetInt("danceTut", 1);
  g.h.prefs().SetInt("Music", 0);
  g.h.prefs().SetInt("cleaning_progress", 12);
  g.Open();
  g.IntoTheCorner();
  EXPECT_FALSE(g.h.Path(std::string(kCard) + "HintsShown")->activeSelf());
  g.Tap(std::string(kCard) + "HintsAgain");
  EXPECT_TRUE(g.h.Path(std::string(kCard) + "HintsShown")->activeSelf());
  for (const char* key : hints) EXPECT_FALSE(g.h.prefs().HasKey(key)) << key;
  EXPECT_FALSE(g.h.prefs().HasKey("danceTut"));
  // Only the hints: the switches and the cleaning progress stay.
  EXPECT_EQ(g.h.prefs().GetInt("Music", -9), 0);
  EXPECT_EQ(g.h.prefs().GetInt("cleaning_progress", -9), 12);

  ASSERT_TRUE(g.h.LoadScene(2));
  g.h.Step(2);
  auto* tm = g.h.scene().FindObjectOfType<evc::TutorialManager>();
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->currentTutorial, 0) << "pet care's first hint shows again";
}

TEST(GrownUpGateTest, TheCornerEndsTheGame) {
  GrownUps g;
  g.Open();
  EXPECT_FALSE(g.h.engine().quitRequested());
  g.IntoTheCorner();
  g.Tap(std::string(kCard) + "Quit");
  EXPECT_TRUE(g.h.engine().quitRequested());
}

// What the child sees of the game and what it has stored: every object but the gate's own
// and the hint's hand (it slides on real time, as a hint may have stopped the game's clock).
nlohmann::json GameState(evc_test::Harness& h) {
  nlohmann::json dump = eng::DumpGame(h.engine(), 0);
  nlohmann::json objects = nlohmann::json::array();
  for (const nlohmann::json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (!path.starts_with("GrownUps") && !path.starts_with("HintHand")) objects.push_back(o);
  }
  return {{"objects", objects}, {"preferences", dump["preferences"]}};
}

TEST(GrownUpGateTest, EscOverAGameAsksAndTheGamePlaysOnWhereItWas) {
  GrownUps g;
  g.Open(2);  // pet care
  g.h.StepSeconds(1);
  const float timeScale = g.h.engine().time.timeScale;
  eng::GameObject* comb = g.h.Find("0");
  ASSERT_NE(comb, nullptr);
  const eng::Vec3 home = comb->position();

  g.Escape();
  ASSERT_TRUE(g.gate->GateOpen());
  EXPECT_EQ(g.h.Path("GrownUps/Open"), nullptr) << "no padlock over a game: Esc only";
  EXPECT_EQ(g.h.engine().time.timeScale, 0) << "the game stands still under the question";
  const nlohmann::json before = GameState(g.h);

  // The child plays through it: the comb to the cat, the back button. The game hears none.
  g.h.Down(g.h.ScreenOf(*comb));
  g.h.Step();
  g.h.Move(g.h.ScreenOf(*g.h.Find("Pet")));
  g.h.Step(10);
  g.h.Up(g.h.ScreenOf(*g.h.Find("Pet")));
  g.h.Step();
  if (g.gate->GateOpen()) g.TapAnswer(g.WrongAnswer());
  EXPECT_FALSE(g.gate->GateOpen());
  EXPECT_EQ(nlohmann::json::diff(before, GameState(g.h)).dump(), "[]")
      << "nothing of the game moved or was stored";
  EXPECT_EQ(g.h.engine().time.timeScale, timeScale);

  g.Escape();
  g.Tap("GameCanvas/Back");
  EXPECT_FALSE(g.gate->GateOpen()) << "a tap beside the card closes it";
  EXPECT_FALSE(g.h.Path("LoadingCanvas/Loading")->activeSelf()) << "and does not leave";
  g.Escape();
  g.h.StepSeconds(g.gate->timeoutSeconds + 0.5f);
  EXPECT_FALSE(g.gate->GateOpen()) << "the time runs out with the game's clock stopped";
  EXPECT_EQ(g.h.engine().time.timeScale, timeScale);

  // Closed, the game plays on: the comb follows the finger.
  g.h.Down(g.h.ScreenOf(*comb));
  g.h.Step();
  g.h.Move(g.h.ScreenOf(*g.h.Find("Pet")));
  g.h.Step(10);
  EXPECT_NE(comb->position(), home);
  EXPECT_FALSE(g.h.engine().quitRequested());

  // On the way back to the menu Esc asks nothing: the loading bar fills on.
  g.h.Up(g.h.ScreenOf(*comb));
  g.h.Step(60);
  g.Tap("GameCanvas/Back");
  ASSERT_TRUE(g.h.Path("LoadingCanvas/Loading")->activeSelf());
  g.Escape();
  EXPECT_FALSE(g.gate->GateOpen());
  g.h.StepSeconds(3);
  EXPECT_EQ(g.h.scene().buildIndex(), 1);
}

// The dance reads the arrow keys and swipes itself, not through buttons: under the question
// neither reaches the dancer, and with the question closed both do again.
TEST(GrownUpGateTest, UnderTheQuestionTheDancerHearsNoArrowsAndNoSwipes) {
  GrownUps g;
  g.h.prefs().SetInt("danceTut", 1);
  g.Open(9);
  g.h.StepSeconds(1);
  g.Escape();
  ASSERT_TRUE(g.gate->GateOpen());
  const nlohmann::json before = GameState(g.h);
  const eng::Vec2 size = g.h.engine().screenSize;
  for (eng::Key key : {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down}) {
    g.h.Key(key);
    g.h.Step();
  }
  // A swipe up along the screen's left edge, beside the question's card.
  auto swipeUp = [&] {
    g.h.Down({size.x * 0.05f, size.y * 0.3f});
    g.h.Step();
    g.h.Move({size.x * 0.05f, size.y * 0.7f});
    g.h.Step();
    g.h.Up({size.x * 0.05f, size.y * 0.7f});
    g.h.Step();
  };
  swipeUp();
  EXPECT_EQ(nlohmann::json::diff(before, GameState(g.h)).dump(), "[]")
      << "the dancer did not move and nothing was scored or stored";

  if (g.gate->GateOpen()) g.Escape();
  ASSERT_FALSE(g.gate->GateOpen());
  auto* dance = g.h.scene().FindObjectOfType<evc::DancingManager>();
  ASSERT_NE(dance, nullptr);
  for (int i = 0; i < 600 && dance->currentMove == evc::DancingManager::kNoMove; ++i) g.h.Step();
  ASSERT_NE(dance->currentMove, evc::DancingManager::kNoMove) << "an arrow came";
  const int score = dance->score;
  // By the move's code; code 0, no move, is never asked.
  const eng::Key keyOf[] = {eng::Key::Escape, eng::Key::Right, eng::Key::Down, eng::Key::Left,
                            eng::Key::Up};
  g.h.Key(keyOf[dance->currentMove]);
  g.h.Step();
  EXPECT_GT(dance->score, score) << "with the question closed the keys dance again";
  // And so does the first swipe after it, the finger lifted under the question.
  for (int i = 0; i < 600 && dance->currentMove != evc::DancingManager::kUp; ++i) g.h.Step();
  ASSERT_EQ(dance->currentMove, evc::DancingManager::kUp);
  const int beforeSwipe = dance->score;
  swipeUp();
  EXPECT_GT(dance->score, beforeSwipe) << "the swipe up danced";
}

TEST(GrownUpGateTest, OverAGameTheCornerSwitchesTheMusicAndEndsTheGame) {
  GrownUps g;
  g.h.prefs().SetInt("danceTut", 1);  // no hint freezing the dance of its own
  g.Open(9);                          // dancing, the game with music
  g.IntoTheCorner();
  EXPECT_EQ(g.h.engine().time.timeScale, 0);
  auto* music = g.h.scene().FindObjectOfType<evc::MusicManager>();
  ASSERT_NE(music, nullptr);
  auto* source = music->GetComponent<eng::AudioSource>();
  ASSERT_TRUE(source->isPlaying());
  g.Tap(std::string(kCard) + "Music");
  EXPECT_EQ(g.h.prefs().GetInt("Music", -9), 0);
  EXPECT_FALSE(source->isPlaying());
  g.Tap(std::string(kCard) + "Music/Off");
  EXPECT_EQ(g.h.prefs().GetInt("Music", -9), 1);
  EXPECT_TRUE(source->isPlaying());
  g.Tap(std::string(kCard) + "Sfx");
  EXPECT_EQ(g.h.prefs().GetInt("Sound", -9), 0);

  g.Tap(std::string(kCard) + "Close");
  EXPECT_FALSE(g.gate->CornerOpen());
  EXPECT_EQ(g.h.engine().time.timeScale, 1) << "the dance goes on";
  g.IntoTheCorner();
  g.Tap(std::string(kCard) + "Quit");
  EXPECT_TRUE(g.h.engine().quitRequested());
}

TEST(GrownUpGateTest, EscOpensTheGateOverEveryGame) {
  for (int scene = 2; scene <= 14; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    GrownUps g;
    g.Open(scene);
    g.Escape();
    EXPECT_TRUE(g.gate->GateOpen());
    EXPECT_EQ(g.h.engine().time.timeScale, 0);
    g.Escape();
    EXPECT_FALSE(g.gate->GateOpen());
    EXPECT_FALSE(g.h.engine().quitRequested());
  }
}

}  // namespace
