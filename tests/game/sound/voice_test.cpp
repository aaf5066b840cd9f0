// The spoken hints: a hint's words said when it shows and stopped when it is passed, the
// bubble's speaker button saying them again without passing the hint or reaching the game,
// the "Voice" switch (and "Sound" while it is unset), the voice and the effects on sources of their
// own, the music turned down while the voice speaks, and a text without a clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "game/sound/sound_manager.h"
#include "game/sound/voice_player.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using evc::TutorialManager;
using evc::VoicePlayer;

// The game beneath the bubble: counts the presses it hears, and passes the hint on any
// press, as the games whose hints go at the first touch do.
class PressProbe : public eng::Component {
 public:
  // Read by the tests to tell whether a tap reached the game: a tap on the speaker must leave it
  // at 0.
  int presses = 0;
  // Bound by the fixture's "tm": "Tutorial". Left unbound it is null, and the probe then only
  // counts.
  eng::Ref<TutorialManager> tm;
  void Update() override {
    if (!engine().input.PointerPressed()) return;
    ++presses;
    if (tm) tm->PassTutorial();
  }
  // Makes "tm" settable from the fixture's JSON; presses is left out because only the tests read
  // it.
  static void Describe(eng::TypeInfo<PressProbe>& t) { t.Field("tm", &PressProbe::tm); }
};

// Texts with clips in assets/voice/ (the cleaning rooms' hints) and one without.
const std::string kSaid = "Süngeri al, lekeleri sil!";
// Belongs to no tutorial of the fixture, so it is heard only when a test hands it to Say directly.
const std::string kOther = "Süngerin tertemiz!";
// Must match the Message of tutorials[1] in kScene, because the log is searched for these exact
// words.
const std::string kUnsaid = "Bu cümlenin sesi yok.";

// The tests lean on its order and numbers: ShowTutorial(0) has a clip, ShowTutorial(1) has none,
// and 0.6 is the music's full volume. Hint starts inactive, so finding it active proves that the
// manager showed it. The speaker's onClick calls SayAgain on the same manager that shows the
// hints.
constexpr char kScene[] = R"({
  "name": "VoiceFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "SoundRoot", "components": [{"type": "SoundAndMusic"}], "children": [
      {"name": "SFX", "components": [{"type": "AudioSource"},
        {"type": "SoundManager", "sounds": ["sounds/common/pop.wav"]}]},
      {"name": "Music", "components": [{"type": "AudioSource", "loop": true, "music": true,
        "volume": 0.6}, {"type": "MusicManager", "sounds": ["music/menu.wav"]}]}]},
    {"name": "A", "position": [-2, 0]},
    {"name": "HintCanvas", "components": [{"type": "Canvas", "sortingOrder": 15}], "children": [
      {"name": "Hint", "active": false, "position": [0, 370], "components": [
        {"type": "RectTransform", "size": [1240, 260]}], "children": [
        {"name": "Text", "components": [{"type": "Text"}]},
        {"name": "Speaker", "position": [560, 70], "components": [
          {"type": "RectTransform", "size": [130, 130]},
          {"type": "Button", "takesPointer": true,
           "onClick": [{"target": "Tutorial", "method": "SayAgain"}]}]}]}]},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "isTesting": true,
      "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
      "tutorials": [
        {"Target": "A", "Message": "Süngeri al, lekeleri sil!", "LocalPath": "v0", "tutorialType": 3},
        {"Target": "A", "Message": "Bu cümlenin sesi yok.", "LocalPath": "v1", "tutorialType": 3}]}]},
    {"name": "Game", "components": [{"type": "PressProbe", "tm": "Tutorial"}]}
  ]
})";

