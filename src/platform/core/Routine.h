#pragma once
// Timed routines: C++20 coroutines that suspend on a frame, a physics step, a delay or a condition.
//
//   qv::Routine Blink(Light& light) {
//     while (true) { light.toggle(); co_await qv::WaitSeconds{0.5f}; }
//   }
//   component.startRoutine(Blink(light));   // the first step runs inside this call
//
// A routine belongs to the component that started it and ends when that component stops its routines,
// when its object is deactivated, or when it is destroyed.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace qv {

/// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { NextFrame, PhysicsStep, GameSeconds, RealSeconds, Condition };

/// Type-erased pointer to a condition that lives in the suspended coroutine frame (no allocation).
struct ConditionRef {
  bool (*test)(const void* callable) = nullptr;
  const void* callable = nullptr;
  bool operator()() const { return test(callable); }
};

namespace detail {
/// Coroutine frames come from free lists by size, so starting a routine during play allocates nothing
/// once the game has warmed up. Main thread only.
void* allocateRoutineFrame(std::size_t size);
void releaseRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

/// The coroutine return type of a timed routine. Hand it to Component::startRoutine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    float waitSeconds = 0;
    ConditionRef condition;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    static void* operator new(std::size_t size) { return detail::allocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::releaseRoutineFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up ownership of the coroutine frame to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Kind;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes on the next frame, after the update hooks.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
/// Resumes at the next physics step, before the world steps.
struct NextPhysicsStep : detail::SimpleWait<WaitKind::PhysicsStep> {};
/// Resumes once `seconds` of game time have passed; never while the time scale is 0.
struct WaitSeconds : detail::SimpleWait<WaitKind::GameSeconds> {};
/// Resumes once `seconds` of real time have passed, through a pause.
struct WaitRealSeconds : detail::SimpleWait<WaitKind::RealSeconds> {};

/// Resumes on the first frame at which `condition()` is true, tested once a frame.
/// Pass a named condition (`auto ready = [&] {...}; co_await WaitUntil{ready};`): GCC 12 destroys a
/// capturing lambda written inside the co_await expression twice.
template <class Condition>
struct WaitUntil {
  Condition condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = WaitKind::Condition;
    h.promise().condition = {[](const void* c) { return (*static_cast<const Condition*>(c))(); }, &condition};
  }
  void await_resume() const noexcept {}
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

/// Identifies a started routine, so it can be stopped on its own. Stale ids are ignored.
struct RoutineId {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
};

}  // namespace qv
