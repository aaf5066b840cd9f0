// Every preference key the game keeps, the value each reader falls back on, and the
// build indices of the scenes. All stored values are 32-bit integers.
#pragma once

namespace evc {

namespace keys {

/// Which category panel the menu reopens: 1-3 mother, 4-6 father, 7-9 toy box.
inline constexpr char kLastGame[] = "lastgame";
/// The chosen girl: 0 Pira, 1 Seli, -1 none chosen yet.
inline constexpr char kKarakter[] = "karakter";
/// Sound effects on (1) or off (0); anything but 1 keeps them silent.
inline constexpr char kSound[] = "Sound";
/// Music on (1) or off (0); anything but 1 keeps it silent.
inline constexpr char kMusic[] = "Music";
/// Spoken hints and words on (1) or off (0); anything but 1 keeps the voice silent. While
/// it is absent the voice follows "Sound", as it did before it had a switch of its own.
inline constexpr char kVoice[] = "Voice";
/// Build index of the cleaning room to open next; absent means the first room.
inline constexpr char kCleaningProgress[] = "cleaning_progress";
/// Non-zero once the dancing game's own hint has been passed.
inline constexpr char kDanceTut[] = "danceTut";

// Values written.
inline constexpr int kNone = -1;  ///< "lastgame" and "karakter" after the pause reset
inline constexpr int kPira = 0;
inline constexpr int kSeli = 1;
inline constexpr int kOff = 0;
inline constexpr int kOn = 1;

// What each reader falls back on when the key is absent.
inline constexpr int kLastGameMenuDefault = -1;
inline constexpr int kLastGameLogDefault = 0;  ///< the pause reset's log line
inline constexpr int kKarakterMenuDefault = -1;
inline constexpr int kKarakterChoiceDefault = 0;  ///< the menu's KarakterSecme
inline constexpr int kKarakterLogDefault = 0;     ///< the pause reset's log line
inline constexpr int kSoundDefault = 1;
inline constexpr int kMusicDefault = 1;
inline constexpr int kDanceTutDefault = 0;
/// A tutorial step's own key (its LocalPath): 1 until passed, then 0.
inline constexpr int kTutorialStepDefault = 1;
inline constexpr int kTutorialStepPassed = 0;

}  // namespace keys

namespace scenes {

inline constexpr int kSplash = 0;
inline constexpr int kMainMenu = 1;
inline constexpr int kPetCare = 2;
inline constexpr int kCooking = 3;
inline constexpr int kGardening = 4;
inline constexpr int kDogHouse = 5;
inline constexpr int kToolOrganizing = 6;
inline constexpr int kBalloonPop = 7;
inline constexpr int kBalloonShooter = 8;
inline constexpr int kDancing = 9;
inline constexpr int kSkippingRope = 10;
// The cleaning rooms, played in this order.
inline constexpr int kCleaningKitchen = 11;     ///< "CleaningSceneKitchen"
inline constexpr int kCleaningLivingRoom = 12;  ///< "CleaningSceneLivingRoom"
inline constexpr int kCleaningBedRoom = 13;     ///< "CleaningSceneBedRoom"
inline constexpr int kCleaningBathroom = 14;    ///< "CleaningScene"
inline constexpr int kFirstCleaningRoom = kCleaningKitchen;
inline constexpr int kLastCleaningRoom = kCleaningBathroom;

}  // namespace scenes

}  // namespace evc
