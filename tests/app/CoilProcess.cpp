/*
 * Starts the coil executable with posix_spawn, waits for it to end and returns its exit code and
 * all it printed. Argument and environment strings are first gathered in vectors that own them,
 * and the pointer arrays handed to the spawn point into those vectors. Both output streams go to
 * files that are read only after the wait, so no pipe can fill up and stall the child.
 */
#include "CoilProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>

#include "support/TempFolder.h"

extern char** environ;

namespace coil::test {

// A closing newline adds no empty line, but blank lines inside stay: "a\n\nb\n" gives "a", "" and
// "b".
std::vector<std::string> CoilResult::ErrLines() const {
  std::vector<std::string> lines;
  std::string_view rest = err;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

CoilResult RunCoil(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                   const std::vector<std::pair<std::string, std::string>>& extraEnv) {
  std::vector<std::string> argStore{COIL_EXECUTABLE};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once argStore is complete, since a later insertion could move the
  // strings.
  for (std::string& arg : argStore) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=")) continue;
    envStore.emplace_back(variable);
  }
  for (const auto& [name, value] : extraEnv) envStore.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& variable : envStore) envp.push_back(variable.data());
  envp.push_back(nullptr);

  std::filesystem::create_directories(scratch);
  const std::string outPath = (scratch / "coil.out").string();
  const std::string errPath = (scratch / "coil.err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (spawned != 0) throw std::runtime_error("cannot start " + argStore[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  CoilResult result;
  // A child ended by a signal gets 128 plus the signal number, as shells report it: signal 6 gives
  // 134.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = TempFolder::Read(outPath);
  result.err = TempFolder::Read(errPath);
  return result;
}

}  // namespace coil::test
