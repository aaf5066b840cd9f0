// The main menu scene as the child meets it: the panel and girl brought back from the
// preferences, the entrance, the switches and their overlays, and the way into a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/audio.h"
#include "game/shell/game_button_gate.h"
#include "game/shell/main_menu_canvas_manager.h"
#include "game/sound/sound_manager.h"
#include "tests/harness.h"

namespace {

using evc::MainMenuCanvasManager;

// The order matters: an entry's index is also the number of its parent under MenuCanvas, so
// Panel(3) looks up "MenuCanvas/3/Anne". The panel numbers in the tests below are these indices.
const char* const kPanels[] = {"AnaMenu", "KarakterSecme", "Bolum", "Anne", "Baba", "OyunKutusu"};

// The menu scene loaded in a harness of its own, with what a test looks at.
class Menu {
 public:
  /// Loads the menu with these preference values already stored (nullopt: absent).
  void Open(std::optional<int> lastGame = std::nullopt,
            std::optional<int> karakter = std::nullopt) {
    // Both keys go in before the scene loads, because the menu restores its panel and girl during
    // the load, without a step. An absent key is left unset rather than written as -1, so the two
    // cases can be tested apart.
    if (lastGame) h.prefs().SetInt("lastgame", *lastGame);
    if (karakter) h.prefs().SetInt("karakter", *karakter);
    ASSERT_TRUE(h.LoadScene(1));
    menu = h.Find("MenuManager")->GetComponent<MainMenuCanvasManager>();
    ASSERT_NE(menu, nullptr);
  }
  eng::GameObject* Panel(int i) {
    return h.Path("MenuCanvas/" + std::to_string(i) + "/" + kPanels[i]);
  }
  /// The index of the one panel shown (-1 when none or several are).
  int ShownPanel() {
    int shown = -1;
    // The bound is the length of kPanels, and a panel added there has to be counted here too.
    for (int i = 0; i < 6; ++i) {
      if (!Panel(i)->activeSelf()) continue;
      // A second active panel gives -1, so a test that expects a panel number also proves that the
      // other five are hidden.
      if (shown != -1) return -1;
      shown = i;
    }
    return shown;
  }
  void Tap(const std::string& path) {
    eng::GameObject* o = h.Path(path);
    // This leaves only Tap when the path is missing: the failure is recorded and the calling test
    // runs on.
    ASSERT_NE(o, nullptr) << path;
    h.Tap(h.ScreenOf(*o));
  }
  eng::GameObject* Overlay(const char* sw) {
    return h.Path(std::string("MenuCanvas/0/AnaMenu/") + sw + "/Off");
  }
  eng::AudioSource* MusicSource() {
    return h.Path("SoundRoot/Music")->GetComponent<eng::AudioSource>();
  }
  // Counts the starts of the menu track since the harness was made, whether or not it still plays.
  // The cast throws if the engine runs on another audio backend than the headless one.
  long MusicStarts() {
    auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
    return std::count(played.begin(), played.end(), "music/menu.wav");
  }
  bool PiraMarked() { return h.Path("MenuCanvas/1/KarakterSecme/Pira/Secildi")->activeSelf(); }
  bool SeliMarked() { return h.Path("MenuCanvas/1/KarakterSecme/Seli/Secildi")->activeSelf(); }
  // The extra tenth of a second carries the clock clearly past the end of the entrance, so the
  // next tap does not land on its last frame.
  void WaitForEntrance() { h.StepSeconds(MainMenuCanvasManager::kEntranceSeconds + 0.1f); }

  evc_test::Harness h;
  MainMenuCanvasManager* menu = nullptr;
};

// Games 1 to 3 lead to panel 3, 4 to 6 to panel 4 and 7 to 9 to panel 5. The values just outside,
// 0 and 10, and negative ones stay on the main panel, as an absent key does.
TEST(MenuTest, LastGameReopensItsCategoryPanel) {
  struct Case {
    std::optional<int> lastGame;
    int panel;
  };
  const Case cases[] = {{std::nullopt, 0},
                        {-1, 0},
                        {0, 0},
                        {1, 3},
                        {2, 3},
                        {3, 3},
                        {4, 4},
                        {5, 4},
                        {6, 4},
                        {7, 5},
                        {8, 5},
                        {9, 5},
                        {10, 0},
                        {-7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastGame ? std::to_string(*c.lastGame) : "absent");
    Menu m;
    m.Open(c.lastGame);
    EXPECT_EQ(m.ShownPanel(), c.panel);
    // Leaving the main panel is noted with its name.
    EXPECT_EQ(m.h.log().Contains("AnaMenu"), c.panel != 0);
  }
}

// On loading, 0 marks Pira, while 1 and the unknown 5 both mark Seli; -1 and an absent key mark
// nobody. KarakterSecme, tested further down, treats 5 differently.
TEST(MenuTest, KarakterBringsBackTheGirl) {
  struct Case {
    std::optional<int> karakter;
    bool pira, seli;
  };
  const Case cases[] = {{std::nullopt, false, false},
                        {-1, false, false},
                        {0, true, false},
                        {1, false, true},
                        {5, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.karakter ? std::to_string(*c.karakter) : "absent");
    Menu m;
    m.Open(std::nullopt, c.karakter);
    EXPECT_EQ(m.PiraMarked(), c.pira);
    EXPECT_EQ(m.SeliMarked(), c.seli);
  }
}

TEST(MenuTest, LastGameFiveShowsTheFatherPanelBeforeTheGirlIsRestored) {
  Menu m;
  m.Open(5, 1);
  // Game 5 falls in the group of 4 to 6, hence panel 4. The girl's mark sits on panel 1, which is
  // hidden here, and is restored all the same.
  EXPECT_EQ(m.ShownPanel(), 4);
  EXPECT_TRUE(m.SeliMarked());
  const auto& lines = m.h.log().Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "AnaMenu"), lines.end());
}

