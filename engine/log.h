// The debug log: info lines and error lines ("error: " first), read by sinks.
// Safe to write from any thread (the push client calls back on its own); lines reach
// the sinks one whole line at a time.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  /// Writes one info line.
  void Info(std::string_view message);
  /// Writes one error line; the line reads "error: " followed by the message.
  void Error(std::string_view message);

  /// Adds a sink that receives every line from now on; returns its id.
  int AddSink(Sink sink);
  void RemoveSink(int id);

  /// Keeps every line in memory too (tests read them with Lines()).
  void KeepLines(bool keep) { keep_ = keep; }
  const std::vector<std::string>& Lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }
  /// True when some kept line equals `line` exactly.
  bool Contains(std::string_view line) const;

 private:
  void Write(std::string line);
  // Recursive: a sink may itself write to the log.
  mutable std::recursive_mutex mutex_;
  std::vector<std::pair<int, Sink>> sinks_;
  std::vector<std::string> lines_;
  bool keep_ = false;
  int nextId_ = 1;
};

/// A float as the game writes it: the shortest text that reads back the same value.
std::string FormatFloat(float value);
/// A name or a value as messages quote it: 'text'.
std::string Quoted(std::string_view text);

}  // namespace eng
