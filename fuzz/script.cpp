// Scripted input: a script that is read holds events in frame order with finite points and
// known keys, and written back in the same format it reads back the same.
#include "engine/script.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "fuzz/fuzz_support.h"

namespace {

using T = eng::ScriptEvent::Type;

std::string Signed(float v) {
  return (std::signbit(v) ? "-" : "+") + eng::FormatFloat(std::fabs(v));
}

std::string Line(const eng::ScriptEvent& e) {
  // Indexed by the numeric value of the event type, so the order of the words has to follow the
  // order of the enum.
  static const char* kVerbs[] = {"down", "move", "up", "key", "pause", "resume", "quit"};
  std::string line = std::to_string(e.frame) + " " + kVerbs[static_cast<int>(e.type)];
  if (e.type == T::Key) return line + " " + e.key;
  if (e.type != T::Down && e.type != T::Move && e.type != T::Up) return line;
  if (e.target.empty())
    return line + " " + eng::FormatFloat(e.position.x) + " " + eng::FormatFloat(e.position.y);
  line += " @" + e.target;
  // Negative zero compares equal to 0, so the signbit tests are what gets an offset of -0 written
  // out. With +0 on both axes the offset is left off, and the line ends at the target.
  if (e.offset.x != 0 || e.offset.y != 0 || std::signbit(e.offset.x) || std::signbit(e.offset.y))
    line += " " + Signed(e.offset.x) + " " + Signed(e.offset.y);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto events = eng::ParseScript(evc_fuzz::AsText(data, size), error);
  if (!events) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  std::string again;
  // Starting from 0 makes a negative first frame fail as well. Several events may share a frame,
  // since only a step backwards is refused.
  long last = 0;
  for (const eng::ScriptEvent& e : *events) {
    FUZZ_CHECK(e.frame >= last);
    last = e.frame;
    FUZZ_CHECK(std::isfinite(e.position.x) && std::isfinite(e.position.y));
    FUZZ_CHECK(std::isfinite(e.offset.x) && std::isfinite(e.offset.y));
    if (e.type == T::Key)
      FUZZ_CHECK(e.key == "left" || e.key == "right" || e.key == "up" || e.key == "down");
    again += Line(e) + "\n";
  }
  std::string againError;
  auto reread = eng::ParseScript(again, againError);
  FUZZ_CHECK(reread);
  // Checked before the loop below, which uses one index for both lists.
  FUZZ_CHECK(reread->size() == events->size());
  for (size_t i = 0; i < events->size(); ++i) {
    const eng::ScriptEvent &a = (*events)[i], &b = (*reread)[i];
    FUZZ_CHECK(a.type == b.type && a.frame == b.frame && a.target == b.target && a.key == b.key);
    // Compared exactly, with no tolerance, so the formatted text must carry enough digits to give
    // back the same float.
    FUZZ_CHECK(a.position.x == b.position.x && a.position.y == b.position.y);
    FUZZ_CHECK(a.offset.x == b.offset.x && a.offset.y == b.offset.y);
  }
  return 0;
}
