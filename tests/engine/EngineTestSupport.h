/*
 * Shared helpers for the engine tests: a component that writes its lifecycle callbacks to a log, a
 * capture for warnings and errors, and tolerant vector comparison. A test creates a CallLog,
 * attaches recorders through AddRecorder, runs frames and then checks counts or positions in the
 * log. The log is held by plain pointer, so it must outlive the recorders, whose last callbacks
 * may come when the engine is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"

namespace coil {

// GoogleTest finds this through the namespace of the argument, so it would not be picked up from
// coil::test.
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

}  // namespace coil

namespace coil::test {

// Records every lifecycle notification of the components that share it, as
// "<tag>.<Callback>" lines.
struct CallLog {
  std::vector<std::string> lines;
  void Add(const std::string& tag, const char* what) { lines.push_back(tag + "." + what); }
  int Count(const std::string& line) const {
    int count = 0;
    for (const auto& l : lines) count += l == line ? 1 : 0;
    return count;
  }
  // Gives the first match, or -1. A missing line thus sorts before every present one, so an order
  // check should also make sure the line exists.
  int IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) return static_cast<int>(i);
    }
    return -1;
  }
};

// Awake runs inside AddComponent, so the log and tag are handed over through
// statics that the constructor reads (see AddRecorder).
class Recorder : public Component {
public:
  static inline CallLog* s_nextLog = nullptr;
  static inline std::string s_nextTag;

  Recorder() : log(s_nextLog), tag(s_nextTag) {}

  CallLog* log;
  std::string tag;

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }

private:
  void Add(const char* what) {
    // Without a log nothing is recorded; an empty tag falls back to the component's name.
    if (log != nullptr) log->Add(tag.empty() ? Name() : tag, what);
  }
};

inline void ExpectNearV(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// T must derive from Recorder, whose constructor picks up the statics.
template <class T = Recorder>
T* AddRecorder(Node& node, CallLog& log, const std::string& tag) {
  Recorder::s_nextLog = &log;
  Recorder::s_nextTag = tag;
  T* added = node.AddComponent<T>();
  // Cleared again so that a recorder added by other means does not write to this log.
  Recorder::s_nextLog = nullptr;
  Recorder::s_nextTag.clear();
  return added;
}

// Log lines the engine wrote while it lives.
class LogCapture {
public:
  LogCapture() {
    EngineLog::SetDefaultSinkEnabled(false);
    m_id = EngineLog::Subscribe([this](const std::string& message, const std::string&, LogType type) {
      // Warnings are collected too, despite the field's name; plain log lines are ignored.
      if (type == LogType::Error || type == LogType::Warning) errors.push_back(message);
    });
  }
  ~LogCapture() {
    EngineLog::Unsubscribe(m_id);
    EngineLog::SetDefaultSinkEnabled(true);
  }
  std::vector<std::string> errors;

private:
  EngineLog::ListenerId m_id = 0;
};

}  // namespace coil::test
