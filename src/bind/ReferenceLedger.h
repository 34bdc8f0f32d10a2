#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bind/ScriptError.h"

namespace coil::Script {

// Who holds each registry reference that Coil's holders (LuaRef and the
// types built on it) took in one environment, by reference number. It lives
// in the environment's token, so it outlives the environment: a holder that
// still keeps a reference after the environment is gone stays listed under
// its owner's name until it lets go, which is how a leaked reference is
// found. Writes cost a slot store (the slots grow to the most references
// held at once). Main thread only.
class ReferenceLedger {
public:
  // `typeName` is a static string: lua_typename's.
  void Take(int ref, const Site& owner, const char* typeName);
  void Release(int ref);
  // Renames the owner of a held reference (a holder that keeps a value made
  // for it elsewhere, such as a component's script table).
  void SetOwner(int ref, const Site& owner);
  // The owner of a held reference; the unnamed owner for any other.
  Site OwnerOf(int ref) const;

  std::size_t HeldCount() const { return m_held; }
  // "Snake.SnakeCS.SetOnCollide (function)" for every held reference, by reference number.
  std::vector<std::string> Held() const;

  // The environment closes: the owners' names, which may point into its
  // binding data, are copied.
  void Freeze();

private:
  struct Entry {
    Site owner;
    std::string frozenOwner;
    const char* typeName = "";
    bool held = false;
  };
  std::string OwnerName(const Entry& entry) const;

  std::vector<Entry> m_entries;
  std::size_t m_held = 0;
  bool m_frozen = false;
};

// The owner of references whose holder gave no name.
inline constexpr Site kUnnamedHolder{"an unnamed holder", ""};

}  // namespace coil::Script
