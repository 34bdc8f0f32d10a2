#pragma once

#include <string>

namespace coil {

// The folders the game reads and writes, set by the host (the coil
// executable's options) or by tests, with defaults:
//
//   persistent data path   $XDG_DATA_HOME/coil, else ~/.local/share/coil: the
//                          per-user writable folder; downloaded updates live
//                          in its "upd" folder;
//   application data path  the game's folder (default: the working directory
//                          when first asked);
//   built-in resources     <application data path>/Resources;
//   shipped assets         <application data path>/assets: what the device
//                          addresses as the application data path followed by
//                          "!assets" (the application package's assets
//                          folder); shipped resource packages live in its
//                          "res" folder.
//
// The derived folders follow the application data path unless set
// themselves. Paths are kept without a trailing separator. Main thread only.
class AppPaths {
public:
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(std::string path);

  static std::string ApplicationDataPath();
  static void SetApplicationDataPath(std::string path);

  static std::string BuiltinResourcesPath();
  static void SetBuiltinResourcesPath(std::string path);

  static std::string ShippedAssetsPath();
  static void SetShippedAssetsPath(std::string path);

  // PersistentDataPath() + "/upd".
  static std::string UpdatePath();

  // Back to the defaults.
  static void Reset();
};

}  // namespace coil
