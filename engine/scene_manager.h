// Scenes by build index: the build table (assets/scenes/build.json) and loading.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene.h"

namespace eng {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Registers the scene file (relative to assets/) for a build index.
  void Register(int buildIndex, std::string file);
  /// Reads a build table: {"scenes": {"0": "scenes/splash.json", ...}}. Logs and returns
  /// false when it cannot.
  bool LoadBuildTable(const std::string& assetPath);
  bool HasScene(int buildIndex) const { return table_.count(buildIndex) > 0; }
  const std::map<int, std::string>& table() const { return table_; }

  /// Asks for the scene with this index; it replaces the current one at the end of the
  /// frame. An index with no scene is logged as an error and nothing else happens.
  void LoadScene(int buildIndex);
  /// Asks for the scene with this index as LoadScene does, but gives it time to be built
  /// ahead: unless it is built ahead already, it is prefetched, built a slice a frame, and
  /// it replaces the current scene at the end of the kPreparedFrames-th frame from this one
  /// (what is left of its build then is finished in that frame). Meanwhile pending() names
  /// it and Prefetch of any other scene is ignored; a LoadScene or LoadPrepared asked for in
  /// between wins. For ways out with no loading bar to cover the build.
  void LoadPrepared(int buildIndex);
  /// Frames a LoadPrepared waits, the frame that asks included: enough slices for the
  /// largest scene on one slow core, and short enough not to be felt after a tap.
  static constexpr int kPreparedFrames = 8;
  /// Loads at once (start-up, tests). Returns false, logged, when it cannot.
  /// While busy() the scene in use cannot be replaced under the code that asks: the load
  /// then waits for the end of the frame, as LoadScene does, and this returns whether
  /// there is a scene with that index.
  bool LoadSceneNow(int buildIndex);
  /// The scene with this index will be loaded soon (a loading bar runs meanwhile): from the
  /// end of this frame on, a slice a frame (PrepareSlice), its file is read and parsed and
  /// the scene built ahead, its sprites declared to Resources as they are met, so that the
  /// front end makes their pictures before it is shown and the load itself only wakes the
  /// scene. Logged when there is no such scene; a file that cannot be read or is refused is
  /// reported by the load.
  void Prefetch(int buildIndex);
  /// Builds on the scene asked for by Prefetch for about `seconds` (at least one object);
  /// called by Engine at the end of a frame that loads nothing. True when there was work.
  /// The first frame of a scene just loaded draws all of it: it builds nothing.
  bool PrepareSlice(double seconds);
  /// True while a scene asked for by Prefetch is still being built ahead.
  bool preparing() const;
  /// The index of the scene built ahead or being built ahead, or -1. One scene at a time: a
  /// Prefetch of another drops it, and so does a load of another.
  int preparedIndex() const;
  /// Whether the last load woke a scene wholly built ahead: nothing of it was built in the
  /// load's frame.
  bool lastLoadBuiltAhead() const { return lastLoadBuiltAhead_; }
  /// Makes `scene` the active scene at once (fixtures); survivors move into it. Between
  /// frames only: while busy() it is refused with a logged error.
  void SetActive(std::unique_ptr<Scene> scene);
  /// Loads a fixture from JSON text at once; false, logged, when refused (also while busy()).
  bool LoadFixture(const std::string& text, const std::string& name = "fixture");

  Scene* active() const { return active_.get(); }
  /// The index asked for this frame, or by LoadPrepared and still being built; -1 when none.
  int pending() const { return pending_ >= 0 ? pending_ : awaited_; }
  /// Carries out the load asked for this frame (called by Engine at the end of the frame).
  void ApplyPending();
  /// Number of loads completed (tests watch it).
  int loadCount() const { return loadCount_; }

  /// A load asked for that failed: the scene asked for, the one that asked and why.
  struct FailedLoad {
    int buildIndex = -1;
    int from = -1;  ///< the active scene's build index then (-1: none, or a fixture)
    std::string reason;
  };
  /// The last load that failed since the last call, if any.
  std::optional<FailedLoad> TakeFailedLoad() { return std::exchange(failedLoad_, std::nullopt); }

  /// True while the active scene is at work further up the call stack: during a frame's
  /// stages, a pause or quit notice, a load (Awake of the new scene, OnDestroy of the old
  /// one) and the engine's end.
  bool busy() const { return busy_ > 0; }
  /// Holds busy() for its lifetime; the engine keeps one around each frame and notice.
  class BusyScope {
   public:
    explicit BusyScope(SceneManager& scenes) : scenes_(scenes) { ++scenes_.busy_; }
    ~BusyScope() { --scenes_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    SceneManager& scenes_;
  };

 private:
  Engine& engine_;
  std::map<int, std::string> table_;
  int pending_ = -1;
  /// Asked for by LoadPrepared: loaded once its build is done.
  int awaited_ = -1;
  /// Frames left before the awaited scene loads.
  int awaitFrames_ = 0;
  /// The length of a slice the engine last asked for, for the slices a load awaits.
  double sliceSeconds_ = 0.002;
  bool lastLoadBuiltAhead_ = false;
  /// The active scene has not had its first frame yet.
  bool firstFrame_ = false;
  int loadCount_ = 0;
  int busy_ = 0;
  std::optional<FailedLoad> failedLoad_;
  /// Logs `reason` and keeps it as the last failed load of `buildIndex`.
  void Failed(int buildIndex, const std::string& reason);
  /// A scene file read, parsed and being built ahead of its load.
  struct Prepared;
  std::unique_ptr<Prepared> prepared_;
  /// The scene prepared for this index from its file as the file still is, taken out; a
  /// preparation of anything else is dropped. nullptr when there is none.
  std::unique_ptr<Prepared> TakePrepared(int buildIndex, const std::string& file);
  /// A file's size and time of writing: a file written again since it was read tells.
  struct FileStamp {
    uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp&) const = default;
  };
  std::optional<FileStamp> StampOf(const std::string& file);
  // Last, so that it goes first: the last scene's OnDestroy notices still find the rest.
  std::unique_ptr<Scene> active_;
};

}  // namespace eng
