#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bind/ConvertClass.h"
#include "bind/ErrorSink.h"
#include "bind/LuaFunctionRef.h"
#include "bind/LuaRef.h"
#include "bind/StackCheck.h"

namespace coil::Script {

template <>
struct Convert<LuaRef> {
  using Holder = LuaRef;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context&) { return "any"; }
  static bool Is(lua_State*, int) { return true; }
  static LuaRef Get(lua_State* L, int index, const ArgRef& ref) { return LuaRef(L, index, ref.RootSite()); }
  static void Push(lua_State* L, const LuaRef& value) { value.Push(L); }
};

template <>
struct Convert<LuaTableRef> {
  using Holder = LuaTableRef;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context&) { return "table"; }
  static bool Is(lua_State* L, int index) { return lua_istable(L, index) || lua_isnoneornil(L, index); }
  static LuaTableRef Get(lua_State* L, int index, const ArgRef& ref) {
    if (!Is(L, index)) ThrowArgError(L, index, ref, "table");
    return LuaTableRef(L, index, ref.RootSite());
  }
  static void Push(lua_State* L, const LuaTableRef& value) { value.Push(L); }
};

template <>
struct Convert<LuaFunctionRef> {
  using Holder = LuaFunctionRef;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context&) { return "function"; }
  static bool Is(lua_State* L, int index) { return lua_isfunction(L, index) || lua_isnoneornil(L, index); }
  static LuaFunctionRef Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_isfunction(L, index)) ThrowArgError(L, index, ref, "function");
    return LuaFunctionRef(L, index, 0, ref.RootSite());
  }
  static void Push(lua_State* L, const LuaFunctionRef& value) { value.Function().Push(L); }
};

// The std::function that core code receives for a script function.
template <class Sig>
class LuaCallable;

// A bound object passed by reference to a callback is lent to the script as a
// handle; everything else is converted by value.
template <class A, class V>
decltype(auto) Lend(V& value) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_lvalue_reference_v<A> && BoundObject<Plain>) {
    return &value;
  } else {
    return static_cast<V&>(value);
  }
}

template <class R, class... A>
class LuaCallable<R(A...)> {
public:
  explicit LuaCallable(std::shared_ptr<const LuaFunctionRef> function) : m_function(std::move(function)) {}

  R operator()(A... args) const {
    if constexpr (std::is_void_v<R>) {
      m_function->Call<void>(Lend<A>(args)...);
    } else {
      auto result = m_function->Call<R>(Lend<A>(args)...);
      return result ? std::move(*result) : R{};
    }
  }

  const LuaFunctionRef& Function() const { return *m_function; }

private:
  std::shared_ptr<const LuaFunctionRef> m_function;
};

template <class Sig>
std::function<Sig> MakeFunction(LuaFunctionRef function) {
  if (!function.IsSet()) return {};
  return LuaCallable<Sig>(std::make_shared<const LuaFunctionRef>(std::move(function)));
}

// The script function behind a std::function made by this layer; empty for
// native callables.
template <class Sig>
FunctionIdentity IdentityOf(const std::function<Sig>& function) {
  if (const auto* callable = function.template target<LuaCallable<Sig>>()) return callable->Function().Identity();
  return {};
}

// A native callable handed to scripts, as the upvalue of a C closure.
class NativeCallableBase {
public:
  virtual ~NativeCallableBase() = default;
  // Returns the result count, or -1 with an error message pushed.
  virtual int Call(lua_State* L) noexcept = 0;
};

void PushNativeCallable(lua_State* L, std::unique_ptr<NativeCallableBase> callable);

template <class R, class... A>
class NativeCallable final : public NativeCallableBase {
public:
  explicit NativeCallable(std::function<R(A...)> function) : m_function(std::move(function)) {}

