#pragma once

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bind/Box.h"
#include "bind/Callable.h"
#include "bind/ClassInfo.h"
#include "bind/ConvertClass.h"
#include "bind/LuaFunctionRef.h"
#include "bind/StackCheck.h"

namespace coil::Script {

// How a bound callable receives the object it is called on.
enum class Receiver {
  None,            // statics, constructors, operators: every parameter comes from the script
  MemberFunction,  // (self.*fn)(args...)
  FirstParam,      // fn(self, args...): a free function or lambda used as a method
};

// Pushes "<site>: <what>" for an exception thrown by native code.
void PushNativeError(lua_State* L, const Site& site, const char* what);

// The generated thunk body for one callable. `First` is the stack index of
// the first script argument; with `Assign` the single argument is the value
// assigned to a property. Arguments are converted into holders that live for
// the call, out and ref parameters are pushed after the result.
template <class Fn, class Owner, Receiver Recv, int First, bool Assign, class... Marks>
struct Invoker {
  using Traits = CallableTraits<Fn>;
  using Return = typename Traits::Return;
  using AllParams = typename Traits::Params;
  using Params =
      std::conditional_t<Recv == Receiver::FirstParam, typename DropFirst<AllParams>::Type, AllParams>;
  static constexpr std::size_t kCount = Params::kSize;

  template <std::size_t I>
  using P = typename TypeAt<I, Params>::Type;

  template <std::size_t I>
  static constexpr ParamMode kMode = ModeOf<static_cast<int>(I) + 1, Marks...>::kValue;

  // The value type of an out or ref parameter (T& or T*).
  template <std::size_t I>
  using OutValue = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<P<I>>>>;

  template <std::size_t I>
  static constexpr bool CheckParam() {
    using Param = P<I>;
    if constexpr (kMode<I> != ParamMode::In) {
      static_assert((std::is_lvalue_reference_v<Param> || std::is_pointer_v<Param>) &&
                        !std::is_const_v<std::remove_pointer_t<std::remove_reference_t<Param>>>,
                    "out and ref parameters must be non-const T& or T*");
    } else if constexpr (std::is_lvalue_reference_v<Param> && !std::is_const_v<std::remove_reference_t<Param>>) {
      static_assert(BoundObject<std::remove_reference_t<Param>>,
                    "mark non-const reference parameters as Out<n> or Ref<n>");
    }
    return true;
  }

  template <std::size_t... I>
  static constexpr std::array<bool, kCount> Nullables(std::index_sequence<I...>) {
    return {(CheckParam<I>() && (kMode<I> == ParamMode::Out      ? true
                                 : kMode<I> == ParamMode::Ref    ? Convert<OutValue<I>>::kNullable
                                                                 : ConvertFor<P<I>>::kNullable))...};
  }
  template <std::size_t... I>
  static constexpr std::array<ParamMode, kCount> Modes(std::index_sequence<I...>) {
    return {kMode<I>...};
  }
  static constexpr std::array<bool, kCount> kNullables = Nullables(std::make_index_sequence<kCount>{});
  static constexpr std::array<ParamMode, kCount> kModes = Modes(std::make_index_sequence<kCount>{});

  // The 1-based position of parameter I among the script's arguments.
  static constexpr int LuaPosition(std::size_t index) {
    int position = 0;
    for (std::size_t i = 0; i <= index && i < kCount; ++i) {
      if (kModes[i] != ParamMode::Out) ++position;
    }
    return position;
  }
  static constexpr int LuaArgs() { return kCount == 0 ? 0 : LuaPosition(kCount - 1); }
  static constexpr int MinArgs() {
    int minimum = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
      if (kModes[i] != ParamMode::Out && !kNullables[i]) minimum = LuaPosition(i);
    }
    return minimum;
  }
  static constexpr int kLuaArgs = LuaArgs();
  static constexpr int kMinArgs = MinArgs();

  template <std::size_t I>
  using Holder = std::conditional_t<kMode<I> == ParamMode::In, typename ConvertFor<P<I>>::Holder, OutValue<I>>;

  template <std::size_t I>
  static Holder<I> MakeHolder(lua_State* L, const Site& site) {
    constexpr int position = LuaPosition(I);
    ArgRef ref{&site, Assign ? ArgRef::kAssigned : position};
    if constexpr (kMode<I> == ParamMode::In) {
      return ConvertFor<P<I>>::Get(L, First + position - 1, ref);
    } else if constexpr (kMode<I> == ParamMode::Ref) {
      return static_cast<OutValue<I>>(Convert<OutValue<I>>::Get(L, First + position - 1, ref));
    } else {
      return OutValue<I>{};
    }
  }

  template <std::size_t I, class H>
  static decltype(auto) Pass(H& holder) {
    using Param = P<I>;
    if constexpr (kMode<I> != ParamMode::In && std::is_pointer_v<Param>) {
      return &holder;
    } else if constexpr (std::is_lvalue_reference_v<Param>) {
      return static_cast<Param>(holder);
    } else {
      return static_cast<Param>(std::move(holder));
    }
  }

  template <std::size_t I, class H>
  static int PushOut(lua_State* L, H& holder) {
    if constexpr (kMode<I> == ParamMode::In) {
      return 0;
    } else {
      Convert<OutValue<I>>::Push(L, holder);
      return 1;
    }
  }

