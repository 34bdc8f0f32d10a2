#include "app/ScriptWatcher.h"

#include <limits>
#include <system_error>
#include <utility>

namespace coil {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScriptExtension = ".lua";

}  // namespace

ScriptWatcher::ScriptWatcher(fs::path folder) : m_folder(std::move(folder)) {
  while (!Step(std::numeric_limits<std::size_t>::max())) {
  }
  m_previous = std::move(m_current);
  m_current.clear();
}

bool ScriptWatcher::Step(std::size_t budget) {
  std::error_code error;
  if (!m_walk) {
    m_walk.emplace(m_folder, fs::directory_options::skip_permission_denied, error);
    // A missing folder is an empty walk: scripts that appear later count as added.
    if (error) m_walk.emplace();
  }
  fs::recursive_directory_iterator& walk = *m_walk;
  for (std::size_t seen = 0; walk != fs::recursive_directory_iterator() && seen < budget; ++seen) {
    const fs::directory_entry& entry = *walk;
    if (entry.path().extension() == kScriptExtension && entry.is_regular_file(error) &&
        m_current.size() < kMaxScripts) {
      Stamp stamp;
      stamp.time = entry.last_write_time(error);
      stamp.size = entry.file_size(error);
      m_current.emplace(entry.path().lexically_relative(m_folder).generic_string(), stamp);
    }
    walk.increment(error);
    // An entry that vanished under the walk ends it; the next walk sees the rest.
    if (error) walk = fs::recursive_directory_iterator();
  }
  if (walk != fs::recursive_directory_iterator()) return false;
  m_walk.reset();
  return true;
}

bool ScriptWatcher::Poll() {
  if (!Step(kEntriesPerPoll)) return false;
  const bool changed = m_current != m_previous;
  m_previous = std::move(m_current);
  m_current.clear();
  return changed;
}

}  // namespace coil
