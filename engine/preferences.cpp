#include "engine/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#define EVC_PREFERENCE_THREAD 1
#endif

#include "engine/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::system_category().message(err); }

// Writes all of `bytes` to `fd`, through short writes and interruptions.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename must reach the disk too, or a power cut can bring the old file back.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The first free "<path>.corrupt-<n>".
std::string AsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

void Report(Log* log, const std::string& message) {
  if (log) {
    log->Error(message);
  } else {
    std::cerr << "error: " << message << '\n';
  }
}

using Values = std::map<std::string, int32_t>;

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

/// The whole of a regular file into `bytes`; false with errno set when it cannot be read.
bool ReadFile(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      errno = err;
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace

/// Writes the store's file, on a thread of its own where there are threads. Only the latest
/// values wait: a new set replaces those not yet begun.
struct Preferences::Writer {
  Writer(std::string path, Log* log) : path(std::move(path)), log(log) {}
  ~Writer() {
#ifdef EVC_PREFERENCE_THREAD
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    // What is still waiting is written before the thread ends.
    if (thread.joinable()) thread.join();
#endif
  }

  void Post(Values values) {
#ifdef EVC_PREFERENCE_THREAD
    std::unique_lock lock(mutex);
    pending = std::move(values);
    if (!thread.joinable() && !threadless) {
      try {
        thread = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        threadless = true;  // no thread to be had: written here, as it must be
      }
    }
    if (!threadless) {
      wake.notify_all();
      return;
    }
    Values now = std::move(*pending);
    pending.reset();
    lock.unlock();
    Write(now);
#else
    Write(values);
#endif
  }

  void Flush() {
#ifdef EVC_PREFERENCE_THREAD
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return !pending && !busy; });
#endif
  }

#ifdef EVC_PREFERENCE_THREAD
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || pending; });
      if (!pending) return;
      Values values = std::move(*pending);
      pending.reset();
      busy = true;
      lock.unlock();
      Write(values);
      lock.lock();
      busy = false;
      done.notify_all();
    }
  }
#endif

  /// Written to a temporary file beside the real one, pushed to the disk, then renamed over
  /// it, and the rename pushed too: a crash or power cut at any point leaves either the old
  /// file or the new one whole.
  void Write(const Values& values) {
    {
      std::lock_guard lock(HookMutex());
      if (Hook()) Hook()();
    }
    const std::string tmp = path + ".tmp";
    std::string failure;
    try {
      nlohmann::json doc(values);  // a std::map: keys come out sorted
      // A key with broken UTF-8 is written with replacement characters rather than losing
      // every other value to an exception.
      std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

      fs::path dir = fs::path(path).parent_path();
      std::error_code ec;
      if (!dir.empty()) fs::create_directories(dir, ec);
      if (ec) {
        failure = "cannot create the folder " + dir.string() + " (" + ec.message() + ")";
      } else {
        // A stale temporary file from a crash is replaced; never write through a link.
        ::unlink(tmp.c_str());
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
          failure = "cannot create " + tmp + " (" + ErrnoText(errno) + ")";
        } else {
          bool ok = WriteAll(fd, text);
          if (!ok) failure = "cannot write " + tmp + " (" + ErrnoText(errno) + ")";
          if (ok && ::fsync(fd) != 0) {
            ok = false;
            failure = "cannot flush " + tmp + " to disk (" + ErrnoText(errno) + ")";
          }
          if (::close(fd) != 0 && ok) {
            ok = false;
            failure = "cannot write " + tmp + " (" + ErrnoText(errno) + ")";
          }
          if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
            ok = false;
            failure = "cannot replace it with " + tmp + " (" + ErrnoText(errno) + ")";
          }
          if (ok) {
            SyncDirectory(dir);
          } else {
            ::unlink(tmp.c_str());
          }
        }
      }
    } catch (const std::exception& e) {
      failure = e.what();
      ::unlink(tmp.c_str());
    }
    if (failure.empty() || failureReported) return;
    // Said once a run, in the log and on stderr: a disk that refuses one write refuses them
    // all, and the one who runs the game may read neither the log nor the other.
    failureReported = true;
    const std::string message = "cannot save the preference file " + path + ": " + failure +
                                "; the values are kept for this run (said once)";
    if (log) log->Error(message);
    std::cerr << "evcilik: " << message << '\n';
  }

  const std::string path;
  Log* const log;
  bool failureReported = false;  ///< only the writer touches it
