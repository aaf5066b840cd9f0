/*
 * Guards one list of lines with a mutex; Info and Error append to it and DrainInto empties it.
 */
#include "game/shell/push_log_mailbox.h"

#include "engine/log.h"

namespace evc {

void PushLogMailbox::Info(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back({false, std::move(line)});
}

void PushLogMailbox::Error(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back({true, std::move(line)});
}

void PushLogMailbox::DrainInto(eng::Log& log) {
  std::vector<Line> lines;
  {
    std::lock_guard lock(mutex_);
    // Swapping under the lock lets the logging below run without it, so writers wait only briefly.
    lines.swap(lines_);
  }
  for (const Line& line : lines) {
    if (line.error) {
      log.Error(line.text);
    } else {
      log.Info(line.text);
    }
  }
}

}  // namespace evc
