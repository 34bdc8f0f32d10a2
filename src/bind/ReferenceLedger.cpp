/*
 * Keeps one slot per registry reference number: Take fills it, Release only clears its held flag,
 * and queries pass over slots that are not held. Until Freeze the owner is a Site turned into text
 * on demand; afterwards only the copied strings are read, so no stored Site pointer is followed.
 */
#include "bind/ReferenceLedger.h"

namespace coil::Script {

void ReferenceLedger::Take(int ref, const Site& owner, const char* typeName) {
  if (ref <= 0) return;
  const auto slot = static_cast<std::size_t>(ref);
  if (slot >= m_entries.size()) m_entries.resize(slot + 1);
  Entry& entry = m_entries[slot];
  // Taking a number that is already held replaces its owner without counting it twice.
  if (!entry.held) ++m_held;
  entry.owner = owner;
  entry.typeName = typeName;
  entry.held = true;
  if (m_frozen) entry.frozenOwner = SiteName(owner);
}

void ReferenceLedger::Release(int ref) {
  const auto slot = static_cast<std::size_t>(ref);
  if (ref <= 0 || slot >= m_entries.size() || !m_entries[slot].held) return;
  m_entries[slot].held = false;
  --m_held;
}

void ReferenceLedger::SetOwner(int ref, const Site& owner) {
  const auto slot = static_cast<std::size_t>(ref);
  if (ref <= 0 || slot >= m_entries.size() || !m_entries[slot].held) return;
  m_entries[slot].owner = owner;
  if (m_frozen) m_entries[slot].frozenOwner = SiteName(owner);
}

Site ReferenceLedger::OwnerOf(int ref) const {
  const auto slot = static_cast<std::size_t>(ref);
  // Once frozen, even a held reference reports the unnamed owner; its name is left to Held.
  if (ref <= 0 || slot >= m_entries.size() || !m_entries[slot].held || m_frozen) return kUnnamedHolder;
  return m_entries[slot].owner;
}

std::string ReferenceLedger::OwnerName(const Entry& entry) const {
  return m_frozen ? entry.frozenOwner : SiteName(entry.owner);
}

std::vector<std::string> ReferenceLedger::Held() const {
  std::vector<std::string> held;
  for (const Entry& entry : m_entries) {
    if (entry.held) held.push_back(OwnerName(entry) + " (" + entry.typeName + ")");
  }
  return held;
}

void ReferenceLedger::Freeze() {
  if (m_frozen) return;
  for (Entry& entry : m_entries) {
    // The name must be copied before the next line overwrites the Site it is built from.
    if (entry.held) entry.frozenOwner = SiteName(entry.owner);
    entry.owner = kUnnamedHolder;
  }
  m_frozen = true;
}

}  // namespace coil::Script
