// Timed routines: C++20 coroutines owned by a component. Inside a member function
// returning Routine, write `co_await WaitSeconds(2.3f);` (game time, scaled),
// `co_await NextFrame();` or `co_await WaitRealSeconds(1);` (unscaled).
// Start one with Component::StartRoutine; it ends with its component or by StopRoutine.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Frame, GameSeconds, RealSeconds } kind = Kind::Frame;
  double remaining = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // A routine runs up to its first wait as soon as it is started.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  /// Runs the routine up to its next wait.
  void Resume() {
    if (!Done()) handle_.resume();
  }
  RoutineWait& Wait() { return handle_.promise().wait; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game (scaled) time; frozen while the time scale is 0.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {{RoutineWait::Kind::GameSeconds, seconds}};
}
/// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
  return {{RoutineWait::Kind::RealSeconds, seconds}};
}
/// Waits until the next frame's routine pass.
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::Frame, 0}}; }

}  // namespace eng