TEST(MenuTest, KarakterSecmeSelectsOnlyKnownGirls) {
  Menu m;
  m.Open();
  m.menu->KarakterSecme();  // absent: Pira
  EXPECT_TRUE(m.PiraMarked());
  EXPECT_EQ(m.h.prefs().GetInt("karakter", -9), 0);
  // An unknown number changes nothing: Pira keeps the mark from the call before, and the 5 stays
  // stored instead of being replaced by a known girl.
  m.h.prefs().SetInt("karakter", 5);
  m.menu->KarakterSecme();
  EXPECT_TRUE(m.PiraMarked());
  EXPECT_FALSE(m.SeliMarked());
  EXPECT_EQ(m.h.prefs().GetInt("karakter", -9), 5);
}

TEST(MenuTest, FirstLaunchStartsOnTheMainPanelWithMusic) {
  Menu m;
  m.h.engine().time.timeScale = 0;  // as a frozen game would leave it
  m.Open();
  EXPECT_FLOAT_EQ(m.h.engine().time.timeScale, 1);
  EXPECT_EQ(m.ShownPanel(), 0);
  EXPECT_FALSE(m.PiraMarked());
  EXPECT_FALSE(m.SeliMarked());
  EXPECT_FALSE(m.Overlay("SfxButton")->activeSelf());
  EXPECT_FALSE(m.Overlay("MusicButton")->activeSelf());
  EXPECT_TRUE(m.MusicSource()->isPlaying());
  // Open runs no frame after the load, so the line is still missing here; it comes with the first
  // step.
  EXPECT_FALSE(m.h.log().Contains("1"));
  m.h.Step();
  EXPECT_TRUE(m.h.log().Contains("1"));
}

TEST(MenuTest, MainButtonsWaitForTheEntrance) {
  Menu m;
  m.Open();
  // The entrance must still be running at this point, so the test relies on kEntranceSeconds being
  // longer than one second.
  m.h.StepSeconds(1);
  m.Tap("MenuCanvas/0/AnaMenu/Play");
  m.Tap("MenuCanvas/0/AnaMenu/MusicButton");
  EXPECT_EQ(m.ShownPanel(), 0);
  EXPECT_FALSE(m.Overlay("MusicButton")->activeSelf());
  // Asking for the key itself shows that the early tap stored nothing, which a look at the overlay
  // alone would not prove.
  EXPECT_FALSE(m.h.prefs().HasKey("Music"));

  m.WaitForEntrance();
  EXPECT_EQ(m.h.Path("MenuCanvas/0/AnaMenu/Play")->position(),
            m.h.Path("MenuCanvas/0/AnaMenu/PlayStart")->position());
  m.Tap("MenuCanvas/0/AnaMenu/Play");
  EXPECT_EQ(m.ShownPanel(), 1);
}

TEST(MenuTest, APressDuringTheEntranceBouncesWhatWasPressed) {
  Menu m;
  m.Open();
  m.h.StepSeconds(1);
  eng::GameObject* play = m.h.Path("MenuCanvas/0/AnaMenu/Play");
  eng::GameObject* music = m.h.Path("MenuCanvas/0/AnaMenu/MusicButton");
  const eng::Vec3 before = play->localScale();
  m.h.Down(m.h.ScreenOf(*play));
  m.h.Step();
  // The finger stays down and the bounce is caught halfway, when the button should be clearly
  // larger than its starting size.
  m.h.StepSeconds(MainMenuCanvasManager::kBounceSeconds / 2);
  EXPECT_GT(play->localScale().x, before.x * 1.05f) << "the play button bounces";
  EXPECT_EQ(music->localScale().x, 1) << "what was not pressed stays still";
  m.h.Up(m.h.ScreenOf(*play));
  m.h.StepSeconds(MainMenuCanvasManager::kBounceSeconds);
  EXPECT_EQ(play->localScale().x, before.x) << "and comes back to its size";
  EXPECT_EQ(m.ShownPanel(), 0) << "a bounce is all it does while the entrance runs";

  // Once in, a press is a press: no bounce.
  m.WaitForEntrance();
  m.h.Down(m.h.ScreenOf(*music));
  m.h.Step(3);
  EXPECT_EQ(music->localScale().x, 1);
}

