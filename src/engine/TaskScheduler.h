#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace coil {

class Component;
class Engine;
class TaskScheduler;

enum class TaskWait { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition };

// Book-keeping of one started task (the outermost coroutine and whichever
// nested one is suspended). Records are reused; the generation tells handles apart.
struct TaskRecord {
  TaskScheduler* scheduler = nullptr;
  Task::Handle root;
  Task::Handle current;
  Component* owner = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  std::int64_t orderSlot = -1;
  TaskWait wait = TaskWait::None;
  std::uint64_t eligibleFrame = 0;
  double until = 0.0;
  bool (*poll)(void*) = nullptr;
  void* pollContext = nullptr;
  bool active = false;
  bool running = false;
  bool stopRequested = false;
};

// Runs the engine's tasks: resumes them at the two resume points of a frame
// (after Update, and at the end of the frame) and stops them on request. A
// task stopped while it runs is destroyed as soon as it next suspends.
class TaskScheduler {
public:
  explicit TaskScheduler(Engine& engine);
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskHandle Start(Task task, Component& owner);
  // Stops the task if it is running and (with an owner given) belongs to owner.
  void Stop(TaskHandle handle, const Component* owner = nullptr);
  void StopAll(Component& owner);
  bool IsRunning(TaskHandle handle) const;
  std::size_t RunningCount() const;

  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();

  void Suspend(Task::Handle suspended, TaskWait wait, double seconds = 0.0, bool (*poll)(void*) = nullptr,
               void* context = nullptr);

private:
  void Resume(TaskRecord& record);
  void StopRecord(TaskRecord& record);
  void Finish(TaskRecord& record);
  bool Ready(const TaskRecord& record, bool endOfFrame) const;
  void Compact();

  Engine& m_engine;
  std::vector<std::unique_ptr<TaskRecord>> m_records;
  std::vector<std::uint32_t> m_free;
  // Running tasks in start order; finished ones leave holes until the next pass ends.
  std::vector<TaskRecord*> m_order;
  bool m_orderHoles = false;
};

}  // namespace coil
