// How many processors the game may run on, and the thread pools sized from it. On Linux that
// is the process's affinity (pinned to one core, or given two by the system, it uses those,
// not every core of the machine); in a browser built without workers there are no threads.
#pragma once

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// The processors this process may use, at least 1.
int UsableCpus();

/// Threads that draw a frame's bands beside the one that asks (up to 8 drawing in all).
int DrawingThreads(int cpus);
/// Threads that make sprites' pictures in the background; 0 makes them on the main thread.
int RasterThreads(int cpus);

/// Lets the calling thread give way to the frame's where the two share a processor (one or
/// two usable): a thread that makes pictures ahead runs in the time the frames leave (on
/// Linux, a lower priority for this thread alone).
void YieldToFrames();

}  // namespace eng
