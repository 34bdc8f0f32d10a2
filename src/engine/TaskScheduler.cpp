/*
 * Runs component-owned coroutines across frames. Start runs a task at once up to its first wait;
 * Suspend then records what it waits for, and the two per-frame passes resume the tasks whose wait
 * is over, in starting order. Records are reused, with a generation that makes old handles stale.
 * Ending a task leaves a null in the order list, which the passes close up once their loop is
 * done, so positions hold while tasks start and stop one another.
 */
#include "engine/TaskScheduler.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"

namespace coil {

TaskScheduler::TaskScheduler(Engine& engine) : m_engine(engine) {}

TaskScheduler::~TaskScheduler() {
  // Goes by index and rereads the size, since destroying a frame can run destructors that start
  // tasks and grow the list.
  for (std::size_t i = 0; i < m_order.size(); ++i) {
    if (m_order[i] != nullptr && m_order[i]->active) Finish(*m_order[i]);
  }
}

TaskHandle TaskScheduler::Start(Task task, Component& owner) {
  if (!task.Valid()) return {};
  if (owner.IsDestroying() || !owner.GetNode().ActiveInHierarchy()) {
    EngineLog::Error("StartTask: the node \"" + owner.Name() + "\" is inactive or being destroyed; the task does not run");
    return {};
  }
  TaskRecord* record = nullptr;
  // A reused record keeps the generation that Finish raised, so handles to its former task do not
  // match the new one.
  if (!m_free.empty()) {
    record = m_records[m_free.back()].get();
    m_free.pop_back();
  } else {
    m_records.push_back(std::make_unique<TaskRecord>());
    record = m_records.back().get();
    record->index = static_cast<std::uint32_t>(m_records.size() - 1);
    record->scheduler = this;
  }
  record->root = task.Release();
  record->current = record->root;
  record->root.promise().record = record;
  record->owner = &owner;
  record->wait = TaskWait::None;
  record->active = true;
  record->running = false;
  record->stopRequested = false;
  record->orderSlot = static_cast<std::int64_t>(m_order.size());
  m_order.push_back(record);
  ++owner.m_taskCount;

  // Taken before the first run: a task that ends without waiting raises the generation in Finish,
  // and the caller then gets a handle that is already stale.
  const TaskHandle handle{record->index, record->generation};
  Resume(*record);
  return handle;
}

void TaskScheduler::Suspend(Task::Handle suspended, TaskWait wait, double seconds, bool (*poll)(void*),
                            void* context) {
  TaskRecord& record = *suspended.promise().record;
  record.current = suspended;
  record.wait = wait;
  record.poll = poll;
  record.pollContext = context;
  const std::uint64_t frame = m_engine.FrameCount();
  const bool beforeEndOfFrame = m_engine.InFrame() && m_engine.Phase() != FramePhase::EndOfFrame;
  // An end-of-frame wait made during update in frame 10 can end in frame 10; made in the
  // end-of-frame phase, it lasts until frame 11. Other waits go to the next frame at least, even
  // for zero seconds.
  record.eligibleFrame = (wait == TaskWait::EndOfFrame && beforeEndOfFrame) ? frame : frame + 1;
  // NaN, infinite and negative times count as zero, so such a wait ends on the next frame.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  if (wait == TaskWait::GameTime) record.until = m_engine.Time() + seconds;
  if (wait == TaskWait::RealTime) record.until = m_engine.UnscaledTime() + seconds;
}

namespace {

// Frame times that add up to the wait in decimal (60 frames of 1/60 s for
// one second) must end it despite binary round-off.
constexpr double kTimeSlack = 1e-9;

}  // namespace

// The flag separates the two passes: end-of-frame waits end in the second, the rest in the first.
// A condition is polled once the eligible frame is reached, so its callback context must live as
// long as the wait.
bool TaskScheduler::Ready(const TaskRecord& record, bool endOfFrame) const {
  if (m_engine.FrameCount() < record.eligibleFrame) return false;
  switch (record.wait) {
    case TaskWait::EndOfFrame: return endOfFrame;
    case TaskWait::NextFrame: return !endOfFrame;
    case TaskWait::GameTime: return !endOfFrame && m_engine.Time() + kTimeSlack >= record.until;
    case TaskWait::RealTime: return !endOfFrame && m_engine.UnscaledTime() + kTimeSlack >= record.until;
    case TaskWait::Condition: return !endOfFrame && record.poll(record.pollContext);
    case TaskWait::None: return false;
  }
  return false;
}

void TaskScheduler::ResumeAfterUpdate() {
  // Tasks started during the pass wait at least for the next frame, so the
  // pass only visits the ones present when it began.
  const std::size_t count = m_order.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskRecord* record = m_order[i];
    // A task already on the call stack is skipped, as resuming a coroutine that is not suspended
    // is undefined.
    if (record != nullptr && !record->running && Ready(*record, false)) Resume(*record);
  }
  Compact();
}

