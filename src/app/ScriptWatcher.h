#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace coil {

// Tells when a script under a folder (every *.lua below it) was added,
// removed or written, for `coil --watch`. Poll runs once per frame and looks
// at no more than kEntriesPerPoll folder entries, so a large folder is
// walked over several frames; a change shows once a whole walk is done and
// differs from the walk before. At most kMaxScripts scripts are followed.
class ScriptWatcher {
public:
  static constexpr std::size_t kEntriesPerPoll = 64;
  static constexpr std::size_t kMaxScripts = 4096;

  // Takes the first look at the folder at once, so that a change made after
  // construction is seen.
  explicit ScriptWatcher(std::filesystem::path folder);

  // Whether a walk finished in this call and found the scripts changed
  // since the previous one.
  bool Poll();

private:
  // What tells a script was written: its time and its size.
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Snapshot = std::map<std::string, Stamp>;

  // Walks on for up to `budget` entries; true when the walk is complete.
  bool Step(std::size_t budget);

  std::filesystem::path m_folder;
  std::optional<std::filesystem::recursive_directory_iterator> m_walk;
  Snapshot m_previous;
  Snapshot m_current;
};

}  // namespace coil
