#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

namespace coil::Script {

template <class... T>
struct TypeList {
  static constexpr std::size_t kSize = sizeof...(T);
};

template <std::size_t I, class List>
struct TypeAt;
template <std::size_t I, class... T>
struct TypeAt<I, TypeList<T...>> {
  using Type = std::tuple_element_t<I, std::tuple<T...>>;
};

// What a bindable callable looks like: its result, its parameters and, for
// member functions, the class it is called on.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {
  static constexpr bool kIsMember = false;
  using Object = void;
};

template <class R, class... A>
struct FunctionTraits {
  using Return = R;
  using Params = TypeList<A...>;
  static constexpr bool kIsMember = false;
  using Object = void;
};

template <class R, class... A>
struct CallableTraits<R (*)(A...)> : FunctionTraits<R, A...> {};
template <class R, class... A>
struct CallableTraits<R (*)(A...) noexcept> : FunctionTraits<R, A...> {};

template <class R, class C, class... A>
struct MemberTraits : FunctionTraits<R, A...> {
  static constexpr bool kIsMember = true;
  using Object = C;
};

template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...)> : MemberTraits<R, C, A...> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const> : MemberTraits<R, const C, A...> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : MemberTraits<R, C, A...> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : MemberTraits<R, const C, A...> {};

// Drops the first parameter: the receiver of a free function used as a method.
template <class List>
struct DropFirst {
  using Type = TypeList<>;
  using Head = void;
};
template <class First, class... Rest>
struct DropFirst<TypeList<First, Rest...>> {
  using Type = TypeList<Rest...>;
  using Head = First;
};

// Parameters marked as out (not passed by the script, returned after the
// result) or ref (passed and returned), by 1-based parameter position.
template <int... Positions>
struct Out {};
template <int... Positions>
struct Ref {};

enum class ParamMode { In, Out, Ref };

template <int Position, class... Marks>
struct ModeOf {
  static constexpr ParamMode kValue = ParamMode::In;
};
// Marks of other kinds (parameter names) say nothing about the mode.
template <int Position, class Other, class... Rest>
struct ModeOf<Position, Other, Rest...> : ModeOf<Position, Rest...> {};
template <int Position, int... P, class... Rest>
struct ModeOf<Position, Out<P...>, Rest...> {
  static constexpr ParamMode kValue = ((P == Position) || ...) ? ParamMode::Out : ModeOf<Position, Rest...>::kValue;
};
template <int Position, int... P, class... Rest>
struct ModeOf<Position, Ref<P...>, Rest...> {
  static constexpr ParamMode kValue = ((P == Position) || ...) ? ParamMode::Ref : ModeOf<Position, Rest...>::kValue;
};

// A constructor as a callable: builds T in place inside the userdata.
template <class T, class... A>
struct Construct {};

template <class T, class... A>
struct CallableTraits<Construct<T, A...>> : FunctionTraits<T, A...> {};

template <class F>
inline constexpr bool kIsConstruct = false;
template <class T, class... A>
inline constexpr bool kIsConstruct<Construct<T, A...>> = true;

}  // namespace coil::Script