TEST(MenuTest, MusicSwitchAndItsOverlay) {
  Menu m;
  m.Open();
  m.WaitForEntrance();
  m.Tap("MenuCanvas/0/AnaMenu/MusicButton");
  EXPECT_EQ(m.h.prefs().GetInt("Music", -9), 0);
  EXPECT_TRUE(m.Overlay("MusicButton")->activeSelf());
  EXPECT_FALSE(m.MusicSource()->isPlaying());

  // Counted after the music went off, so the one extra start below can only come from the tap on
  // the overlay.
  const long starts = m.MusicStarts();
  m.Tap("MenuCanvas/0/AnaMenu/MusicButton/Off");  // the overlay switches it back on
  EXPECT_EQ(m.h.prefs().GetInt("Music", -9), 1);
  EXPECT_FALSE(m.Overlay("MusicButton")->activeSelf());
  EXPECT_TRUE(m.MusicSource()->isPlaying());
  EXPECT_EQ(m.MusicStarts(), starts + 1);
}

TEST(MenuTest, SoundSwitchAndItsOverlay) {
  Menu m;
  m.Open();
  m.WaitForEntrance();
  m.Tap("MenuCanvas/0/AnaMenu/SfxButton");
  EXPECT_EQ(m.h.prefs().GetInt("Sound", -9), 0);
  EXPECT_TRUE(m.Overlay("SfxButton")->activeSelf());
  m.Tap("MenuCanvas/0/AnaMenu/SfxButton/Off");
  EXPECT_EQ(m.h.prefs().GetInt("Sound", -9), 1);
  EXPECT_FALSE(m.Overlay("SfxButton")->activeSelf());
  EXPECT_TRUE(m.MusicSource()->isPlaying());  // the sound switch leaves music alone
}

TEST(MenuTest, MusicOffAtCreationStaysQuietUntilSwitchedOn) {
  Menu m;
  m.h.prefs().SetInt("Music", 0);
  m.h.prefs().SetInt("Sound", 0);
  m.Open();
  EXPECT_TRUE(m.Overlay("MusicButton")->activeSelf());
  EXPECT_TRUE(m.Overlay("SfxButton")->activeSelf());
  // No start at all, which is stricter than not playing: music begun and stopped again during the
  // load would fail here.
  EXPECT_EQ(m.MusicStarts(), 0);
  m.menu->OnOffMusic(1);
  EXPECT_EQ(m.MusicStarts(), 1);
  EXPECT_TRUE(m.MusicSource()->isPlaying());
}

TEST(MenuTest, AnUnknownSwitchValueIsStoredAndSilencesEffects) {
  Menu m;
  m.Open();
  m.menu->OnOffSFX(2);
  EXPECT_EQ(m.h.prefs().GetInt("Sound", -9), 2);
  // The overlay shows only for 0, so with 2 it stays hidden although the effects are silent.
  EXPECT_FALSE(m.Overlay("SfxButton")->activeSelf());
  auto* sfx = evc::PlayerIn<evc::SoundManager>(m.h.Find("SoundRoot"));
  ASSERT_NE(sfx, nullptr);
  // With a real clip at index 0, the silence below comes from the stored value and not from an
  // empty list.
  sfx->sounds = {m.h.engine().resources.LoadClip("sounds/common/pop.wav")};
  sfx->PlaySound(0);
  EXPECT_FALSE(sfx->Source()->isPlaying());
  // Music takes an unknown value the other way: 7 is stored too, but the track plays on.
  m.menu->OnOffMusic(7);
  EXPECT_EQ(m.h.prefs().GetInt("Music", -9), 7);
  EXPECT_FALSE(m.Overlay("MusicButton")->activeSelf());
  EXPECT_TRUE(m.MusicSource()->isPlaying());
}

