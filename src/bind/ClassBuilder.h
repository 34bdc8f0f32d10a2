#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "bind/Callable.h"
#include "bind/ClassInfo.h"
#include "bind/Context.h"
#include "bind/Invoker.h"
#include "bind/Params.h"
#include "bind/Registration.h"

namespace coil::Script {

// Operators offered to scripts through metamethods.
enum class Op { Add, Sub, Mul, Div, Mod, IDiv, Unm, Eq, Lt, Le };

const char* MetaName(Op op);

// Declares the members of one bound class. Every entry is a name, the C++
// member or callable, and the one-line summary that the API reference shows;
// functions may end with Params{...}, the names of their parameters.
// Declare a base (and its liveness hook) before the classes derived from it.
template <class T>
class ClassBuilder {
public:
  ClassBuilder(lua_State* L, ClassInfo& info) : m_L(L), m_info(&info) {}

  // A bound base class: its members are reachable on T and T counts as a kind of it.
  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
    ClassInfo* base = Context::Of(m_L).template Find<B>();
    if (!base) throw std::logic_error("Native." + m_info->name + ": bind its base class first");
    void* (*down)(void*) = nullptr;
    if constexpr (requires(B* b) { static_cast<T*>(b); }) {
      down = [](void* object) -> void* { return static_cast<T*>(static_cast<B*>(object)); };
    }
    DeclareBase(m_L, *m_info, *base, [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); },
                down);
    return *this;
  }

  // Objects that can be destroyed while scripts hold them: handles store
  // `handleOf(object)` (0 means none, pushed as nil) and every use asks
  // `resolve(handle)` for the object, null once it is gone. Classes derived
  // from T inherit the hook.
  ClassBuilder& Liveness(std::uint64_t (*handleOf)(const T&), T* (*resolve)(std::uint64_t)) {
    m_info->handleFunction = reinterpret_cast<void (*)()>(handleOf);
    m_info->resolveFunction = reinterpret_cast<void (*)()>(resolve);
    m_info->handleOf = [](const ClassInfo& root, const void* object) -> std::uint64_t {
      return reinterpret_cast<std::uint64_t (*)(const T&)>(root.handleFunction)(*static_cast<const T*>(object));
    };
    m_info->resolve = [](const ClassInfo& root, std::uint64_t handle) -> void* {
      return reinterpret_cast<T* (*)(std::uint64_t)>(root.resolveFunction)(handle);
    };
    DeclareLiveness(*m_info);
    return *this;
  }

  // Native.Class(args...), or Native.Class.new(args...), builds a script-owned T in place.
  template <class... A>
  ClassBuilder& Constructor(std::string summary, Params names = {}) {
    using Fn = Construct<T, A...>;
    DeclareMember(m_L, *m_info, "new", MemberKind::Constructor, std::move(summary),
                  Named(MakeOverload<Invoker<Fn, void, Receiver::None, 2, false>>(Fn{}), std::move(names.names)));
    return *this;
  }

  // Native.Class(args...) and Native.Class.new(args...) return what `factory`
  // returns (T, unique_ptr<T>, ...).
  template <class F>
  ClassBuilder& Constructor(F factory, std::string summary, Params names = {}) {
    DeclareMember(m_L, *m_info, "new", MemberKind::Constructor, std::move(summary),
                  Named(MakeOverload<Invoker<F, void, Receiver::None, 2, false>>(std::move(factory)),
                        std::move(names.names)));
    return *this;
  }

  // obj:Name(...): a member function of T (or of a base of T), or a free
  // function or lambda whose first parameter is T&, const T&, T* or const T*.
  // Declaring a name again adds an overload. Out<n...>/Ref<n...> mark parameters.
  template <class F, class... M>
  ClassBuilder& Method(std::string name, F function, std::string summary, M... marks) {
    if constexpr (!CallableTraits<F>::kIsMember) {
      using Receiver = typename DropFirst<typename CallableTraits<F>::Params>::Head;
      using Object = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<Receiver>>>;
      static_assert(std::is_class_v<Object> && std::is_base_of_v<Object, T> &&
                        (std::is_reference_v<Receiver> || std::is_pointer_v<Receiver>),
                    "a free function used as a method takes T&, const T&, T* or const T* first");
    }
    DeclareMember(m_L, *m_info, std::move(name), MemberKind::Method, std::move(summary),
                  Named(MakeOverload<MethodInvoker<F, 2, false, M...>>(std::move(function)), NamesIn(marks...)));
    return *this;
  }

  // Native.Class.Name(...).
  template <class F, class... M>
  ClassBuilder& Static(std::string name, F function, std::string summary, M... marks) {
    DeclareMember(m_L, *m_info, std::move(name), MemberKind::Static, std::move(summary),
                  Named(MakeOverload<Invoker<F, void, Receiver::None, 1, false, M...>>(std::move(function)),
                        NamesIn(marks...)));
    return *this;
  }

  // obj.name, read and (unless the member is const) written.
  template <class V, class C>
  ClassBuilder& Field(std::string name, V C::*field, std::string summary) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to T or a base of T");
    auto get = [field](T& self) -> V& { return self.*field; };
    if constexpr (std::is_const_v<V> || !std::is_copy_assignable_v<V>) {
      return DeclareAccessors(std::move(name), false, std::move(summary), get, nullptr);
    } else {
      auto set = [field](T& self, const V& value) { self.*field = value; };
      return DeclareAccessors(std::move(name), false, std::move(summary), get, set);
    }
  }

  // obj.name through a getter and a setter (members of T, or callables taking T first).
  template <class G, class S>
  ClassBuilder& Property(std::string name, G getter, S setter, std::string summary) {
    return DeclareAccessors(std::move(name), false, std::move(summary), std::move(getter), std::move(setter));
  }
  template <class G>
  ClassBuilder& Property(std::string name, G getter, std::string summary) {
    return DeclareAccessors(std::move(name), false, std::move(summary), std::move(getter), nullptr);
  }

  // Native.Class.name for a static variable.
  template <class V>
  ClassBuilder& StaticField(std::string name, V* variable, std::string summary) {
    auto get = [variable]() -> V& { return *variable; };
    if constexpr (std::is_const_v<V> || !std::is_copy_assignable_v<V>) {
      return DeclareAccessors(std::move(name), true, std::move(summary), get, nullptr);
    } else {
      auto set = [variable](const V& value) { *variable = value; };
      return DeclareAccessors(std::move(name), true, std::move(summary), get, set);
    }
  }
  template <class G, class S>
  ClassBuilder& StaticProperty(std::string name, G getter, S setter, std::string summary) {
    return DeclareAccessors(std::move(name), true, std::move(summary), std::move(getter), std::move(setter));
  }
  template <class G>
  ClassBuilder& StaticProperty(std::string name, G getter, std::string summary) {
    return DeclareAccessors(std::move(name), true, std::move(summary), std::move(getter), nullptr);
  }

  // An operator as a callable taking every operand (one for Unm, two otherwise).
  template <class F>
  ClassBuilder& Operator(Op op, F function, std::string summary = {}) {
    static_assert(!CallableTraits<F>::kIsMember, "operators take all operands: use a free function or lambda");
    DeclareMember(m_L, *m_info, MetaName(op), MemberKind::Operator, std::move(summary),
                  MakeOverload<Invoker<F, void, Receiver::None, 1, false>>(std::move(function)));
    return *this;
  }

  // The operator's C++ meaning on two T (or one, for Unm).
  template <Op O>
  ClassBuilder& Operator(std::string summary = {}) {
    return Operator(O, NaturalOperator<O>(), std::move(summary));
  }

  // tostring(obj): a member of T or a callable taking T, returning a string.
  template <class F>
  ClassBuilder& ToString(F function, std::string summary = {}) {
    DeclareMember(m_L, *m_info, "__tostring", MemberKind::Meta, std::move(summary),
                  MakeOverload<MethodInvoker<F, 2, false>>(std::move(function)));
    return *this;
  }

  // Hand-written lua_CFunctions, for what declarations cannot express.
  ClassBuilder& RawMethod(std::string name, lua_CFunction function, std::string signature, std::string summary) {
    DeclareRaw(m_L, *m_info, std::move(name), false, function, std::move(signature), std::move(summary));
    return *this;
  }
  ClassBuilder& RawStatic(std::string name, lua_CFunction function, std::string signature, std::string summary) {
    DeclareRaw(m_L, *m_info, std::move(name), true, function, std::move(signature), std::move(summary));
    return *this;
  }

  ClassInfo& Info() const { return *m_info; }

