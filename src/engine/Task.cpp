/*
 * Moves control between the nested coroutines of one started task and passes their waits to its
 * scheduler. Awaiting a child makes it the record's current coroutine; when it ends, the awaiting
 * one becomes current again, so the scheduler resumes the innermost.
 */
#include "engine/Task.h"

#include "engine/TaskScheduler.h"
#include "engine/Wait.h"

namespace coil {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) const noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) {
    if (promise.record != nullptr) promise.record->current = promise.continuation;
    return promise.continuation;
  }
  // The outermost coroutine has nobody to continue, so control returns to the scheduler's resume
  // call.
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::NestedAwaiter::await_suspend(Handle parent) const noexcept {
  promise_type& promise = child.promise();
  // The child shares the parent's record, which is how a wait inside it finds the scheduler.
  promise.record = parent.promise().record;
  promise.continuation = parent;
  if (promise.record != nullptr) promise.record->current = child;
  return child;
}

void Task::NestedAwaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace detail {
namespace {

// Needs a coroutine that runs under a started task; otherwise record is null.
TaskScheduler& SchedulerOf(Task::Handle suspended) { return *suspended.promise().record->scheduler; }

}  // namespace

void SuspendForNextFrame(Task::Handle h) { SchedulerOf(h).Suspend(h, TaskWait::NextFrame); }
void SuspendForEndOfFrame(Task::Handle h) { SchedulerOf(h).Suspend(h, TaskWait::EndOfFrame); }
void SuspendForGameTime(Task::Handle h, double seconds) { SchedulerOf(h).Suspend(h, TaskWait::GameTime, seconds); }
void SuspendForRealTime(Task::Handle h, double seconds) { SchedulerOf(h).Suspend(h, TaskWait::RealTime, seconds); }
void SuspendUntil(Task::Handle h, bool (*poll)(void*), void* context) {
  SchedulerOf(h).Suspend(h, TaskWait::Condition, 0.0, poll, context);
}

}  // namespace detail
}  // namespace coil
