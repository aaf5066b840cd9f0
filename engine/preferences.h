// The persistent preference store: 32-bit integers under string keys, kept in one
// JSON file (an object of integers). Every write that changes a value reaches the disk
// crash-safely.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace eng {

class Log;

class Preferences {
 public:
  /// A store with no file: nothing is persisted (tests, tools).
  Preferences() = default;
  /// Opens the store kept in `path`. A missing file is an empty store; an unreadable or
  /// malformed one is logged, moved aside under a new name, and the store starts empty.
  /// A JSON object with some values that are no 32-bit integers keeps its other keys: each
  /// bad key is logged, the file is moved aside and the kept keys are written back at once.
  /// A write that fails is said once a run (log and stderr); the values stay for the run.
  Preferences(std::string path, Log* log);

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  void SetInt(const std::string& key, int32_t value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  const std::map<std::string, int32_t>& All() const { return values_; }
  const std::string& Path() const { return path_; }
  /// How many times the file was written in this run.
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
  void Load();
  void Save();
  std::string path_;
  Log* log_ = nullptr;
  bool saveFailureReported_ = false;
  int batching_ = 0;
  bool unsaved_ = false;
  int writes_ = 0;
  std::map<std::string, int32_t> values_;
};

/// The default preference file for this user (under $XDG_DATA_HOME or ~/.local/share).
std::string DefaultPreferencesPath();

}  // namespace eng
