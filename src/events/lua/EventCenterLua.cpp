#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bind/Bind.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "events/EventCenter.h"
#include "events/EventEmitError.h"
#include "events/lua/EventsBindings.h"
#include "events/lua/ScriptListener.h"
#include "events/lua/ScriptValues.h"
#include "events/lua/SelfArgument.h"

namespace coil::Lua {
namespace {

// The listener signatures a script may register, by the names scripts give.
enum class Kind { None, Int, String, Params, Json, Node };

// Shown in the error for an unknown kind, so it has to follow changes to the names in KindNamed.
constexpr const char* kKindNames = "none, int, string, EventParams, JsonObject or Node";

// An empty tag that carries an argument list as a type, from which a generic lambda deduces Args.
template <class... Args>
struct Signature {};

// Turns a run-time kind into template arguments: Kind::Int makes f see Args as int, Kind::None as
// an empty pack. f is instantiated for all six signatures whichever kind arrives, so its body must
// compile for each of them.
template <class F>
void WithSignature(Kind kind, F&& f) {
  switch (kind) {
    case Kind::None: return f(Signature<>{});
    case Kind::Int: return f(Signature<int>{});
    case Kind::String: return f(Signature<std::string>{});
    case Kind::Params: return f(Signature<EventParamsPtr>{});
    case Kind::Json: return f(Signature<JsonObjectPtr>{});
    case Kind::Node: return f(Signature<Handle<Node>>{});
  }
}

// The match is exact, so "Int" is refused; on false, kind keeps the value it had.
bool KindNamed(std::string_view name, Kind& kind) {
  static constexpr std::pair<std::string_view, Kind> kNames[] = {
      {"none", Kind::None},          {"int", Kind::Int},         {"string", Kind::String},
      {"EventParams", Kind::Params}, {"JsonObject", Kind::Json}, {"Node", Kind::Node}};
  for (const auto& [text, value] : kNames) {
    if (name == text) {
      kind = value;
      return true;
    }
  }
  return false;
}

// The kind of the action already under name; none when there is no action
// (or one of a signature scripts cannot name, whose type error then says which).
Kind KindOf(const IEventEmitter& emitter, const std::string& name) {
  // A null action stays null through every cast below and so ends at Kind::None.
  const std::shared_ptr<IEventAction> action = emitter.Find(name);
  if (dynamic_cast<EventAction<int>*>(action.get())) return Kind::Int;
  if (dynamic_cast<EventAction<std::string>*>(action.get())) return Kind::String;
  if (dynamic_cast<EventAction<EventParamsPtr>*>(action.get())) return Kind::Params;
  if (dynamic_cast<EventAction<JsonObjectPtr>*>(action.get())) return Kind::Json;
  if (dynamic_cast<EventAction<Handle<Node>>*>(action.get())) return Kind::Node;
  return Kind::None;
}

// The arguments of On, Once and RemoveListener: (name, fn [, self] [, kind]).
struct ListenerArguments {
  std::string name;
  int self = 0;  // stack index, 0 for none
  Kind kind = Kind::None;
  // Tells an explicit "none" from a kind left out; only the latter is looked up from the existing
  // action.
  bool kindGiven = false;
};

// Reads from stack index 2 on, index 1 being the EventCenter; next is where the kind is expected.
// With ("hp", fn, obj, "int") self is 4 and the kind is read at 5; with ("hp", fn, "int") self
// stays 0 and the kind is read at 4.
ListenerArguments ReadListener(lua_State* L, const Script::Site& site) {
  ListenerArguments read;
  read.name = Script::Check<std::string>(L, 2, site, 1);
  if (!lua_isfunction(L, 3)) Script::ThrowArgError(L, 3, Script::ArgRef{&site, 2}, "function");
  int next = 4;
  const int selfType = lua_type(L, 4);
  if (selfType == LUA_TTABLE || selfType == LUA_TUSERDATA) {
    read.self = 4;
    next = 5;
  } else if (selfType == LUA_TNIL && lua_gettop(L) >= 5) {
    // An explicit nil as self holds its place only when something follows it: (name, fn, nil,
    // "int") reads the kind at 5. A lone nil at index 4 is taken as an absent kind instead.
    next = 5;
  }
  // The type is tested exactly, so a number is refused as a kind although Lua could convert it to
  // a string.
  if (lua_type(L, next) == LUA_TSTRING) {
    read.kindGiven = true;
    if (!KindNamed(lua_tostring(L, next), read.kind)) {
      Script::ThrowArgError(L, next, Script::ArgRef{&site, next - 1},
                            std::string("a listener kind (") + kKindNames + ")",
                            "'" + std::string(lua_tostring(L, next)) + "'");
    }
  } else if (!lua_isnoneornil(L, next)) {
    Script::ThrowArgError(L, next, Script::ArgRef{&site, next - 1},
                          next == 4 ? "a table or userdata as self, or a listener kind" : "a listener kind");
  }
  // next is the last index a valid call can fill: ("hp", fn, "int", obj) has next 4 but five stack
  // values, and is refused instead of losing obj.
  if (lua_gettop(L) > next) {
    Script::ThrowSiteError(site, "takes (name, function [, self] [, kind]), got " + Script::TypeListAt(L, 2));
  }
  return read;
}

enum class Registration { On, Once, Remove };

int Register(lua_State* L, const Script::Site& site, Registration registration) {
  return Script::GuardedCall(L, site, [L, &site, registration] {
    IEventEmitter& emitter = SelfArgument<EventCenter>(L, site);
    ListenerArguments read = ReadListener(L, site);
    if (!read.kindGiven) read.kind = KindOf(emitter, read.name);
    WithSignature(read.kind, [&]<class... Args>(Signature<Args...>) {
      if (registration == Registration::Remove) {
        // Found by identity alone: no reference is taken.
        const ListenerId id = ScriptListenerId(Script::IdentityAt(L, 3, read.self));
        emitter.RemoveListener(read.name, Listener<Args...>([](Args...) {}, id));
        return;
      }
      const auto listener = MakeScriptCallable<Listener<Args...>>(Script::LuaFunctionRef(L, 3, read.self, site));
      if (registration == Registration::On) {
        emitter.On(read.name, listener);
      } else {
        emitter.Once(read.name, listener);
      }
    });
    return 0;
  });
}

int On(lua_State* L) {
  static const Script::Site site{"EventCenter", "On"};
  return Register(L, site, Registration::On);
}

int Once(lua_State* L) {
  static const Script::Site site{"EventCenter", "Once"};
  return Register(L, site, Registration::Once);
}

int RemoveListener(lua_State* L) {
  static const Script::Site site{"EventCenter", "RemoveListener"};
  return Register(L, site, Registration::Remove);
}

// Raises name with as many values as the script gave: Emit("hp", 5, "x") has stack values 3 and 4
// to convert, so args gets two entries.
int Emit(lua_State* L) {
  static const Script::Site site{"EventCenter", "Emit"};
  return Script::GuardedCall(L, site, [L] {
    IEventEmitter& emitter = SelfArgument<EventCenter>(L, site);
    const std::string name = Script::Check<std::string>(L, 2, site, 1);
    std::vector<Value> args;
    for (int index = 3; index <= lua_gettop(L); ++index) {
      // Error positions leave out the EventCenter at index 1, so stack index 3 is reported as
      // argument 2.
      args.push_back(ToValue(L, index, TableMode::Copy, site, index - 1));
    }
    try {
      emitter.Emit(name, args);
    } catch (const EventEmitError& error) {
      // The listener's message and traceback, as they are.
      throw Script::ScriptError(error.what());
    }
    return 0;
  });
}

int RemoveAllListenersByObj(lua_State* L) {
  static const Script::Site site{"EventCenter", "RemoveAllListenersByObj"};
  return Script::GuardedCall(L, site, [L] {
    IEventEmitter& emitter = SelfArgument<EventCenter>(L, site);
    const int type = lua_type(L, 2);
    if (type != LUA_TTABLE && type != LUA_TUSERDATA) {
      Script::ThrowArgError(L, 2, Script::ArgRef{&site, 1}, "table or userdata");
    }
    emitter.RemoveAllListenersByObj(ScriptListenerTarget(L, 2));
    return 0;
  });
}

}  // namespace

void BindEventCenter(Script::Binder& b) {
  b.Class<EventCenter>("EventCenter", "The process-wide emitter: events raised and listened to by name.")
      .Static("GetInstance", &EventCenter::GetInstance, "The one instance, made on first use.")
      .RawMethod("On", &On, "(name, fn [, self] [, kind])",
                 "Calls fn (as fn(self, ...) with self) on every raise of name; kind fixes the argument.")
      .RawMethod("Once", &Once, "(name, fn [, self] [, kind])", "Calls fn on the next raise of name only.")
      .RawMethod("RemoveListener", &RemoveListener, "(name, fn [, self] [, kind])",
                 "Removes the first once-registration of fn on self, or else its latest registration.")
      .RawMethod("Emit", &Emit, "(name, ...)",
                 "Raises name with the arguments; a listener's error stops it and is raised again here.")
      .Method("RemoveAllListeners", &IEventEmitter::RemoveAllListeners, "Removes every listener of name.",
              Script::Params{"name"})
      .RawMethod("RemoveAllListenersByObj", &RemoveAllListenersByObj, "(obj)",
                 "Removes, under every name, the listeners registered on obj as self.")
      .Method("Clear", &IEventEmitter::Clear, "Forgets every name and its listeners.");
}

}  // namespace coil::Lua
