#include "platform/sdl/usable_cpus.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {

int UsableCpus() {
  if constexpr (!kHasThreads) return 1;
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int DrawingThreads(int cpus) {
  if constexpr (!kHasThreads) return 0;
  return std::clamp(cpus, 1, 8) - 1;
}

int RasterThreads(int cpus) {
  if constexpr (!kHasThreads) return 0;
  // One even on a single core: a picture made beside the frames never holds one up for long.
  return std::clamp(cpus / 2, 1, 4);
}

void YieldToFrames() {
#ifdef __linux__
  // Only where it shares the frame's processor: with cores of their own, pictures made at a
  // lower priority would only be made later (and wait longer for a busy machine), more of
  // them in memory at once. On Linux a priority is each thread's own, named by its id.
  if (UsableCpus() > 2) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace eng
