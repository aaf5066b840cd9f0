// Resources by path relative to assets/: sprites, sound clips, animation controllers,
// text files. Loaded once and cached. A path that would leave assets/ is refused and
// logged, and so is one whose symbolic links lead out of the real assets folder; a missing file is
// logged once and gives a placeholder (sprites) or silence. A path may leave out its extension
// ("Kaplar/1"): .svg, .png, .json, .wav and .ogg are tried in that order.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

class Log;
struct AnimatorController;

struct Sprite {
  std::string path;  ///< as asked, relative to assets/
  std::string file;  ///< the file on disk; empty when missing
  Vec2 pixelSize{100, 100};
  bool missing = false;
  /// Front ends keep their texture here.
  mutable std::shared_ptr<void> texture;
};

struct AudioClip {
  std::string path;
  std::string file;  ///< empty when missing (the clip is silent)
  float length = 0;  ///< seconds (read from WAV and Ogg Vorbis headers; 1 s when unknown)
  bool missing = false;
  mutable std::shared_ptr<void> native;
};

/// Side of the largest picture a sprite may be, in pixels.
constexpr int kMaxPictureSide = 16384;

/// The natural size in pixels that a picture file starting with `head` names (a PNG's
/// header, an SVG root's width and height or viewBox): nothing when it names none (the
/// default size stands), or nothing with `problem` saying why the size it names is refused
/// (not a finite positive number, or beyond kMaxPictureSide a side).
std::optional<Vec2> PictureSize(const std::string& head, std::string& problem);

class Resources {
 public:
  Resources(std::string assetsRoot, Log& log);
  ~Resources();

  const std::string& root() const { return root_; }
  /// The file for an assets path, or nothing (refused or missing, logged).
  std::optional<std::string> Resolve(const std::string& path);
  /// True when the path stays inside assets/ (no "..", not absolute).
  static bool IsSafePath(const std::string& path);

  const Sprite* LoadSprite(const std::string& path);
  const AudioClip* LoadClip(const std::string& path);
  /// nullptr (logged) when the file is missing or malformed.
  const AnimatorController* LoadController(const std::string& path);
  /// The text of a file, or nothing (logged).
  std::optional<std::string> ReadText(const std::string& path);

  // --- art made ready ahead ---
  // The front end makes sprites' pictures ahead, off the main thread, for every sprite the
  // scene can show: what its objects and templates name (animation frames included) and
  // whatever is loaded while it runs. A behaviour that will load sprites by code later
  // (stage pictures by number, an animation controller swapped in) declares them here,
  // best in Awake, so that they are ready the first time they are shown:
  //
  //   engine().resources.Prefetch("sprites/cooking/Kaplar/");  // every sprite in a folder
  //   engine().resources.Prefetch("sprites/cooking/Kaplar/1"); // one sprite
  //   engine().resources.Prefetch("animations/cat_happy.json"); // a controller's frames
  //
  // A path that does not exist is logged, as a load of it would be.

  /// Declares a sprite, an animation controller's frames or every sprite of a folder
  /// (path ending in '/', or naming a folder) as shown by the running scene.
  void Prefetch(const std::string& path);
  /// Prefetch for paths found in data rather than said by code: silent about paths that do
  /// not exist (the load that uses them reports them); never a folder.
  void PrefetchQuietly(const std::string& path, bool controller);
  /// The sprites the running scene can show, in the order they were first asked for.
  const std::vector<const Sprite*>& shownSprites() const { return shown_; }
  /// Changes when the list starts again for another scene.
  int shownGeneration() const { return shownGeneration_; }
  /// Starts the list again (a scene is being loaded).
  void ResetShown();

 private:
  std::optional<std::string> Find(const std::string& path, bool logMissing);
  /// The file, links followed, lies inside the real assets folder.
  bool InsideRoot(const std::string& file);
  std::string root_;
  /// The assets folder with its links resolved, found on first use.
  std::filesystem::path realRoot_;
  Log& log_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
  /// Paths already reported as refused or missing, so each is logged once.
  std::set<std::string> reported_;
  void Shown(const Sprite* sprite);
  void ShownController(const AnimatorController* controller);
  std::vector<const Sprite*> shown_;
  std::set<const Sprite*> shownSet_;
  int shownGeneration_ = 0;
};

}  // namespace eng