  int Call(lua_State* L) noexcept override {
    static const Site site{"native function", ""};
    try {
      StackCheck check(L, "native function");
      return check.Returns(Run(L, site, std::index_sequence_for<A...>{}));
    } catch (const std::exception& error) {
      lua_pushstring(L, error.what());
    } catch (...) {
      lua_pushstring(L, "native function: unknown C++ exception");
    }
    return -1;
  }

private:
  template <std::size_t... I>
  int Run(lua_State* L, const Site& site, std::index_sequence<I...>) {
    std::tuple<typename ConvertFor<A>::Holder...> holders{
        ConvertFor<A>::Get(L, static_cast<int>(I) + 1, ArgRef{&site, static_cast<int>(I) + 1})...};
    if constexpr (std::is_void_v<R>) {
      m_function(static_cast<A>(std::get<I>(holders))...);
      return 0;
    } else {
      PushAs<R>(L, m_function(static_cast<A>(std::get<I>(holders))...));
      return 1;
    }
  }

  std::function<R(A...)> m_function;
};

// Callables cross as functions: script functions arrive as LuaCallable,
// native ones are pushed as C closures, and a LuaCallable pushed back to
// scripts is its original function.
template <class R, class... A>
struct Convert<std::function<R(A...)>> {
  using Holder = std::function<R(A...)>;
  static constexpr bool kNullable = true;
  // "fun(integer, Node): boolean": the callback signature the script function stands in for.
  static std::string Describe(const Context& context) {
    std::string params;
    ((params += (params.empty() ? "" : ", ") + ConvertFor<A>::Describe(context)), ...);
    std::string text = "fun(" + params + ")";
    if constexpr (!std::is_void_v<R>) text += ": " + ConvertFor<R>::Describe(context);
    return text;
  }
  static bool Is(lua_State* L, int index) { return lua_isfunction(L, index) || lua_isnoneornil(L, index); }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_isfunction(L, index)) ThrowArgError(L, index, ref, "function");
    return MakeFunction<R(A...)>(LuaFunctionRef(L, index, 0, ref.RootSite()));
  }
  static void Push(lua_State* L, const Holder& function) {
    if (!function) {
      lua_pushnil(L);
    } else if (const auto* callable = function.template target<LuaCallable<R(A...)>>()) {
      callable->Function().Function().Push(L);
    } else {
      PushNativeCallable(L, std::make_unique<NativeCallable<R, A...>>(function));
    }
  }
};

template <class R, LuaFunctionRef::Errors E, class... A>
CallResult<R> LuaFunctionRef::Run(A&&... args) const {
  CallFrame frame;
  if (!BeginCall(frame, static_cast<int>(sizeof...(A)), E)) return CallResult<R>{};
  lua_State* T = frame.thread;  // EndCall restores its stack on every path
  try {
    (PushAs<std::decay_t<A>>(T, std::forward<A>(args)), ...);
  } catch (const std::exception& error) {
    Fail(frame, E, error.what());
    return CallResult<R>{};
  }
  int count = frame.extra + static_cast<int>(sizeof...(A));
  if (lua_pcall(T, count, std::is_void_v<R> ? 0 : 1, frame.handler) != LUA_OK) {
    Fail(frame, E, lua_tostring(T, -1));
    return CallResult<R>{};
  }
  if constexpr (std::is_void_v<R>) {
    // A successful call with no results leaves the stack exactly as it was before the function was pushed.
    if (frame.handler != frame.restore) lua_settop(T, frame.restore);  // pops a handler pushed for this call
    --frame.env->callDepth;
    return true;
  } else {
    static_assert(!std::is_same_v<R, std::string_view> && !std::is_same_v<R, const char*>,
                  "the result string would dangle once popped");
    static const Site site{"script function", ""};
    CallResult<R> result;
    try {
      result.emplace(static_cast<R>(ConvertFor<R>::Get(T, -1, ArgRef{&site, ArgRef::kResult})));
    } catch (const std::exception& error) {
      Fail(frame, E, ResultErrorText(T, error.what()).c_str());
      return result;
    }
    EndCall(frame);
    return result;
  }
}

}  // namespace coil::Script
