#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace coil {

// The types that cross to the host app and back. On Android they are the
// Java types int, long, boolean and String (and void for no result).
enum class HostType { Void, Int, Long, Bool, String };
using HostValue = std::variant<std::monostate, std::int32_t, std::int64_t, bool, std::string>;

HostType TypeOf(const HostValue& value);
const char* HostTypeName(HostType type);
// The value as text for log lines and rules: "12", "true", the string itself.
std::string HostValueText(const HostValue& value);

// One call into the host app: a static method of a named class, or an
// instance method of the app's current activity.
struct HostCall {
  enum class Target { StaticMethod, ActivityMethod };
  Target target = Target::StaticMethod;
  // The host class ("com.example.Activity"); empty for an activity method.
  std::string className;
  std::string method;
  std::vector<HostValue> arguments;
  HostType result = HostType::Void;

  // "Class.method" or "activity.method", for messages.
  std::string Describe() const;
};

// A failed host call: a missing class or method, a failure inside the host,
// or no host at all. Nothing in the bridge catches it.
class HostCallError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The host app as the bridge calls it. An Android build implements it over
// JNI (docs/host-bridge.md); the desktop coil installs DesktopHost, tests a
// RecordingHost. One host is installed per process; main thread only.
class HostBridge {
public:
  virtual ~HostBridge() = default;

  // Makes the call. Returns a value of call.result's type (monostate for
  // Void) or throws HostCallError.
  virtual HostValue Call(const HostCall& call) = 0;

  // The installed host, or null.
  static std::shared_ptr<HostBridge> Current();
  // Installs a host (null uninstalls); returns the one it replaces.
  static std::shared_ptr<HostBridge> Install(std::shared_ptr<HostBridge> host);

  // Calls through the installed host and checks that the answer has the
  // type asked for; throws HostCallError without a host or on a wrong type.
  static HostValue Invoke(const HostCall& call);

  // Typed calls: R is void, std::int32_t, std::int64_t, bool or std::string,
  // and so is each argument.
  template <class R, class... Args>
  static R CallStatic(std::string_view className, std::string_view method, Args... args) {
    return Typed<R>(HostCall::Target::StaticMethod, className, method, {HostValue(std::move(args))...});
  }
  template <class R, class... Args>
  static R CallActivity(std::string_view method, Args... args) {
    return Typed<R>(HostCall::Target::ActivityMethod, {}, method, {HostValue(std::move(args))...});
  }

private:
  template <class R>
  static constexpr HostType TypeFor() {
    if constexpr (std::is_void_v<R>) return HostType::Void;
    else if constexpr (std::is_same_v<R, std::int32_t>) return HostType::Int;
    else if constexpr (std::is_same_v<R, std::int64_t>) return HostType::Long;
    else if constexpr (std::is_same_v<R, bool>) return HostType::Bool;
    else {
      static_assert(std::is_same_v<R, std::string>, "a host call answers void, int32, int64, bool or string");
      return HostType::String;
    }
  }

  template <class R>
  static R Typed(HostCall::Target target, std::string_view className, std::string_view method,
                 std::vector<HostValue> arguments) {
    HostCall call{target, std::string(className), std::string(method), std::move(arguments), TypeFor<R>()};
    HostValue answer = Invoke(call);
    if constexpr (!std::is_void_v<R>) return std::get<R>(std::move(answer));
  }
};

}  // namespace coil
