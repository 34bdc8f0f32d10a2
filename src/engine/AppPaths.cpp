/*
 * Resolves the program's data directories from one process-wide settings record. A setter stores
 * an override, and a getter without one falls back to a default. The persistent and application
 * defaults are stored at first read, whereas the other paths, unless overridden, are built from
 * those two on each call and follow later changes.
 */
#include "engine/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace coil {
namespace {

// An empty optional means that no path has been set or, for the first two, worked out yet.
struct Settings {
  std::optional<std::string> persistent;
  std::optional<std::string> application;
  std::optional<std::string> builtin;
  std::optional<std::string> shipped;
};

Settings& Current() {
  static Settings settings;
  return settings;
}

// Lets callers append "/name" without doubling the slash: "/data//" becomes "/data", while a lone
// "/" stays.
std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string DefaultPersistentPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; an empty or relative value falls through to HOME, and then to
  // the temporary directory.
  if (xdg != nullptr && xdg[0] == '/') return Trimmed(std::string(xdg) + "/coil");
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return Trimmed(std::string(home) + "/.local/share/coil");
  return Trimmed((std::filesystem::temp_directory_path() / "coil").string());
}

std::string DefaultApplicationPath() {
  std::error_code error;
  const auto cwd = std::filesystem::current_path(error);
  // The error_code overload reports failure without throwing, and "." then stands in for the
  // directory.
  return error ? std::string(".") : Trimmed(cwd.string());
}

}  // namespace

std::string AppPaths::PersistentDataPath() {
  Settings& settings = Current();
  if (!settings.persistent) settings.persistent = DefaultPersistentPath();
  return *settings.persistent;
}

void AppPaths::SetPersistentDataPath(std::string path) { Current().persistent = Trimmed(std::move(path)); }

std::string AppPaths::ApplicationDataPath() {
  Settings& settings = Current();
  if (!settings.application) settings.application = DefaultApplicationPath();
  return *settings.application;
}

void AppPaths::SetApplicationDataPath(std::string path) { Current().application = Trimmed(std::move(path)); }

std::string AppPaths::BuiltinResourcesPath() {
  const Settings& settings = Current();
  return settings.builtin ? *settings.builtin : ApplicationDataPath() + "/Resources";
}

void AppPaths::SetBuiltinResourcesPath(std::string path) { Current().builtin = Trimmed(std::move(path)); }

std::string AppPaths::ShippedAssetsPath() {
  const Settings& settings = Current();
  return settings.shipped ? *settings.shipped : ApplicationDataPath() + "/assets";
}

void AppPaths::SetShippedAssetsPath(std::string path) { Current().shipped = Trimmed(std::move(path)); }

std::string AppPaths::UpdatePath() { return PersistentDataPath() + "/upd"; }

// Drops overrides and stored defaults alike, so the next read consults the environment and working
// directory again.
void AppPaths::Reset() { Current() = Settings{}; }

}  // namespace coil
