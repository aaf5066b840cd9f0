/*
 * Sends each log line to the registered sinks, then to an optional list in memory; Info and Error
 * both end in Write, which does this under one mutex.
 */
#include "engine/log.h"

#include <algorithm>
#include <charconv>

namespace eng {

void Log::Info(std::string_view message) { Write(std::string(message)); }

void Log::Error(std::string_view message) { Write("error: " + std::string(message)); }

int Log::AddSink(Sink sink) {
  std::lock_guard lock(mutex_);
  int id = nextId_++;
  sinks_.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(mutex_);
  // An id that is not registered removes nothing.
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

bool Log::Contains(std::string_view line) const {
  std::lock_guard lock(mutex_);
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void Log::Write(std::string line) {
  std::lock_guard lock(mutex_);
  // A sink may add or remove sinks as it runs; the line goes to those there when written.
  auto sinks = sinks_;
  // Sinks run with the lock held, so a slow one delays other threads; a line written by a sink is
  // kept before the line that caused it.
  for (auto& [id, sink] : sinks) sink(line);
  if (keep_) lines_.push_back(std::move(line));
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::string FormatFloat(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // A failed conversion gives an empty string.
  return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace eng
