/*
 * Fills the global type registry before a test engine exists.
 */
#include "tests/harness.h"

#include "game/register.h"

namespace evc_test {

void RegisterGameOnce() {
  // Initialised on the first call only; later harnesses skip it.
  static bool done = [] {
    RegisterGameTypes(eng::Registry::Global());
    return true;
  }();
  (void)done;
}

}  // namespace evc_test
