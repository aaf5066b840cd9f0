// What a change of a preference costs the game's main thread. The file is written crash-
// safely (temporary file, flush to disk, rename, flush of the folder) on the store's writer
// thread: a change costs the caller a copy of the values, while changes made during a write
// wait and go to disk together. Flushed after each change, the figure is the whole write,
// what every change cost the main thread when it was written there.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"

namespace {

/// A store of the game's size (a handful of keys and the hints seen) in a folder on disk.
class Store {
 public:
  Store() {
    std::string pattern = (std::filesystem::temp_directory_path() / "evc_bench_XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : "";
    prefs_ = eng::Preferences(dir_ + "/prefs.json", &log_);
    for (const char* key : {"Music", "Sound", "karakter", "lastgame", "cleaning_progress",
                            "tut_click", "tut_spray", "danceTut", "shooterTut", "popTut"})
      prefs_.SetInt(key, 1);
    prefs_.Flush();
  }
  ~Store() {
    prefs_ = eng::Preferences();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  eng::Preferences& prefs() { return prefs_; }

 private:
  std::string dir_;
  eng::Log log_;
  eng::Preferences prefs_;
};

void BM_PreferenceChange(benchmark::State& state) {
  Store store;
  int32_t n = 0;
  for (auto _ : state) store.prefs().SetInt("lastgame", ++n);
  store.prefs().Flush();
}
BENCHMARK(BM_PreferenceChange);

void BM_PreferenceChangeWrittenToDisk(benchmark::State& state) {
  Store store;
  int32_t n = 0;
  for (auto _ : state) {
    store.prefs().SetInt("lastgame", ++n);
    store.prefs().Flush();
  }
}
BENCHMARK(BM_PreferenceChangeWrittenToDisk)->UseRealTime();

}  // namespace