  template <class Self, class Tuple, std::size_t... I>
  static decltype(auto) Call(Fn& fn, Self* self, Tuple& holders, std::index_sequence<I...>) {
    if constexpr (Recv == Receiver::MemberFunction) {
      return (self->*fn)(Pass<I>(std::get<I>(holders))...);
    } else if constexpr (Recv == Receiver::FirstParam) {
      using SelfParam = typename DropFirst<AllParams>::Head;
      if constexpr (std::is_pointer_v<SelfParam>) {
        return fn(self, Pass<I>(std::get<I>(holders))...);
      } else {
        return fn(*self, Pass<I>(std::get<I>(holders))...);
      }
    } else {
      return fn(Pass<I>(std::get<I>(holders))...);
    }
  }

  template <std::size_t... I>
  static int Run(lua_State* L, const Overload& overload, std::index_sequence<I...> sequence) {
    const Member& member = *overload.member;
    Owner* self = nullptr;
    if constexpr (Recv != Receiver::None) self = static_cast<Owner*>(CheckSelf(L, member));
    std::tuple<Holder<I>...> holders{MakeHolder<I>(L, member.site)...};
    int results = 0;
    if constexpr (kIsConstruct<Fn>) {
      PushInline<Return>(L, RequireClass<Return>(L), Pass<I>(std::get<I>(holders))...);
      results = 1;
    } else {
      Fn& fn = *static_cast<Fn*>(overload.callable.get());
      if constexpr (std::is_void_v<Return>) {
        Call(fn, self, holders, sequence);
      } else {
        PushAs<Return>(L, Call(fn, self, holders, sequence));
        results = 1;
      }
    }
    ((results += PushOut<I>(L, std::get<I>(holders))), ...);
    return results;
  }

  static int Invoke(lua_State* L, const Overload& overload) noexcept {
    try {
      StackCheck check(L, overload.member->name.c_str());
      return check.Returns(Run(L, overload, std::make_index_sequence<kCount>{}));
    } catch (const ScriptError& error) {
      lua_pushstring(L, error.what());
    } catch (const std::exception& error) {
      PushNativeError(L, overload.member->site, error.what());
    } catch (...) {
      PushNativeError(L, overload.member->site, "unknown C++ exception");
    }
    return -1;
  }

  template <std::size_t... I>
  static bool MatchAll([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, std::index_sequence<I...>) {
    return (MatchOne<I>(L, first) && ...);
  }
  template <std::size_t I>
  static bool MatchOne(lua_State* L, int first) {
    constexpr int index = LuaPosition(I) - 1;
    if constexpr (kMode<I> == ParamMode::Out) {
      return true;
    } else if constexpr (kMode<I> == ParamMode::Ref) {
      return Convert<OutValue<I>>::Is(L, first + index);
    } else {
      return ConvertFor<P<I>>::Is(L, first + index);
    }
  }
  static bool Matches(lua_State* L, int first) { return MatchAll(L, first, std::make_index_sequence<kCount>{}); }

  template <std::size_t... I>
  static std::string Describe(const Context& context, std::index_sequence<I...>) {
    std::string params;
    std::string results;
    auto add = [](std::string& list, std::string text) {
      if (!list.empty()) list += ", ";
      list += text;
    };
    if constexpr (!std::is_void_v<Return>) add(results, ConvertFor<Return>::Describe(context));
    (
        [&] {
          if constexpr (kMode<I> == ParamMode::In) {
            add(params, ConvertFor<P<I>>::Describe(context));
          } else {
            if constexpr (kMode<I> == ParamMode::Ref) add(params, Convert<OutValue<I>>::Describe(context));
            add(results, Convert<OutValue<I>>::Describe(context));
          }
        }(),
        ...);
    return "(" + params + ")" + (results.empty() ? std::string() : " -> " + results);
  }
  static std::string Describe(const Context& context) {
    return Describe(context, std::make_index_sequence<kCount>{});
  }
};

template <class Inv, class Fn>
std::unique_ptr<Overload> MakeOverload(Fn fn) {
  auto overload = std::make_unique<Overload>();
  overload->invoke = &Inv::Invoke;
  overload->matches = &Inv::Matches;
  overload->describe = static_cast<std::string (*)(const Context&)>(&Inv::Describe);
  overload->minArgs = Inv::kMinArgs;
  overload->maxArgs = Inv::kLuaArgs;
  overload->callable = std::make_shared<Fn>(std::move(fn));
  return overload;
}

}  // namespace coil::Script

namespace coil::Script {

// The typed check for hand-written functions: the value at `index` as the
// parameter type P, or a ScriptError such as
// "Snake.SnakeCS.MoveTo: argument 2 expected number, got string".
template <class P>
typename ConvertFor<P>::Holder Check(lua_State* L, int index, const Site& site, int position) {
  return ConvertFor<P>::Get(L, index, ArgRef{&site, position});
}

// Runs the body of a hand-written lua_CFunction (returning its result count)
// so that Check errors and C++ exceptions become Lua errors raised after the
// body's objects are destroyed:
//   int Lerp(lua_State* L) {
//     return GuardedCall(L, kSite, [L] { ...; return 1; });
//   }
// The lambda must capture by reference or copy only trivially destructible values.
int RaiseError(lua_State* L);

template <class Body>
int GuardedCall(lua_State* L, const Site& site, Body&& body) {
  int results = -1;
  try {
    results = body();
  } catch (const ScriptError& error) {
    lua_pushstring(L, error.what());
  } catch (const std::exception& error) {
    PushNativeError(L, site, error.what());
  } catch (...) {
    PushNativeError(L, site, "unknown C++ exception");
  }
  if (results < 0) return RaiseError(L);
  return results;
}

}  // namespace coil::Script
