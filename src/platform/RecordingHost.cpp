#include "platform/RecordingHost.h"

namespace coil {
namespace {

HostValue EmptyValue(HostType type) {
  switch (type) {
    case HostType::Int: return std::int32_t{0};
    case HostType::Long: return std::int64_t{0};
    case HostType::Bool: return false;
    case HostType::String: return std::string();
    case HostType::Void: break;
  }
  return {};
}

}  // namespace

HostValue RecordingHost::Call(const HostCall& call) {
  m_calls.push_back(call);
  return Answer(call);
}

HostValue RecordingHost::Answer(const HostCall& call) {
  if (const auto found = m_answers.find(call.method); found != m_answers.end()) return found->second;
  return EmptyValue(call.result);
}

std::vector<HostCall> RecordingHost::CallsOf(const std::string& method) const {
  std::vector<HostCall> found;
  for (const HostCall& call : m_calls) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

std::vector<std::string> RecordingHost::CallLines() const {
  std::vector<std::string> lines;
  for (const HostCall& call : m_calls) {
    std::string line = call.Describe() + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
      line += (i == 0 ? "" : ", ") + HostValueText(call.arguments[i]);
    }
    lines.push_back(line + ")");
  }
  return lines;
}

}  // namespace coil
