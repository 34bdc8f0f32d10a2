/*
 * Registers the integer list with scripts, almost wholly by pointers to its own member functions.
 * Arguments go through unchanged, so counting positions from 1 and refusing those out of range is
 * the work of IntList itself.
 */
#include "bind/Bind.h"
#include "script/lua/StdlibBindings.h"
#include "script/stdlib/IntList.h"

namespace coil::Lua {

void BindIntList(Script::Binder& b) {
  using Stdlib::IntList;
  // The two constructors differ in their argument: none, or a table that arrives as a vector and
  // is moved on to the list. For a list of three values, Insert takes positions 1 to 4, where 4
  // appends. ToTable is bound to Values and hands out a new table, so changing that table leaves
  // the list as it was.
  b.Class<IntList>("Std.IntList", "A list of 32-bit integers; positions count from 1, as in Lua tables.")
      .Constructor<>("An empty list.")
      .Constructor([](std::vector<std::int32_t> values) { return IntList(std::move(values)); },
                   "A list of the table's values.", Script::Params{"values"})
      .Property("Count", &IntList::Count, "Values held.")
      .Method("Get", &IntList::Get, "The value at a position; an error outside 1..Count.", Script::Params{"position"})
      .Method("Set", &IntList::Set, "Replaces the value at a position.", Script::Params{"position", "value"})
      .Method("Add", &IntList::Add, "Appends a value.", Script::Params{"value"})
      .Method("AddRange", &IntList::AddRange, "Appends a table's values.", Script::Params{"values"})
      .Method("Insert", &IntList::Insert, "Inserts before a position; Count + 1 appends.",
              Script::Params{"position", "value"})
      .Method("RemoveAt", &IntList::RemoveAt, "Removes the value at a position.", Script::Params{"position"})
      .Method("Remove", &IntList::Remove, "Removes the first equal value; whether there was one.",
              Script::Params{"value"})
      .Method("Clear", &IntList::Clear, "Removes every value.")
      .Method("Contains", &IntList::Contains, "Whether an equal value is held.", Script::Params{"value"})
      .Method("IndexOf", &IntList::IndexOf, "The position of the first equal value; nil when none.",
              Script::Params{"value"})
      .Method("Sort", &IntList::Sort, "Sorts in increasing order.")
      .Method("Reverse", &IntList::Reverse, "Reverses the order.")
      .Method("ToTable", &IntList::Values, "The values as a new table.");
}

}  // namespace coil::Lua