#ifdef EVC_PREFERENCE_THREAD
  std::mutex mutex;
  std::condition_variable wake, done;
  std::optional<Values> pending;
  bool busy = false, stop = false, threadless = false;
  std::thread thread;
#endif
};

Preferences::Preferences(std::string path, Log* log) : path_(std::move(path)), log_(log) { Load(); }
Preferences::Preferences() = default;
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;
Preferences::~Preferences() = default;

void Preferences::Flush() {
  if (writer_) writer_->Flush();
}

void Preferences::SetWriteHookForTests(std::function<void()> hook) {
  std::lock_guard lock(HookMutex());
  Hook() = std::move(hook);
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  auto [it, added] = values_.try_emplace(key, value);
  // Nothing changed, nothing to write (a scene may set the same key every frame).
  if (!added && it->second == value) return;
  it->second = value;
  Save();
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) Save();
}

Preferences::Batch::~Batch() {
  if (--prefs_.batching_ == 0 && prefs_.unsaved_) prefs_.Save();
}

void Preferences::Load() {
  if (path_.empty()) return;
  std::error_code ec;
  auto status = fs::status(path_, ec);
  if (status.type() == fs::file_type::not_found) return;  // first run: nothing stored yet

  // Keys whose value is no 32-bit integer, with what they held.
  std::vector<std::pair<std::string, std::string>> dropped;
  // Why a file that is there cannot be read, if it cannot.
  std::string unreadable;
  // Returns an empty string when the file can be used (or cannot be read), else what is
  // wrong with it.
  auto problem = [&]() -> std::string {
    if (ec) {
      unreadable = ec.message();
      return {};
    }
    if (status.type() != fs::file_type::regular) return "is not a regular file";
    std::string text;
    if (!ReadFile(path_, text)) {
      if (errno == ENOENT) return {};  // gone since: nothing stored
      unreadable = ErrnoText(errno);
      return {};
    }
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      return std::string("is not valid JSON (") + e.what() + ")";
    }
    if (!doc.is_object()) return "does not hold a JSON object";
    std::map<std::string, int32_t> values;
    for (auto& [key, v] : doc.items()) {
      bool fits = false;
      if (v.is_number_unsigned()) {
        fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
      } else if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        fits = i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
      }
      if (fits) {
        values[key] = static_cast<int32_t>(v.get<int64_t>());
      } else {
        dropped.emplace_back(key, v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      }
    }
    values_ = std::move(values);
    return {};
  }();
  if (!unreadable.empty()) {
    // Not corrupt: what the child did may all be in it. It is left as it is and never
    // written over, and this run plays with the defaults.
    writable_ = false;
    values_.clear();
    const std::string message = "cannot read the preference file " + path_ + " (" + unreadable +
                                "); playing with the defaults, and progress will not be "
                                "remembered until it can be read";
    if (log_) log_->Error(message);
    std::cerr << "evcilik: " << message << '\n';
    return;
  }
  if (problem.empty() && dropped.empty()) return;

  // Nothing the child did is thrown away: the file is kept under another name for a look
  // later. A file with a few bad values keeps its good ones; any other starts afresh.
  if (!problem.empty()) values_.clear();
  std::string aside = AsideName(path_);
  std::error_code moveError;
  fs::rename(path_, aside, moveError);
  std::string kept =
      moveError ? "; it could not be moved aside to " + aside + " (" + moveError.message() + ")"
                : "; moved aside to " + aside;
  if (!problem.empty()) {
    Report(log_,
           "preference file " + path_ + " " + problem + kept + "; starting with no preferences");
    return;
  }
  for (auto& [key, value] : dropped)
    Report(log_, "preference file " + path_ + ": the value under \"" + key +
                     "\" is not a 32-bit integer (" + value +
                     "); that key is dropped, the others are kept" + kept);
  // The kept values are on disk at once: the next run finds them even if nothing is saved.
  // (When the file could not be moved aside, it stays as it was rather than be replaced.)
  if (!moveError) Save();
}

void Preferences::Save() {
  if (path_.empty() || !writable_) return;
  if (batching_ > 0) {
    unsaved_ = true;
    return;
  }
  unsaved_ = false;
  ++writes_;
  if (!writer_) writer_ = std::make_unique<Writer>(path_, log_);
  writer_->Post(values_);
}

std::string DefaultPreferencesPath() {
  // Relative values are to be ignored, as the XDG base directory rules say.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/evcilik/prefs.json";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/evcilik/prefs.json";
  // No home at all (a bare service account): beside the program's working folder.
  return "prefs.json";
}

}  // namespace eng