private:
  static std::unique_ptr<Overload> Named(std::unique_ptr<Overload> overload, std::vector<std::string> names) {
    overload->paramNames = std::move(names);
    return overload;
  }

  // The names among a declaration's trailing marks, empty when there are none.
  template <class... M>
  static std::vector<std::string> NamesIn([[maybe_unused]] const M&... marks) {
    std::vector<std::string> names;
    (
        [&] {
          if constexpr (std::is_same_v<M, Params>) names = marks.names;
        }(),
        ...);
    return names;
  }

  template <class F, int First, bool Assign, class... M>
  using MethodInvoker = Invoker<F, T, CallableTraits<F>::kIsMember ? Receiver::MemberFunction : Receiver::FirstParam,
                                First, Assign, M...>;

  template <class F, int First, bool Assign>
  using AccessorInvoker =
      std::conditional_t<!CallableTraits<F>::kIsMember && CallableTraits<F>::Params::kSize == (Assign ? 1 : 0),
                         Invoker<F, void, Receiver::None, First, Assign>, MethodInvoker<F, First, Assign>>;

  template <class G, class S>
  ClassBuilder& DeclareAccessors(std::string name, bool isStatic, std::string summary, G getter, S setter) {
    std::unique_ptr<Overload> set;
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      set = MakeOverload<AccessorInvoker<S, 3, true>>(std::move(setter));
    }
    DeclareProperty(m_L, *m_info, std::move(name), isStatic, std::move(summary),
                    MakeOverload<AccessorInvoker<G, 2, false>>(std::move(getter)), std::move(set));
    return *this;
  }

  template <Op O>
  static auto NaturalOperator() {
    if constexpr (O == Op::Add) return [](const T& a, const T& b) { return a + b; };
    if constexpr (O == Op::Sub) return [](const T& a, const T& b) { return a - b; };
    if constexpr (O == Op::Mul) return [](const T& a, const T& b) { return a * b; };
    if constexpr (O == Op::Div) return [](const T& a, const T& b) { return a / b; };
    if constexpr (O == Op::Mod) return [](const T& a, const T& b) { return a % b; };
    if constexpr (O == Op::IDiv) return [](const T& a, const T& b) { return a / b; };
    if constexpr (O == Op::Unm) return [](const T& a) { return -a; };
    if constexpr (O == Op::Eq) return [](const T& a, const T& b) -> bool { return a == b; };
    if constexpr (O == Op::Lt) return [](const T& a, const T& b) -> bool { return a < b; };
    if constexpr (O == Op::Le) return [](const T& a, const T& b) -> bool { return a <= b; };
  }

  lua_State* m_L;
  ClassInfo* m_info;
};

}  // namespace coil::Script
