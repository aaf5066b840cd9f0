// Log lines written by the push client's handlers, which may run on the client's own
// thread, kept until the main thread hands them to the debug log (eng::Log is a
// main-thread object).
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace eng {
class Log;
}

namespace evc {

class PushLogMailbox {
 public:
  /// Safe from any thread.
  void Info(std::string line);
  void Error(std::string line);
  /// Main thread: writes every line kept so far to `log`, in arrival order.
  void DrainInto(eng::Log& log);

 private:
  struct Line {
    bool error;
    std::string text;
  };
  std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace evc
