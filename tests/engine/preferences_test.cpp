#include "engine/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the byte-for-byte comparisons. A file that cannot be
// opened reads as an empty string, just like an empty file.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are there for the next line to load. An existing file is overwritten; a missing parent folder is
// not created.
void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Each test gets a fresh folder and a log that keeps its lines.
class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() : dir_(temp_.path()) {
    path_ = (dir_ / "prefs.json").string();
    log_.KeepLines(true);
  }

  // With position 0, rfind can match only at the start of the line, so this is a prefix test. The
  // order of logging is kept, which the dropped-key test needs when it pairs the i-th error with
  // the i-th key.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (auto& l : log_.Lines())
      if (l.rfind("error: ", 0) == 0) out.push_back(l);
    return out;
  }
  // Directory iteration has no defined order, so the names are sorted to make them comparable.
  // Only the top level is listed, with folders included.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay above dir_: members are initialised in declaration order, and dir_ is built from
  // this folder's path.
  evc_test::TempDir temp_;
  fs::path dir_;
  std::string path_;
  eng::Log log_;
};

TEST_F(PreferencesTest, ValuesSurviveIntoTheNextRun) {
  {
    eng::Preferences prefs(path_, &log_);
    prefs.SetInt("lastgame", 4);
    prefs.SetInt("karakter", -1);
    prefs.SetInt("Sound", 0);
    prefs.SetInt("cleaning_progress", 12);
    // Setting a key again replaces its value: 13 is expected below, and the key counts once.
    prefs.SetInt("cleaning_progress", 13);
    prefs.SetInt("low", std::numeric_limits<int32_t>::min());
    prefs.SetInt("high", std::numeric_limits<int32_t>::max());
    prefs.SetInt("Süngeri al", 1);
    prefs.SetInt("danceTut", 1);
    prefs.DeleteKey("danceTut");
  }
  eng::Preferences again(path_, &log_);
  // In these value checks the fallback differs from the stored value (here -1 against 4), so a
  // lost key cannot pass as a saved one.
  EXPECT_EQ(again.GetInt("lastgame", -1), 4);
  EXPECT_EQ(again.GetInt("karakter", 7), -1);
  EXPECT_EQ(again.GetInt("Sound", 1), 0);
  EXPECT_EQ(again.GetInt("cleaning_progress", 11), 13);
  EXPECT_EQ(again.GetInt("low", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.GetInt("high", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(again.GetInt("Süngeri al", 0), 1);
  EXPECT_FALSE(again.HasKey("danceTut"));
  EXPECT_EQ(again.GetInt("danceTut", 0), 0);
  EXPECT_TRUE(again.HasKey("Sound"));
  // Nine SetInt calls name eight keys, because cleaning_progress is set twice; deleting danceTut
  // leaves 7.
  EXPECT_EQ(again.All().size(), 7u);
  EXPECT_TRUE(Errors().empty());
}

// The file is written only for a change, and once for a whole batch of writes.
TEST_F(PreferencesTest, OnlyChangesAreWrittenAndABatchIsWrittenOnce) {
  eng::Preferences prefs(path_, &log_);
  prefs.SetInt("lastgame", 7);
  ASSERT_EQ(prefs.writes(), 1);
  prefs.SetInt("lastgame", 7);
  prefs.DeleteKey("danceTut");  // not there
  EXPECT_EQ(prefs.writes(), 1);
  {
    eng::Preferences::Batch once(prefs);
    for (int i = 0; i < 96; ++i) {
      prefs.SetInt("lastgame", -1);
      prefs.SetInt("karakter", -1);
    }
    EXPECT_EQ(prefs.GetInt("karakter", 0), -1) << "read back at once";
    EXPECT_EQ(prefs.writes(), 1);
  }
  EXPECT_EQ(prefs.writes(), 2);
  prefs.Flush();
  eng::Preferences again(path_, &log_);
  EXPECT_EQ(again.GetInt("lastgame", 0), -1);
  EXPECT_EQ(again.GetInt("karakter", 0), -1);
  { eng::Preferences::Batch nothing(prefs); }
  EXPECT_EQ(prefs.writes(), 2) << "a batch that changed nothing writes nothing";
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreWithoutError) {
  eng::Preferences prefs(path_, &log_);
  EXPECT_TRUE(prefs.All().empty());
  EXPECT_EQ(prefs.GetInt("Music", 1), 1);
  // The GetInt above returned its fallback of 1, and that must not have stored the key.
  EXPECT_FALSE(prefs.HasKey("Music"));
  EXPECT_TRUE(Files().empty()) << "reading creates nothing";
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferencesTest, FileIsReplacedWholeSortedAndReadable) {
  // A crash during an earlier write left its temporary file behind.
  Write(path_ + ".tmp", "{\"half\": ");
  eng::Preferences prefs(path_, &log_);
  prefs.SetInt("b", 2);
  prefs.SetInt("a", 1);
  prefs.SetInt("c", -3);
  prefs.Flush();
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"}) << "no temporary file is left";
  EXPECT_EQ(Read(path_), "{\n  \"a\": 1,\n  \"b\": 2,\n  \"c\": -3\n}\n");
  prefs.DeleteKey("b");
  prefs.Flush();
  EXPECT_EQ(nlohmann::json::parse(Read(path_)), nlohmann::json({{"a", 1}, {"c", -3}}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreferencesTest, TemporaryFileLinkIsNotWrittenThrough) {
  // A link planted where the temporary file goes must not let a write reach its target.
  fs::path other = dir_ / "other.txt";
  Write(other, "keep me");
  fs::create_symlink(other, path_ + ".tmp");
  eng::Preferences prefs(path_, &log_);
  prefs.SetInt("Sound", 1);
  prefs.Flush();
  EXPECT_EQ(Read(other), "keep me");
  EXPECT_EQ(eng::Preferences(path_, &log_).GetInt("Sound", 0), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status(path_ + ".tmp")));
}

TEST_F(PreferencesTest, MissingFolderIsCreated) {
  std::string nested = (dir_ / "data" / "evcilik" / "prefs.json").string();
  // Two folder levels are missing here. The store is a temporary that is gone after this
  // statement, so the next one has to get its 7 from the disk.
  eng::Preferences(nested, &log_).SetInt("lastgame", 7);
  EXPECT_EQ(eng::Preferences(nested, &log_).GetInt("lastgame", -1), 7);
  EXPECT_TRUE(Errors().empty());
}

// A disk that refuses one write refuses them all: said once a run, in the log and on
// stderr, however many writes follow; the values stay for the run.
TEST_F(PreferencesTest, FailedWritesAreSaidOnceInTheLogAndOnStderrAndTheValuesKept) {
  // A regular file in the place of a folder makes the writes fail even for a user whom permission
  // bits would not stop.
  Write(dir_ / "blocker", "a file where a folder should be");
  std::string blocked = (dir_ / "blocker" / "prefs.json").string();
  // The log pointer may be null. The second pass checks that the stderr line still appears then.
  for (eng::Log* log : {&log_, static_cast<eng::Log*>(nullptr)}) {
    SCOPED_TRACE(log ? "with a log" : "without a log");
    // Lines from the first pass would otherwise be counted in the second, where none are expected.
    log_.ClearLines();
    ::testing::internal::CaptureStderr();
    {
      // The inner scope destroys the store before the captured stderr is read, so output from its
      // destructor would be counted too.
      eng::Preferences prefs(blocked, log);
      prefs.SetInt("Music", 0);
      prefs.SetInt("Sound", 1);
      prefs.DeleteKey("Sound");
      prefs.SetInt("karakter", 1);
      EXPECT_EQ(prefs.GetInt("Music", 1), 0);
      EXPECT_EQ(prefs.GetInt("karakter", 0), 1);
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    // Counting newlines counts messages: four changes that cannot be saved must give one line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot save the preference file " + blocked), std::string::npos) << err;
    auto errors = Errors();
    ASSERT_EQ(errors.size(), log ? 1u : 0u);
    if (log) {
      EXPECT_NE(errors[0].find(blocked), std::string::npos) << errors[0];
    }
  }
  EXPECT_EQ(Read(dir_ / "blocker"), "a file where a folder should be");
}

// Files the store refuses: each is logged with what is wrong, kept aside byte for byte, and
// the store starts empty and writes a fresh file.
struct BadFile {
  // Also becomes the suffix of the test name, so it has to be unique within the suite and made of
  // letters and digits.
  const char* name;
  std::string bytes;
  std::string complaint;  // part of the logged error
};

class BadPreferenceFileTest : public PreferencesTest,
                              public ::testing::WithParamInterface<BadFile> {};
// A failing case says its name rather than its bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

TEST_P(BadPreferenceFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
  const BadFile& c = GetParam();
  Write(path_, c.bytes);
  eng::Preferences prefs(path_, &log_);
  EXPECT_TRUE(prefs.All().empty());
  EXPECT_EQ(prefs.GetInt("Sound", 1), 1);

  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path_), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.complaint), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("prefs.json.corrupt-1"), std::string::npos) << errors[0];
  EXPECT_EQ(Read(path_ + ".corrupt-1"), c.bytes);
  EXPECT_FALSE(fs::exists(path_));

  prefs.SetInt("Sound", 0);
  prefs.Flush();
  EXPECT_EQ(eng::Preferences(path_, &log_).GetInt("Sound", 1), 0);
  EXPECT_EQ(Read(path_ + ".corrupt-1"), c.bytes) << "the kept file is left alone";
}

// TrailingGarbage begins with a complete object, so the parser has to go on to the end of the
// input. NotAnObject is valid JSON of the wrong kind and therefore has its own complaint. The byte
// 0xff in BrokenUtf8 cannot occur anywhere in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPreferenceFileTest,
    ::testing::Values(BadFile{"CutShort", "{\"Sound\": 1, \"Mus", "not valid JSON"},
                      BadFile{"Empty", "", "not valid JSON"},
                      BadFile{"TrailingGarbage", "{\"Sound\": 1} x", "not valid JSON"},
                      BadFile{"NotAnObject", "[1, 2, 3]", "not hold a JSON object"},
                      BadFile{"BrokenUtf8", "{\"\xff\": 1}", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// A JSON object with a few values that are no 32-bit integers: each bad key is dropped
// with a line naming it, every other key is kept and written back at once, and the
// original file is kept aside byte for byte.
struct BadValues {
  const char* name;
  std::string bytes;
  // Listed in the order in which the errors are expected, since they are compared index by index.
  std::vector<std::string> dropped;
  nlohmann::json kept;
};

class BadPreferenceValuesTest : public PreferencesTest,
                                public ::testing::WithParamInterface<BadValues> {};
void PrintTo(const BadValues& c, std::ostream* os) { *os << c.name; }

TEST_P(BadPreferenceValuesTest, DropOnlyTheirKeys) {
  const BadValues& c = GetParam();
  Write(path_, c.bytes);
  {
    eng::Preferences prefs(path_, &log_);
    EXPECT_EQ(nlohmann::json(prefs.All()), c.kept);
  }
  auto errors = Errors();
  // One line for each dropped key, yet all of them name the same .corrupt-1: the case Two logs two
  // lines but sets the file aside once.
  ASSERT_EQ(errors.size(), c.dropped.size());
  for (size_t i = 0; i < c.dropped.size(); ++i) {
    EXPECT_NE(errors[i].find("under \"" + c.dropped[i] + "\" is not a 32-bit integer"),
              std::string::npos)
        << errors[i];
    EXPECT_NE(errors[i].find("prefs.json.corrupt-1"), std::string::npos) << errors[i];
  }
  EXPECT_EQ(Read(path_ + ".corrupt-1"), c.bytes);
  // Written back before anything else was saved: the next run finds the kept keys.
  EXPECT_EQ(nlohmann::json::parse(Read(path_)), c.kept);
  log_.ClearLines();
  EXPECT_EQ(nlohmann::json(eng::Preferences(path_, &log_).All()), c.kept);
  EXPECT_TRUE(Errors().empty());
}

// The limits are tested from both sides: 2147483648 is one above the largest 32-bit integer and is
// dropped, while -2147483648 is the smallest and stays. 3.0 is dropped although it is whole,
// because JSON parsing makes it a floating-point value. 18446744073709551616 is 2^64, too large
// even for an unsigned 64-bit integer. Where nothing is kept, json::object() is spelled out
// because empty braces would give null, which does not equal an empty object.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPreferenceValuesTest,
    ::testing::Values(
        BadValues{"Text",
                  "{\"Sound\": \"loud\", \"karakter\": 1, \"Music\": 0}",
                  {"Sound"},
                  {{"karakter", 1}, {"Music", 0}}},
        BadValues{"Fraction", "{\"lastgame\": 1.5, \"Music\": 0}", {"lastgame"}, {{"Music", 0}}},
        BadValues{"WholeFloat", "{\"lastgame\": 3.0}", {"lastgame"}, nlohmann::json::object()},
        BadValues{"Bool", "{\"Sound\": true, \"karakter\": 0}", {"Sound"}, {{"karakter", 0}}},
        BadValues{"Null", "{\"Sound\": null}", {"Sound"}, nlohmann::json::object()},
        BadValues{"Nested", "{\"Sound\": {\"on\": 1}, \"Music\": 1}", {"Sound"}, {{"Music", 1}}},
        BadValues{"TooBig", "{\"Sound\": 1, \"x\": 2147483648}", {"x"}, {{"Sound", 1}}},
        BadValues{
            "TooSmall", "{\"x\": -2147483649, \"y\": -2147483648}", {"x"}, {{"y", -2147483648LL}}},
        BadValues{"Huge", "{\"x\": 18446744073709551616}", {"x"}, nlohmann::json::object()},
        BadValues{"Two", "{\"a\": \"1\", \"b\": 2, \"c\": [3]}", {"a", "c"}, {{"b", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, EachBadFileGetsTheNextFreeName) {
  // With .corrupt-1 taken, the first bad file must go to .corrupt-2 and the next to .corrupt-3, so
  // no kept file is overwritten.
  Write(path_ + ".corrupt-1", "an older one");
  Write(path_, "not json");
  eng::Preferences first(path_, &log_);
  EXPECT_EQ(Read(path_ + ".corrupt-1"), "an older one");
  EXPECT_EQ(Read(path_ + ".corrupt-2"), "not json");
  Write(path_, "[]");
  eng::Preferences second(path_, &log_);
  EXPECT_EQ(Read(path_ + ".corrupt-3"), "[]");
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(PreferencesTest, FolderInPlaceOfTheFileIsMovedAside) {
  fs::create_directory(path_);
  Write(fs::path(path_) / "inside", "x");
  eng::Preferences prefs(path_, &log_);
  EXPECT_TRUE(prefs.All().empty());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("not a regular file"), std::string::npos) << Errors()[0];
  EXPECT_EQ(Read(fs::path(path_ + ".corrupt-1") / "inside"), "x");
  prefs.SetInt("Sound", 1);
  prefs.Flush();
  EXPECT_EQ(eng::Preferences(path_, &log_).GetInt("Sound", 0), 1);
}

// A file that is there but cannot be read may hold all the child did: it is no corrupt file.
// It stays as it is, is never written over, the run plays with the defaults, and it is said
// once, in the log and on stderr. (Mode 000 does not stop root; an I/O error does.)
struct UnreadableFile {
  const char* name;
  void (*make)(const std::string& path);
  bool asRoot;  // whether root is stopped too
};

class UnreadablePreferenceFileTest : public PreferencesTest,
                                     public ::testing::WithParamInterface<UnreadableFile> {};
void PrintTo(const UnreadableFile& c, std::ostream* os) { *os << c.name; }

TEST_P(UnreadablePreferenceFileTest, IsLeftAloneAndNeverWrittenOver) {
  const UnreadableFile& c = GetParam();
  if (!c.asRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads it all the same";
  c.make(path_);
  const auto before = fs::symlink_status(path_).type();
  ::testing::internal::CaptureStderr();
  {
    eng::Preferences prefs(path_, &log_);
    EXPECT_TRUE(prefs.All().empty());
    prefs.SetInt("karakter", 1);
    prefs.SetInt("Sound", 0);
    EXPECT_EQ(prefs.GetInt("karakter", 0), 1) << "kept for the run";
    prefs.Flush();
  }
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cannot read the preference file " + path_), std::string::npos) << err;
  EXPECT_NE(err.find("progress will not be remembered until it can be read"), std::string::npos)
      << err;
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot read the preference file " + path_), std::string::npos);
  EXPECT_EQ(fs::symlink_status(path_).type(), before) << "not replaced";
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"}) << "nothing moved aside or written";
  if (before == fs::file_type::regular) ::chmod(path_.c_str(), 0600);  // for the clean-up
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePreferenceFileTest,
    ::testing::Values(
        // Reading /proc/self/mem from its start fails with an I/O error, for root too.
        UnreadableFile{"IoError",
                       [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); }, true},
        UnreadableFile{"NoPermission",
                       [](const std::string& p) {
                         Write(p, "{\"karakter\": 0}");
                         ::chmod(p.c_str(), 0);
                       },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the writer before each write, and counts them.
class WriteGate {
 public:
  WriteGate() {
    eng::Preferences::SetWriteHookForTests([this] {
      std::unique_lock lock(mutex_);
      ++writes_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    });
  }
  ~WriteGate() {
    Open();
    eng::Preferences::SetWriteHookForTests({});
  }
  void WaitForWrites(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return writes_ >= n; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int writes_ = 0;
  bool open_ = false;
};

// Changes made while a write is under way wait for it and go to disk together, the latest
// values only: a hundred changes during one write cost one more write.
TEST_F(PreferencesTest, ChangesDuringAWriteAreWrittenTogether) {
  WriteGate gate;
  eng::Preferences prefs(path_, &log_);
  prefs.SetInt("count", 0);
  gate.WaitForWrites(1);
  for (int i = 1; i <= 100; ++i) prefs.SetInt("count", i);
  prefs.SetInt("passing", 1);
  prefs.DeleteKey("passing");
  EXPECT_EQ(prefs.GetInt("count", -1), 100) << "the store answers at once";
  gate.Open();
  prefs.Flush();
  EXPECT_EQ(gate.writes(), 2);
  EXPECT_EQ(nlohmann::json::parse(Read(path_)), nlohmann::json({{"count", 100}}));
  // What changes nothing writes nothing.
  prefs.SetInt("count", 100);
  prefs.DeleteKey("never there");
  prefs.Flush();
  EXPECT_EQ(gate.writes(), 2);
}

// The last change is on disk when the game is paused (it may be killed then without a word)
// and when the store is let go at the end of the run, however slow the disk.
TEST_F(PreferencesTest, PauseAndExitWaitForTheLastSave) {
  eng::Preferences::SetWriteHookForTests(
      [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
  {
    eng::EngineConfig config;
    config.prefsPath = path_;
    eng::Engine engine(config);
    engine.prefs.SetInt("lastgame", 3);
    engine.SetPaused(true);
    EXPECT_EQ(nlohmann::json::parse(Read(path_)), nlohmann::json({{"lastgame", 3}}));
    engine.SetPaused(false);
    engine.prefs.SetInt("lastgame", 4);
  }
  EXPECT_EQ(nlohmann::json::parse(Read(path_)), nlohmann::json({{"lastgame", 4}}));
  eng::Preferences::SetWriteHookForTests({});
}

// A kill -9 at any moment of a stream of writes leaves the old file or the new one whole:
// each child writes two keys in turn, as fast as it can, until it is killed.
TEST_F(PreferencesTest, KilledWhileWritingLeavesAWholeFile) {
  int seen = 0;
  for (int round = 0; round < 12; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      eng::Preferences prefs(path_, nullptr);
      // Go on from "b": a file left at a = b + 1 first has its "b" caught up, so every state
      // the store passes through, and so every file, keeps a == b or a == b + 1.
      for (int32_t i = prefs.GetInt("b", 0) + 1;; ++i) {
        prefs.SetInt("a", i);
        prefs.SetInt("b", i);
      }
    }
    // Killed at a different moment each round, once it has written at least once.
    for (int waited = 0; !fs::exists(path_) && waited < 2000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(500 + 1700 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(path_)) << "round " << round;
    nlohmann::json doc = nlohmann::json::parse(Read(path_), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "round " << round << ": " << Read(path_);
    int a = doc.value("a", -1), b = doc.value("b", -1);
    EXPECT_TRUE(a == b || a == b + 1) << "round " << round << ": " << doc.dump();
    EXPECT_GE(a, seen) << "a later run never goes back";
    seen = a;
  }
  EXPECT_GT(seen, 12) << "the children did write";
}

TEST_F(PreferencesTest, StoreWithoutAFileWritesNothing) {
  // Without a path the values live in memory only, but setting, reading and deleting work as
  // usual.
  eng::Preferences prefs;
  prefs.SetInt("Sound", 0);
  EXPECT_EQ(prefs.GetInt("Sound", 1), 0);
  prefs.DeleteKey("Sound");
  EXPECT_FALSE(prefs.HasKey("Sound"));
  EXPECT_TRUE(Files().empty());
}

// Sets (or clears) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The value is copied into a string because the pointer from getenv may become invalid once
    // setenv changes the variable.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, so it is removed again rather than
    // set to an empty string.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly after another scope had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct PathCase {
  // nullopt unsets the variable, while "" sets it to an empty value. Both must lead to the folder
  // under HOME.
  std::optional<std::string> dataHome, home;
  std::string expected;
};

class DefaultPathTest : public ::testing::TestWithParam<PathCase> {};
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)")
      << " HOME=" << c.home.value_or("(unset)");
}

TEST_P(DefaultPathTest, FollowsTheDataFolderOfTheUser) {
  const PathCase& c = GetParam();
  // Both variables are overridden, so the result does not depend on the machine that runs the
  // test.
  ScopedEnv data("XDG_DATA_HOME", c.dataHome);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(eng::DefaultPreferencesPath(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultPathTest,
    ::testing::Values(PathCase{"/data", "/home/ece", "/data/evcilik/prefs.json"},
                      PathCase{std::nullopt, "/home/ece",
                               "/home/ece/.local/share/evcilik/prefs.json"},
                      PathCase{"", "/home/ece", "/home/ece/.local/share/evcilik/prefs.json"},
                      // A relative data folder would depend on where the game was started from.
                      PathCase{"data", "/home/ece", "/home/ece/.local/share/evcilik/prefs.json"}));

}  // namespace