// One loaded fixture with a harness of its own, so a test can open a second room and start afresh
// with its own settings and count of clips.
struct VoiceRoom {
  // An empty voice leaves the "Voice" key unwritten, which is a different case from writing 0:
  // unset follows "Sound", while 0 is silent whatever "Sound" says.
  explicit VoiceRoom(int sound = 1, std::optional<int> voice = std::nullopt) {
    // The registry is global and many rooms are built in one process, so the static runs the
    // registration once. It has to come before LoadFixture, since the fixture names PressProbe as
    // a component type.
    static bool registered = [] {
      eng::Registry::Global().Add<PressProbe>("PressProbe");
      return true;
    }();
    (void)registered;
    // The switches are written before the scene loads, so its components find them in place from
    // their first frame.
    h.prefs().SetInt("Sound", sound);
    if (voice) h.prefs().SetInt("Voice", *voice);
    // A fatal ASSERT cannot be used in a constructor, as it returns a value-less statement from
    // the function; EXPECT records the failure instead.
    EXPECT_TRUE(h.LoadFixture(kScene));
    tm = h.Find("Tutorial")->GetComponent<TutorialManager>();
    music = h.Path("SoundRoot/Music")->GetComponent<eng::AudioSource>();
    // One frame lets the scene start up, so that the music is already playing when a test first
    // looks at it.
    h.Step();
  }
  VoicePlayer& voice() { return VoicePlayer::Of(*tm); }
  // The cast to a reference throws std::bad_cast if the engine runs on anything but the headless
  // audio, whose list of played clips the tests need.
  eng::HeadlessAudio& audio() { return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()); }
  /// How many times a clip of assets/voice/ was started.
  int VoiceStarts() {
    int n = 0;
    // rfind with position 0 can match only at the start, so this is a prefix test: "voice/x.ogg"
    // adds 1 and "sounds/common/pop.wav" adds 0. Starts are counted, so the same clip said twice
    // gives 2.
    for (const std::string& p : audio().played()) n += p.rfind("voice/", 0) == 0;
    return n;
  }
  // Worked out at each call from where the button is now, so call it once the hint is showing.
  eng::Vec2 Speaker() { return h.ScreenOf(*h.Path("HintCanvas/Hint/Speaker")); }

  // Holds the scene that tm and music point into; neither pointer owns anything, and loading
  // another scene would leave them stale.
  evc_test::Harness h;
  TutorialManager* tm = nullptr;
  eng::AudioSource* music = nullptr;
};

TEST(VoiceTest, AHintIsSaidWhenItShowsAndFallsSilentWhenPassed) {
  VoiceRoom r;
  r.tm->ShowTutorial(0);
  r.h.Step();
  // Speaking gives the words and IsSpeaking tells whether they sound; both are checked here, and
  // both must clear once the hint is passed.
  EXPECT_EQ(r.voice().Speaking(), kSaid);
  EXPECT_TRUE(r.voice().IsSpeaking());
  EXPECT_EQ(r.VoiceStarts(), 1);

  r.tm->PassTutorial();
  r.h.Step();
  EXPECT_FALSE(r.voice().IsSpeaking());
  EXPECT_EQ(r.voice().Speaking(), "");
}

TEST(VoiceTest, ALongClipStopsWithItsHintAndAShortOneEndsByItself) {
  VoiceRoom r;
  r.tm->ShowTutorial(0);
  r.h.StepSeconds(2);
  ASSERT_TRUE(r.voice().IsSpeaking());  // the clip is about three seconds long
  r.tm->PassTutorial();
  // No frame is run after PassTutorial, so the clip has to stop within that call and not at the
  // next update.
  EXPECT_FALSE(r.voice().IsSpeaking());

  VoiceRoom again;
  again.tm->ShowTutorial(0);
  // Six seconds is about twice the clip's length, so the silence comes from the clip's own end and
  // not from a passed hint.
  again.h.StepSeconds(6);
  EXPECT_FALSE(again.voice().IsSpeaking());
  EXPECT_TRUE(again.tm->IsTutorialActive());  // the hint itself stays until passed
}

TEST(VoiceTest, SoundSwitchedOffKeepsTheVoiceSilentAndTheHintShows) {
  // "Voice" stays unset here, so "Sound" at 0 decides for the voice too.
  VoiceRoom r(/*sound=*/0);
  r.tm->ShowTutorial(0);
  r.h.Step();
  EXPECT_TRUE(r.h.Path("HintCanvas/Hint")->activeSelf());
  EXPECT_FALSE(r.voice().IsSpeaking());
  // Zero starts rules out a clip that was begun and then cut off, which IsSpeaking alone would not
  // show.
  EXPECT_EQ(r.VoiceStarts(), 0);
}

