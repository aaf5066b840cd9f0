#include "engine/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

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

}  // namespace

Preferences::Preferences(std::string path, Log* log) : path_(std::move(path)), log_(log) { Load(); }

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  auto it = values_.find(key);
  // The file already holds it.
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  Save();
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  Save();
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
  // Returns an empty string when the file can be used, else what is wrong with it.
  auto problem = [&]() -> std::string {
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (status.type() != fs::file_type::regular) return "is not a regular file";
    std::ifstream in(path_, std::ios::binary);
    if (!in) return "cannot be read (" + ErrnoText(errno) + ")";
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return "cannot be read";
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(text.str());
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
  if (path_.empty()) return;
  if (batching_ > 0) {
    unsaved_ = true;
    return;
  }
  unsaved_ = false;
  ++writes_;
  // Written to a temporary file beside the real one, pushed to the disk, then renamed over
  // it: a crash or power cut at any point leaves either the old file or the new one whole.
  const std::string tmp = path_ + ".tmp";
  std::string failure;
  try {
    nlohmann::json doc(values_);  // a std::map: keys come out sorted
    // A key with broken UTF-8 is written with replacement characters rather than losing
    // every other value to an exception.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    fs::path dir = fs::path(path_).parent_path();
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
        if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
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
  if (failure.empty() || saveFailureReported_) return;
  // Said once a run, in the log and on stderr: a disk that refuses one write refuses them
  // all, and the one who runs the game may read neither the log nor the other.
  saveFailureReported_ = true;
  const std::string message = "cannot save the preference file " + path_ + ": " + failure +
                              "; the values are kept for this run (said once)";
  if (log_) log_->Error(message);
  std::cerr << "evcilik: " << message << '\n';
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
