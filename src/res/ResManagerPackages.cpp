/*
 * Finds, opens, registers and unloads resource packages, and loads assets out of them.
 * LoadAssetBundle only opens a package file; LoadAB adds the registry m_ABCntr on top, keyed by
 * lower-case name, so a package is opened once and then shared. LoadFromBundleImmediate turns an
 * asset name into a package and an asset inside it, registers the dependencies first, and then
 * loads with the resolver, which searches that same registry.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/EngineLog.h"
#include "engine/AppPaths.h"
#include "engine/assets/ResourceName.h"
#include "res/ResManager.h"

namespace coil {
namespace {

constexpr std::string_view kPackageAssetFormat = "assets/resources/";
constexpr std::string_view kPackageAssetExtension = ".prefab";

// The overload with an error code reports a missing or unreadable path as false instead of
// throwing.
bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string ResManager::GetBundlePath(const std::string& bundleName) {
  return AppPaths::PersistentDataPath() + "/upd/res/" + ResourceName::ToLower(bundleName);
}

std::string ResManager::GetStreamAssetsBundlePath(const std::string& bundleName) {
  return AppPaths::ShippedAssetsPath() + "/res/" + ResourceName::ToLower(bundleName);
}

std::shared_ptr<ResourcePackage> ResManager::LoadAssetBundle(const std::string& name) {
  // An empty name is turned down without a log entry; other rejected names are logged.
  if (!ResourceName::IsSafe(name)) {
    if (!name.empty()) EngineLog::Error("ResManager.LoadAssetBundle: \"" + name + "\" leaves the package folders");
    return nullptr;
  }
  std::string error;
  std::shared_ptr<ResourcePackage> package;
  const std::string updated = GetBundlePath(name);
  const std::string shipped = GetStreamAssetsBundlePath(name);
  // The shipped file is considered only when no update copy exists.
  if (IsFile(updated)) {
    std::ifstream file(updated, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.bad()) {
      package = ResourcePackage::OpenMemory(std::move(bytes), error);
    } else {
      error = "cannot read \"" + updated + "\"";
    }
  } else if (IsFile(shipped)) {
    package = ResourcePackage::OpenFile(shipped, error);
  } else {
    // A package found in neither folder is an ordinary outcome, so it is not logged; only a file
    // that fails to open is.
    return nullptr;
  }
  if (!package) EngineLog::Error("ResManager.LoadAssetBundle: " + error);
  return package;
}

std::shared_ptr<ResourcePackage> ResManager::LoadAB(const std::string& bundleName) {
  std::string lower = ResourceName::ToLower(bundleName);
  if (const auto registered = m_ABCntr.find(lower); registered != m_ABCntr.end()) return registered->second;
  std::shared_ptr<ResourcePackage> package = LoadAssetBundle(lower);
  // Failures are not remembered, so a later call looks for the file again.
  if (package) m_ABCntr.emplace(std::move(lower), package);
  return package;
}

void ResManager::LoadAB(const std::vector<std::string>& abList) {
  for (const std::string& name : abList) LoadAB(name);
}

void ResManager::_UnLoadAB(const std::string& bundleName, bool unloadAllLoadedObjects) {
  const auto registered = m_ABCntr.find(ResourceName::ToLower(bundleName));
  if (registered == m_ABCntr.end()) return;
  // This reference keeps the package alive after its registry entry is erased, until Unload has
  // returned.
  const std::shared_ptr<ResourcePackage> package = registered->second;
  m_ABCntr.erase(registered);
  package->Unload(unloadAllLoadedObjects);
}

void ResManager::UnLoadAB(const std::string& bundleName, bool) {
  if (m_manifest) {
    // A copy: the manifest's list must not be walked while packages change.
    const std::vector<std::string> dependencies = m_manifest->GetAllDependencies(bundleName);
    for (const std::string& dependency : dependencies) _UnLoadAB(dependency, false);
  }
  // The named package is unloaded even without a manifest; in that case its dependencies are
  // unknown and stay registered.
  _UnLoadAB(bundleName, false);
}

void ResManager::UnLoadAB(const std::vector<std::string>& abList, bool) {
  for (const std::string& name : abList) UnLoadAB(name, false);
}

void ResManager::UnLoadAllAB(bool unloadAllLoadedObjects) {
  std::map<std::string, std::shared_ptr<ResourcePackage>> packages;
  // The registry is emptied before the first Unload, so the loop walks a private map that changes
  // to m_ABCntr cannot disturb.
  packages.swap(m_ABCntr);
  for (const auto& [name, package] : packages) package->Unload(unloadAllLoadedObjects);
}

std::vector<std::string> ResManager::GetAllABList() const {
  std::vector<std::string> names;
  names.reserve(m_ABCntr.size());
  for (const auto& [name, package] : m_ABCntr) names.push_back(name);
  return names;
}

// With the prefix "prefabs/", the name "Prefabs/UI/Main" becomes "prefabs/ui/main". The search for
// a slash starts at index 8 and finds one at 10, giving package "prefabs/ui" and asset
// "assets/resources/prefabs/ui/main.prefab". A name matching no prefix is itself the package name.
EngineObject ResManager::LoadFromBundleImmediate(const std::string& name) {
  if (!m_manifest) return {};
  const std::string lower = ResourceName::ToLower(name);
  std::string packageName = lower;
  std::string assetName;
  for (const std::string& prefix : m_BigAB) {
    // An empty prefix would match every name, so it is skipped. The first matching prefix decides,
    // which makes the order of m_BigAB significant.
    if (prefix.empty() || !lower.starts_with(prefix)) continue;
    const std::size_t slash = lower.find('/', prefix.size());
    // A name with no folder after the prefix names no package.
    if (slash == std::string::npos) return {};
    packageName = lower.substr(0, slash);
    assetName = std::string(kPackageAssetFormat) + lower + std::string(kPackageAssetExtension);
    break;
  }
  const std::vector<std::string> dependencies = m_manifest->GetAllDependencies(packageName);
  // Dependencies must be registered before the asset is loaded, because the resolver finds
  // references only in registered packages. One that cannot be opened does not stop the load.
  for (const std::string& dependency : dependencies) LoadAB(dependency);
  const std::shared_ptr<ResourcePackage> package = LoadAB(packageName);
  if (!package) return {};
  // Without a prefix match no asset name was built, so the package's first asset is taken.
  if (assetName.empty()) {
    if (package->Assets().empty()) return {};
    assetName = package->Assets().front().name;
  }
  return EngineObject(package->LoadAsset(assetName, m_resolver.get()));
}

}  // namespace coil
