/*
 * Gives resource manager tests a temporary game and the helpers to write real packages and a
 * manifest into it. SetUp prepares the root node and the component types, and the manager is
 * fetched on demand through Manager(), which leaves a test time to lay out its files first. The
 * helpers throw when a step fails, so a broken setup ends the test there.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/assets/AssetMemory.h"
#include "res/PackageManifest.h"
#include "res/ResComponents.h"
#include "res/ResManager.h"
#include "res/ResourcePackageWriter.h"
#include "support/EngineLogCapture.h"
#include "support/ResourceFolders.h"

namespace coil::test {

// An engine with the persistent root "RUV" over a game in temporary folders
// (ResourceFolders), with the resource manager's settings restored after.
// Packages written here must exist before the manager is first made: it
// reads the manifest on creation.
class ResManagerFixture : public ::testing::Test {
protected:
  // Leaving settings unset adds the asset without any, which is not the same as passing an empty
  // text.
  struct File {
    std::string name;
    std::string kind;
    std::string resource;
    std::string data;
    std::optional<std::string> settings;
  };

  void SetUp() override {
    ResManager::RemotLuaUrl.clear();
    ResManager::UnloadDirectly = true;
    RegisterResComponents();
    engine.CreateNode("RUV")->SetPersistent();
  }

  // These settings are static and outlive the test. A collector set by a test may refer to its
  // local variables, which are gone by now, while the engine is torn down later and may still
  // trigger a collection.
  void TearDown() override {
    ResManager::RemotLuaUrl.clear();
    ResManager::UnloadDirectly = true;
    AssetMemory::SetGarbageCollector({});
  }

  ResManager& Manager() {
    ResManager* manager = ResManager::GetInstance();
    if (manager == nullptr) throw std::runtime_error("no ResManager");
    return *manager;
  }

  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  static void WritePackage(const std::filesystem::path& path, const std::string& name, const std::vector<File>& files) {
    ResourcePackageWriter writer(name);
    std::string error;
    for (const File& file : files) {
      std::optional<std::vector<std::uint8_t>> settings;
      if (file.settings) settings = Bytes(*file.settings);
      if (!writer.AddAsset(file.name, file.kind, file.resource, Bytes(file.data), settings, error)) {
        throw std::runtime_error(error);
      }
    }
    if (!writer.Write(path.string(), error)) throw std::runtime_error(error);
  }

  // The manifest is itself a package, the file "res", holding one JSON asset.
  static void WriteManifest(const std::filesystem::path& folder, std::vector<PackageManifest::Package> packages) {
    const PackageManifest manifest("assetbundlemanifest", std::move(packages));
    WritePackage(folder / "res", "res", {{"assetbundlemanifest", "PackageManifest", "", manifest.ToJson(), {}}});
  }

  // The bytes of a width x height PNG.
  std::string Png(int width, int height) {
    // The counter gives each picture its own scratch file, so no call overwrites an earlier one.
    const auto path = folders.WritePng("scratch/" + std::to_string(m_pngs++) + ".png", width, height);
    return TempFolder::Read(path);
  }

  EngineLogCapture log;
  ResourceFolders folders;
  Engine engine;

private:
  int m_pngs = 0;
};

}  // namespace coil::test
