#pragma once

#include <utility>

#include "engine/Task.h"

namespace coil::detail {

void SuspendForNextFrame(Task::Handle suspended);
void SuspendForEndOfFrame(Task::Handle suspended);
void SuspendForGameTime(Task::Handle suspended, double seconds);
void SuspendForRealTime(Task::Handle suspended, double seconds);
void SuspendUntil(Task::Handle suspended, bool (*poll)(void*), void* context);

}  // namespace coil::detail

// What a task can wait for (co_await Wait::Seconds(1.5);). Every wait but a
// condition already true lasts at least until the next frame.
namespace coil::Wait {

// Resumes after the Update pass of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::SuspendForNextFrame(h); }
  void await_resume() const noexcept {}
};

// Resumes at the end-of-frame point (after rendering) of this frame, or of the
// next one when already there or between frames.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::SuspendForEndOfFrame(h); }
  void await_resume() const noexcept {}
};

// Resumes after the Update pass of the first frame at which that much scaled
// game time has passed (to within a nanosecond of round-off).
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::SuspendForGameTime(h, seconds); }
  void await_resume() const noexcept {}
};

// The same in unscaled real time.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::SuspendForRealTime(h, seconds); }
  void await_resume() const noexcept {}
};

// Continues at once when the predicate holds already, else polls it after
// every later Update pass and resumes when it holds.
template <class Predicate>
struct Until {
  explicit Until(Predicate p) : predicate(std::move(p)) {}
  Predicate predicate;
  bool await_ready() { return static_cast<bool>(predicate()); }
  void await_suspend(Task::Handle h) { detail::SuspendUntil(h, &Poll, &predicate); }
  void await_resume() const noexcept {}
  static bool Poll(void* context) { return static_cast<bool>((*static_cast<Predicate*>(context))()); }
};
template <class Predicate>
Until(Predicate) -> Until<Predicate>;

}  // namespace coil::Wait
