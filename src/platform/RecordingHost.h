#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/HostBridge.h"

namespace coil {

// A host that keeps every call it gets, in order, and answers each from a
// table of answers by method name, else with the result type's empty value
// (0, false, ""). Tests install one; DesktopHost builds on it.
class RecordingHost : public HostBridge {
public:
  HostValue Call(const HostCall& call) override;

  const std::vector<HostCall>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }
  // The calls of that method, in order.
  std::vector<HostCall> CallsOf(const std::string& method) const;
  // "Class.method(arg, arg)" per call, for readable test expectations.
  std::vector<std::string> CallLines() const;

  // What calls of the method answer from now on.
  void SetAnswer(const std::string& method, HostValue answer) { m_answers[method] = std::move(answer); }

protected:
  // The answer to a call already recorded.
  virtual HostValue Answer(const HostCall& call);

private:
  std::vector<HostCall> m_calls;
  std::map<std::string, HostValue> m_answers;
};

}  // namespace coil