TEST(MenuTest, PlayGirlAndCategoryLeadToTheCategoryPanel) {
  Menu m;
  m.Open();
  m.WaitForEntrance();
  m.Tap("MenuCanvas/0/AnaMenu/Play");
  m.Tap("MenuCanvas/1/KarakterSecme/Seli");
  EXPECT_EQ(m.h.prefs().GetInt("karakter", -9), 1);
  EXPECT_TRUE(m.SeliMarked());
  EXPECT_EQ(m.ShownPanel(), 2);
  m.Tap("MenuCanvas/2/Bolum/Baba");
  EXPECT_EQ(m.ShownPanel(), 4);
  m.Tap("MenuCanvas/4/Baba/Back");
  EXPECT_EQ(m.ShownPanel(), 2);
  m.Tap("MenuCanvas/2/Bolum/OyunKutusu");
  EXPECT_EQ(m.ShownPanel(), 5);
}

TEST(MenuTest, GamesNotInTheBuildAreGreyedAndCannotBePressed) {
  Menu m;
  // A build of the menu and, pretending, cooking: pet care is not in it, whatever the
  // game's own table holds by now.
  m.h.engine().scenes.Register(1, "scenes/menu.json");
  // The splash file only stands in: the button's state depends on index 3 being registered, and
  // the test ends before that scene would load.
  m.h.engine().scenes.Register(3, "scenes/splash.json");
  ASSERT_TRUE(m.h.engine().scenes.LoadSceneNow(1));
  m.menu = m.h.Find("MenuManager")->GetComponent<MainMenuCanvasManager>();
  m.menu->SetAnneCanvas(true);
  auto* cooking = m.h.Path("MenuCanvas/3/Anne/Yemek");
  auto* pets = m.h.Path("MenuCanvas/3/Anne/KediBakimi");
  EXPECT_TRUE(cooking->GetComponent<eng::Button>()->interactable);
  EXPECT_FALSE(m.h.Path("MenuCanvas/3/Anne/Yemek/Sleep")->activeSelf());
  EXPECT_FALSE(pets->GetComponent<eng::Button>()->interactable);
  EXPECT_TRUE(m.h.Path("MenuCanvas/3/Anne/KediBakimi/Sleep")->activeSelf());
  EXPECT_EQ(pets->GetComponent<eng::Image>()->color,
            pets->GetComponent<evc::GameButtonGate>()->greyTint);

  auto* loading = m.h.Path("LoadingCanvas/Loading");
  // The greyed game is tapped first, while the loading screen is still hidden; after the tap on
  // cooking it is up and could no longer show that this tap did nothing.
  m.Tap("MenuCanvas/3/Anne/KediBakimi");
  EXPECT_FALSE(loading->activeSelf());
  m.Tap("MenuCanvas/3/Anne/Yemek");
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(m.menu->loadingCanvas->sceneIndex, 3);
  for (const std::string& line : m.h.log().Lines()) EXPECT_NE(line.rfind("error", 0), 0u) << line;
}

TEST(MenuTest, CleaningOpensTheRoomReachedLastTime) {
  Menu m;
  m.Open();
  m.menu->OpenCleaningGame();
  // With no progress stored the first room, scene 11, is chosen. No frame runs between the two
  // calls, so the second simply replaces the scene to load.
  EXPECT_EQ(m.menu->loadingCanvas->sceneIndex, 11);
  m.h.prefs().SetInt("cleaning_progress", 13);
  m.menu->OpenCleaningGame();
  EXPECT_EQ(m.menu->loadingCanvas->sceneIndex, 13);
}

TEST(MenuTest, AStoredProgressThatIsNoRoomLeavesTheCleaningButtonLive) {
  // Scene 3 is a game of its own but no cleaning room, so a valid scene number is not enough; 10
  // lies just below the first room.
  for (int stored : {0, 3, 10, 15}) {
    SCOPED_TRACE(stored);
    Menu m;
    m.h.prefs().SetInt("cleaning_progress", stored);
    // Last game 1 opens panel 3 at once, which puts the cleaning button on screen without waiting
    // for the entrance.
    m.Open(1);
    auto* button = m.h.Path("MenuCanvas/3/Anne/Temizlik")->GetComponent<eng::Button>();
    EXPECT_TRUE(button->interactable);
    m.Tap("MenuCanvas/3/Anne/Temizlik");
    EXPECT_EQ(m.menu->loadingCanvas->sceneIndex, 11);
  }
}

TEST(MenuTest, PauseForgetsCategoryAndGirl) {
  Menu m;
  m.Open(4, 0);
  m.h.engine().SetPaused(true);
  // The default of 9 tells a stored -1 from a missing key. With -1 in both, the next load shows
  // the main panel and marks no girl.
  EXPECT_EQ(m.h.prefs().GetInt("lastgame", 9), -1);
  EXPECT_EQ(m.h.prefs().GetInt("karakter", 9), -1);
  EXPECT_TRUE(m.h.log().Contains("lastgame -1"));
  EXPECT_TRUE(m.h.log().Contains("karakter -1"));
}

}  // namespace