TEST(VoiceTest, TheVoiceSwitchRulesTheVoiceAndTheEffectsSwitchOnlyWhileItIsUnset) {
  struct Case {
    int sound;
    std::optional<int> voice;
    bool said;
  };
  // When "Voice" is set it decides alone, and only 1 lets it speak; when unset, "Sound" decides.
  // So {0, 1} speaks although the effects are off, and {1, 2} is silent although they are on.
  const Case cases[] = {
      {1, 0, false},             // the voice off, the effects on: shown, not said
      {0, 1, true},              // the effects off, the voice on: said
      {1, 1, true},              //
      {0, std::nullopt, false},  // never set: the voice follows the effects, as it did
      {1, std::nullopt, true},   //
      {1, 2, false},             // anything but 1 keeps it silent
  };
  for (const Case& c : cases) {
    const std::string shown = "Sound " + std::to_string(c.sound) + ", Voice " +
                              (c.voice ? std::to_string(*c.voice) : "unset");
    // A new room for each case, since the switches must be set before loading and the starts must
    // be counted from zero.
    VoiceRoom r(c.sound, c.voice);
    r.tm->ShowTutorial(0);
    r.h.Step();
    EXPECT_TRUE(r.h.Path("HintCanvas/Hint")->activeSelf()) << shown;
    EXPECT_EQ(r.voice().IsSpeaking(), c.said) << shown;
    EXPECT_EQ(r.VoiceStarts(), c.said ? 1 : 0) << shown;
  }
}

TEST(VoiceTest, TheSpeakerSaysItAgainWithoutPassingTheHintOrReachingTheGame) {
  VoiceRoom r;
  r.tm->ShowTutorial(0);
  // One second into a clip of about three, the first saying is still going, so the tap below has
  // to start it over and not merely find silence.
  r.h.StepSeconds(1);
  auto* probe = r.h.Find("Game")->GetComponent<PressProbe>();

  r.h.Tap(r.Speaker());
  // One start from showing the hint and one from the button. IsSpeaking was already true before
  // the tap, so this count is what proves the repeat.
  EXPECT_EQ(r.VoiceStarts(), 2);
  EXPECT_TRUE(r.voice().IsSpeaking());
  EXPECT_TRUE(r.tm->IsTutorialActive());
  EXPECT_EQ(probe->presses, 0);

  // A press anywhere else is the game's: here it passes the hint, and the words stop.
  r.h.Tap({200, 200});
  // The speaker's takesPointer kept the first tap from the probe; this one lands off the button,
  // so the probe hears it and passes the hint itself.
  EXPECT_EQ(probe->presses, 1);
  EXPECT_FALSE(r.tm->IsTutorialActive());
  EXPECT_FALSE(r.voice().IsSpeaking());
}

TEST(VoiceTest, ASoundEffectAndTheVoiceDoNotCutEachOtherOff) {
  VoiceRoom r;
  r.tm->ShowTutorial(0);
  r.h.Step();
  auto* sfx = r.h.Path("SoundRoot/SFX")->GetComponent<evc::SoundManager>();
  sfx->PlaySound(0);
  r.h.Step();
  // Both can be playing at once only if they use separate sources; on a shared one, the later
  // sound would replace the earlier.
  EXPECT_TRUE(r.voice().IsSpeaking());
  EXPECT_TRUE(r.h.Path("SoundRoot/SFX")->GetComponent<eng::AudioSource>()->isPlaying());
  r.tm->SayAgain();
  // Checked with no frame in between, so the short effect cannot have ended by itself: if it is
  // silent, SayAgain cut it.
  EXPECT_TRUE(r.h.Path("SoundRoot/SFX")->GetComponent<eng::AudioSource>()->isPlaying());
}

