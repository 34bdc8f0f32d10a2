#pragma once

#include <cstddef>
#include <functional>

namespace coil {

// The list of destroy callbacks of every SingletonBase singleton, so that all
// of them can be dropped together.
class SingletonManager {
public:
  using VoidDelegate = std::function<void()>;

  // Appends fun (duplicates allowed). Safe from any thread, since singletons
  // are created on whichever thread first asks for them.
  static void RegSingleton(VoidDelegate fun);

  // Calls every registered callback in registration order and empties the
  // list. The list is taken out before the walk: a callback that creates a
  // singleton registers it in the fresh list, which this call leaves alone.
  static void DestroyAllSingleton();

  static std::size_t RegisteredCount();
};

}  // namespace coil