void TaskScheduler::ResumeAtEndOfFrame() {
  const std::size_t count = m_order.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskRecord* record = m_order[i];
    if (record != nullptr && !record->running && Ready(*record, true)) Resume(*record);
  }
  Compact();
}

void TaskScheduler::Resume(TaskRecord& record) {
  // Cleared before resuming, because the coroutine sets its next wait through Suspend during the
  // call.
  record.wait = TaskWait::None;
  record.running = true;
  record.current.resume();
  record.running = false;
  // A stop requested while the task ran takes effect here, once it has suspended or ended.
  if (record.stopRequested || record.root.done()) Finish(record);
}

void TaskScheduler::Stop(TaskHandle handle, const Component* owner) {
  if (handle.IsNull() || handle.index >= m_records.size()) return;
  TaskRecord& record = *m_records[handle.index];
  if (!record.active || record.generation != handle.generation) return;
  // A null owner lets the handle alone decide; otherwise a component can stop just its own tasks.
  if (owner != nullptr && record.owner != owner) return;
  StopRecord(record);
}

void TaskScheduler::StopAll(Component& owner) {
  for (std::size_t i = 0; i < m_order.size(); ++i) {
    TaskRecord* record = m_order[i];
    if (record != nullptr && record->active && record->owner == &owner) StopRecord(*record);
  }
}

// A running coroutine's frame cannot be destroyed under it, so the stop is noted and Resume
// carries it out.
void TaskScheduler::StopRecord(TaskRecord& record) {
  if (record.running) {
    record.stopRequested = true;
    return;
  }
  Finish(record);
}

void TaskScheduler::Finish(TaskRecord& record) {
  // The record is released before the frame is destroyed: destructors of the
  // task's locals may start or stop tasks.
  Task::Handle root = record.root;
  Component* owner = record.owner;
  record.root = {};
  record.current = {};
  record.owner = nullptr;
  record.active = false;
  record.stopRequested = false;
  // Skips 0 on wrap-around, as TaskHandle treats generation 0 as null.
  if (++record.generation == 0) record.generation = 1;
  if (record.orderSlot >= 0) {
    m_order[static_cast<std::size_t>(record.orderSlot)] = nullptr;
    record.orderSlot = -1;
    m_orderHoles = true;
  }
  // From here a new task may take this record, so the rest works on the local copies of root and
  // owner.
  m_free.push_back(record.index);
  if (owner != nullptr) --owner->m_taskCount;

  if (!root) return;
  // A task stopped midway is not done, so nothing is logged for it.
  if (root.done() && root.promise().error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(root.promise().error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    const std::string where = owner != nullptr ? " on \"" + owner->Name() + "\"" : std::string();
    EngineLog::Error("Task failed" + where + ": " + what);
  }
  root.destroy();
}

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, and B's orderSlot goes
// from 2 to 1. Without that update, Finish would clear another task's entry.
void TaskScheduler::Compact() {
  if (!m_orderHoles) return;
  std::size_t kept = 0;
  for (TaskRecord* record : m_order) {
    if (record == nullptr) continue;
    record->orderSlot = static_cast<std::int64_t>(kept);
    m_order[kept++] = record;
  }
  m_order.resize(kept);
  m_orderHoles = false;
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
  if (handle.IsNull() || handle.index >= m_records.size()) return false;
  const TaskRecord& record = *m_records[handle.index];
  return record.active && record.generation == handle.generation;
}

std::size_t TaskScheduler::RunningCount() const {
  std::size_t count = 0;
  for (const TaskRecord* record : m_order) count += record != nullptr ? 1 : 0;
  return count;
}

}  // namespace coil