TEST(VoiceTest, TheMusicIsTurnedDownWhileTheVoiceSpeaksAndBackUpAfter) {
  VoiceRoom r;
  ASSERT_TRUE(r.music->isPlaying());
  EXPECT_FLOAT_EQ(r.music->volume, 0.6f);

  r.tm->ShowTutorial(0);
  r.h.Step();
  // The test fixes no exact level, only that it lies between silence and 0.6, and keeps it to
  // compare with the level after a repeat.
  const float ducked = r.music->volume;
  EXPECT_LT(ducked, 0.6f);
  EXPECT_GT(ducked, 0.0f);
  // Said again: turned down once, not twice.
  r.tm->SayAgain();
  r.h.Step();
  // Turning down from the current level would add up: with a factor of one half, 0.6 would become
  // 0.3 and then 0.15.
  EXPECT_FLOAT_EQ(r.music->volume, ducked);

  r.h.StepSeconds(6);  // the clip ends by itself
  EXPECT_FLOAT_EQ(r.music->volume, 0.6f);

  r.tm->PassTutorial();
  r.tm->ShowTutorial(0);  // passed for good: nothing more is said
  // Say is called directly, because the passed hint no longer speaks and the next check needs a
  // voice that is cut off by Stop.
  r.voice().Say(kOther);
  r.h.Step();
  EXPECT_LT(r.music->volume, 0.6f);
  r.voice().Stop();
  // The volume must be back as soon as Stop returns, as no frame is run before the check.
  EXPECT_FLOAT_EQ(r.music->volume, 0.6f);
}

TEST(VoiceTest, ATextWithNoClipIsLoggedOnceAndTheHintShowsSilently) {
  VoiceRoom r;
  r.tm->ShowTutorial(1);
  r.h.Step();
  EXPECT_TRUE(r.h.Path("HintCanvas/Hint")->activeSelf());
  EXPECT_FALSE(r.voice().IsSpeaking());
  // With the showing above, that makes three attempts at the same text, yet only one line may be
  // logged.
  r.tm->SayAgain();
  r.tm->SayAgain();
  int lines = 0;
  for (const std::string& l : r.h.log().Lines()) lines += l.find(kUnsaid) != std::string::npos;
  EXPECT_EQ(lines, 1);
  // A missing clip may be noted but not as an error: no line may begin with "error: ".
  for (const std::string& l : r.h.log().Lines())
    EXPECT_EQ(l.rfind("error: ", 0), std::string::npos) << l;
}

TEST(VoiceTest, TheMenuAsksItsQuestionsAndTheCongratulationSaysItsWord) {
  // Runs on the game's own scenes instead of the fixture, so it checks that their buttons and
  // panels are really wired to the voice.
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadScene(1));
  h.StepSeconds(3);  // the buttons have slid in
  // A component of the scene is enough to find the player. The reference is used only while scene
  // 1 is loaded; after the next LoadScene the player is looked up again.
  VoicePlayer& voice = VoicePlayer::Of(*h.Find("MenuManager")->components().front());
  // The order matters: each tap opens the panel that holds the next button.
  const std::pair<const char*, const char*> taps[] = {
      {"MenuCanvas/0/AnaMenu/Play", "Kiminle oynamak istersin?"},
      {"MenuCanvas/1/KarakterSecme/Pira", "Kime yardım edelim?"},
      {"MenuCanvas/2/Bolum/OyunKutusu", "Haydi oynayalım!"},
  };
  for (auto [button, words] : taps) {
    h.Tap(h.ScreenOf(*h.Path(button)));
    EXPECT_EQ(voice.Speaking(), words) << button;
    EXPECT_TRUE(voice.IsSpeaking()) << button;
  }

  ASSERT_TRUE(h.LoadScene(11));
  h.StepSeconds(1);  // past the room's first hint
  // The panel is switched on by hand, since its words depend on its being shown and not on the
  // room being played through.
  h.Path("TebriklerCanvas/Tebrikler")->SetActive(true);
  h.Step();
  EXPECT_EQ(VoicePlayer::Of(*h.Find("Manager")->components().front()).Speaking(), "Tebrikler!");
}

// What the scenes say, read from their files as tools/make_voice.py reads them.
struct SpokenContent {
  // A set, so words used in several scenes count once.
  std::set<std::string> texts;
  /// Scene files whose hint bubble has no speaker button.
  std::vector<std::string> mute;
};

