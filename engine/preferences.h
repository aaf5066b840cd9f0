// The persistent preference store: 32-bit integers under string keys, kept in one
// JSON file (an object of integers). Every write reaches the disk crash-safely, on a writer
// thread of its own: a change returns at once, the latest values are written (changes that
// come while a write is under way are written together after it), and Flush (on pause, and
// when the store is let go) waits until they are on disk. Without threads (a browser build
// without workers) each change is written before it returns.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class Log;

class Preferences {
 public:
  /// A store with no file: nothing is persisted (tests, tools).
  Preferences();
  /// Opens the store kept in `path`. A missing file is an empty store; an unreadable or
  /// malformed one is logged, moved aside under a new name, and the store starts empty.
  /// A JSON object with some values that are no 32-bit integers keeps its other keys: each
  /// bad key is logged, the file is moved aside and the kept keys are written back at once.
  /// A file that is there but cannot be read (its permissions, an I/O error) is no corrupt
  /// one: it is left as it is and never written over; the store plays on with its defaults
  /// and says once (log and stderr) that progress is not remembered until it can be read.
  /// A write that fails is said once a run (log and stderr); the values stay for the run.
  Preferences(std::string path, Log* log);
  Preferences(Preferences&&) noexcept;
  /// Flushes the store it replaces.
  Preferences& operator=(Preferences&&) noexcept;
  /// Flushes.
  ~Preferences();

  /// Returns once every value set so far is on disk (or its write has failed).
  void Flush();

  /// Called on the writer before each write of the file (tests hold a write or count them);
  /// an empty function for none.
  static void SetWriteHookForTests(std::function<void()> hook);

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  void SetInt(const std::string& key, int32_t value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  const std::map<std::string, int32_t>& All() const { return values_; }
  const std::string& Path() const { return path_; }
  /// How many times the values were handed to the writer in this run.
  int writes() const { return writes_; }

  /// While one lives, writes change the values at once and the file is written once, at
  /// its end, if anything changed: many behaviours answering one notice (every ball of a
  /// scene on quitting) cost one write, not one each.
  class Batch {
   public:
    explicit Batch(Preferences& prefs) : prefs_(prefs) { ++prefs_.batching_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Preferences& prefs_;
  };

 private:
  struct Writer;
  void Load();
  void Save();
  std::string path_;
  Log* log_ = nullptr;
  /// False while the file is there but cannot be read: it must not be written over.
  bool writable_ = true;
  int batching_ = 0;
  bool unsaved_ = false;
  int writes_ = 0;
  std::map<std::string, int32_t> values_;
  std::unique_ptr<Writer> writer_;
};

/// The default preference file for this user (under $XDG_DATA_HOME or ~/.local/share).
std::string DefaultPreferencesPath();

}  // namespace eng