// Walks the whole JSON tree and adds what it finds to texts and speaker, which the caller must
// start empty and false. It knows nothing of the scene layout, so components inside children,
// repeats and templates are found alike.
void Collect(const nlohmann::json& node, std::set<std::string>& texts, bool& speaker) {
  if (node.is_object()) {
    const std::string type = node.value("type", "");
    if (type == "TutorialManager" && node.contains("tutorials")) {
      for (const auto& step : node["tutorials"])
        if (step.is_object() && !step.value("Message", "").empty()) texts.insert(step["Message"]);
    } else if (type == "SayOnShow" && !node.value("text", "").empty()) {
      texts.insert(node["text"].get<std::string>());
    } else if (type == "Nudge" && node.contains("words")) {
      // Entries that are not strings, or are empty, have nothing to say and are passed over.
      for (const auto& words : node["words"])
        if (words.is_string() && !words.get<std::string>().empty()) texts.insert(words);
    } else if (type == "Button" && node.value("takesPointer", false) && node.contains("onClick")) {
      // Only ever turns the flag on, so one fitting button anywhere in the scene is enough.
      for (const auto& b : node["onClick"]) speaker |= b.value("method", "") == "SayAgain";
    }
    // Runs for matched nodes too, so components nested below one are not missed.
    for (const auto& [key, value] : node.items()) Collect(value, texts, speaker);
  } else if (node.is_array()) {
    for (const auto& value : node) Collect(value, texts, speaker);
  }
}

SpokenContent ReadScenes() {
  SpokenContent content;
  for (const auto& entry :
       std::filesystem::directory_iterator(evc_test::SourcePath("assets/scenes"))) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name == "build.json") continue;
    // Exceptions are off and comments are allowed, so a broken file comes back as a discarded
    // value. That fails the check below by name, and Collect finds nothing in it, so the other
    // scenes are still read.
    nlohmann::json scene =
        nlohmann::json::parse(evc_test::ReadFile(entry.path().string()), nullptr, false, true);
    EXPECT_FALSE(scene.is_discarded()) << name;
    std::set<std::string> texts;
    // Kept per file: a speaker in one scene must not excuse another scene that lacks one.
    bool speaker = false;
    Collect(scene, texts, speaker);
    // Searches the scene's whole text for the quoted type name, so a manager that sits in a
    // template counts as well.
    if (scene.dump().find("\"TutorialManager\"") != std::string::npos && !speaker)
      content.mute.push_back(name);
    content.texts.insert(texts.begin(), texts.end());
  }
  return content;
}

TEST(VoiceTest, EveryTextTheScenesSayHasItsClipAndEveryClipItsText) {
  const SpokenContent content = ReadScenes();
  // A broken index gives a discarded value, which is no object, so the ASSERT below ends the test
  // before the clips are read.
  nlohmann::json index = nlohmann::json::parse(
      evc_test::ReadFile(evc_test::SourcePath("assets/voice/index.json")), nullptr, false);
  ASSERT_TRUE(index.is_object() && index["clips"].is_object());
  std::map<std::string, std::string> clips =
      index["clips"].get<std::map<std::string, std::string>>();

  // Failures are collected and the loop goes on, so one run names all the texts that lack a clip.
  for (const std::string& text : content.texts) {
    auto it = clips.find(text);
    if (it == clips.end()) {
      ADD_FAILURE() << "no clip says '" << text << "': run python3 tools/make_voice.py";
      continue;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(evc_test::SourcePath("assets/" + it->second)))
        << it->second;
  }
  // Bare file names, without the folder, to compare with what the directory listing below gives.
  std::set<std::string> listed;
  for (const auto& [text, clip] : clips) {
    // The other direction: a clip whose words were changed or removed in the scenes is reported as
    // left over.
    EXPECT_TRUE(content.texts.count(text))
        << "no scene says '" << text << "' (" << clip << "): run python3 tools/make_voice.py";
    listed.insert(std::filesystem::path(clip).filename().string());
  }
  for (const auto& entry :
       std::filesystem::directory_iterator(evc_test::SourcePath("assets/voice"))) {
    // The folder also holds index.json, which is no clip.
    if (entry.path().extension() != ".ogg") continue;
    EXPECT_TRUE(listed.count(entry.path().filename().string()))
        << entry.path().filename() << " is in no index entry";
  }
  for (const std::string& scene : content.mute)
    ADD_FAILURE() << scene << ": its hint bubble has no speaker button (a Button with "
                  << "takesPointer bound to SayAgain)";
}

}  // namespace
