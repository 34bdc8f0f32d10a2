/*
 * Checks packages from opening a single file up to the manager choosing between packages and
 * built-in resources. The fixture writes a small shipped game whose packages hide built-in files
 * of the same names, with differing names and image sizes to tell the two apart. The manager reads
 * the manifest, maps an asset name to a package, opens its dependencies first and keeps the open
 * packages registered until they are unloaded. Tests change the files on disk before or after the
 * first load, so the order of writing, loading and removing is part of what they check.
 */
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/AssetLifetime.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/TextAsset.h"
#include "res/ResManagerFixture.h"
#include "res/ResourcePackage.h"
#include "res/ZipUtility.h"
#include "support/ScopedSetting.h"
#include "support/ZipBytes.h"

namespace coil {
namespace {

// Adds the shipped game to the common fixture. `WriteShippedGame` must run before the first call
// of `Manager()`, because the manifest has to be there when the manager looks for it. Tests that
// need another manifest or an updated package write it over or beside this game afterwards, still
// before that call.
class ResourcePackageTest : public test::ResManagerFixture {
protected:
  // Packages of a small game, shipped with the application:
  //   prefabs/ui        the template Prefabs/UI/Login, with a sprite from "common"
  //   common            the sprite Sprites/icon (8x8)
  //   atlas/snakeemot   the atlas template first, then its sprite
  void WriteShippedGame() {
    // The sprite is named by its resource name alone. Nothing here says that it lies in "common";
    // that link comes from the manifest.
    const std::string login =
        R"({"name": "Login", "components": [{"class": "SpriteRenderer", "sprite": "Sprites/icon"}]})";
    WritePackage(folders.ShippedPackages() / "prefabs/ui", "prefabs/ui",
                 {{"assets/resources/prefabs/ui/login.prefab", "NodeTemplate", "Prefabs/UI/Login", login, {}}});
    WritePackage(folders.ShippedPackages() / "common", "common",
                 {{"assets/resources/sprites/icon.png", "Sprite", "Sprites/icon", Png(8, 8), {}}});
    // The order of the entries matters: loading the atlas by its package name takes the first
    // asset, which must be the template and not the icon.
    WritePackage(
        folders.ShippedPackages() / "atlas/snakeemot", "atlas/snakeemot",
        {{"assets/resources/atlas/snakeemot.prefab", "NodeTemplate", "Atlas/SnakeEmot", R"({"name": "Packed"})", {}},
         {"assets/resources/atlas/icons/1.png", "Sprite", "Atlas/Icons/1", Png(2, 2), {}}});
    // "prefabs/ui" is the one package with a dependency, so loading it must register two packages.
    WriteManifest(folders.ShippedPackages(),
                  {{"prefabs/ui", {"common"}}, {"common", {}}, {"atlas/snakeemot", {}}});
    // Built-in resources of the same names, which the packages hide.
    folders.WriteBuiltin("Prefabs/UI/Login.prefab", R"({"name": "BuiltIn"})");
    folders.WriteBuiltin("Atlas/SnakeEmot.prefab", R"({"name": "BuiltIn"})");
    // 2x2 against 8x8 in "common", so the width of a loaded sprite tells where it came from.
    folders.WriteBuiltinPng("Sprites/icon.png", 2, 2);
  }

  std::vector<std::string> Registered() { return Manager().GetAllABList(); }
};

TEST_F(ResourcePackageTest, PackagesOpenFromFilesAndMemory) {
  const auto path = folders.Root() / "one";
  // The package is named "One" but reports "one", as names are kept in lower case.
  WritePackage(path, "One", {{"assets/resources/hello.txt", "TextAsset", "Hello", "hi", {}},
                             {"assets/resources/dot.png", "Sprite", "Dot", Png(4, 4), R"({"name": "star"})"}});
  std::string error;
  for (bool fromMemory : {false, true}) {
    SCOPED_TRACE(fromMemory ? "memory" : "file");
    // The same file is opened both ways, and both must behave alike.
    auto package = fromMemory ? ResourcePackage::OpenMemory(test::ResourceFolders::ReadBytes(path), error)
                              : ResourcePackage::OpenFile(path.string(), error);
    ASSERT_NE(package, nullptr) << error;
    EXPECT_EQ(package->Name(), "one");
    // The order is the one in which the assets were written, not an alphabetical one.
    EXPECT_EQ(package->GetAllAssetNames(),
              (std::vector<std::string>{"assets/resources/hello.txt", "assets/resources/dot.png"}));
    // The lookup ignores case.
    const auto hello = std::dynamic_pointer_cast<TextAsset>(package->LoadAsset("Assets/Resources/Hello.TXT"));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Text(), "hi");
    EXPECT_EQ(hello->Name(), "Hello");
    EXPECT_EQ(package->LoadAsset("assets/resources/hello.txt"), hello) << "each asset is read once";
    const auto dot = std::dynamic_pointer_cast<Sprite>(package->LoadAsset("assets/resources/dot.png"));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Name(), "star") << "the settings travel with the asset";
    EXPECT_EQ(package->LoadAsset("assets/resources/none.txt"), nullptr);
    package->Unload(false);
    EXPECT_TRUE(package->IsUnloaded());
    // Even an asset that was read before is no longer given out once the package is unloaded.
    EXPECT_EQ(package->LoadAsset("assets/resources/hello.txt"), nullptr);
    EXPECT_EQ(hello->Text(), "hi") << "what was loaded stays with its holder";
    EXPECT_FALSE(AssetLifetime::IsDestroyed(hello));
  }

  folders.Write("junk", "not a zip");
  EXPECT_EQ(ResourcePackage::OpenFile((folders.Root() / "junk").string(), error), nullptr);
  EXPECT_NE(error.find("cannot open the package"), std::string::npos);
  folders.Write("plain/readme.txt", "x");
  // A proper archive, so opening gets past the zip format and fails on the missing index entry.
  ASSERT_TRUE(ZipUtility::Zip({(folders.Root() / "plain").string()}, (folders.Root() / "plain.zip").string(), ""));
  EXPECT_EQ(ResourcePackage::OpenFile((folders.Root() / "plain.zip").string(), error), nullptr);
  EXPECT_EQ(error, "not a resource package: the entry \"coil-package.json\" is missing");
}

TEST_F(ResourcePackageTest, AnEntryTooBigOrNotTheSizeItRecordsFailsAloneWithAMessage) {
  constexpr std::uint32_t kKiB = 1024;
  constexpr std::uint32_t kMiB = 1024 * kKiB;
  constexpr std::uint32_t kThreeGiB = 3u * 1024 * kMiB;
  // The first two cases fail on the recorded size alone: 2 MiB is 2097152 against a limit of
  // 1048576, and 3 GiB is refused although the entry holds just 4 KiB. In the other two the record
  // (1000 and 614400) is within the limit, so the fault shows only when compared with the 524288
  // bytes really held.
  const struct {
    const char* what;
    std::uint64_t limit;
    std::uint32_t actual;
    std::optional<std::uint32_t> recorded;
    std::string error;
  } cases[] = {
      {"recorded larger than the limit", 1 * kMiB, 2 * kMiB, {}, "records 2097152 bytes, more than the 1048576"},
      {"a small bomb recording 3 GiB", ResourcePackage::kDefaultMaxEntrySize, 4 * kKiB, kThreeGiB,
       "records 3221225472 bytes, more than the 268435456 an entry may hold"},
      {"more bytes than recorded", 1 * kMiB, 512 * kKiB, 1000, "holds more than the 1000 bytes it records"},
      {"fewer bytes than recorded", 1 * kMiB, 512 * kKiB, 600 * kKiB, "holds 524288 bytes, fewer than the 614400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop, so the limit is set anew for each case.
    const test::ScopedSetting<std::uint64_t> limit(&ResourcePackage::MaxEntrySize, &ResourcePackage::SetMaxEntrySize,
                                                   c.limit);
    const auto path = folders.Root() / "bomb";
    WritePackage(path, "bomb", {{"assets/resources/fine.txt", "TextAsset", "Fine", "fine", {}},
                                {"assets/resources/bomb.txt", "TextAsset", "Bomb", std::string(c.actual, 'z'), {}}});
    // The size is changed in the bytes in memory and not in the file, which is why the package is
    // opened from memory below.
    std::string bytes = test::TempFolder::Read(path);
    if (c.recorded) test::ZipBytes::SetRecordedSize(bytes, "assets/resources/bomb.txt", *c.recorded);
    std::string error;
    const auto package = ResourcePackage::OpenMemory({bytes.begin(), bytes.end()}, error);
    // Opening succeeds in spite of the bad entry, because sizes are checked when an asset is
    // loaded.
    ASSERT_NE(package, nullptr) << error;
    EXPECT_EQ(package->LoadAsset("assets/resources/bomb.txt"), nullptr);
    ASSERT_FALSE(log.Errors().empty());
    // A position of 0 means that the message starts with this text. It names the package, the
    // asset and then the entry.
    EXPECT_EQ(log.Errors().back().find("ResourcePackage \"bomb\": \"assets/resources/bomb.txt\": the entry "
                                       "\"assets/resources/bomb.txt\" "),
              0u)
        << log.Errors().back();
    EXPECT_NE(log.Errors().back().find(c.error), std::string::npos) << log.Errors().back();
    const auto fine = std::dynamic_pointer_cast<TextAsset>(package->LoadAsset("assets/resources/fine.txt"));
    ASSERT_NE(fine, nullptr) << "the rest of the package loads";
    EXPECT_EQ(fine->Text(), "fine");
  }
}

TEST_F(ResourcePackageTest, WithoutAManifestEveryAssetIsBuiltIn) {
  // The package file exists, but without a manifest the manager does not look at it.
  WritePackage(
      folders.ShippedPackages() / "atlas/snakeemot", "atlas/snakeemot",
      {{"assets/resources/atlas/snakeemot.prefab", "NodeTemplate", "Atlas/SnakeEmot", R"({"name": "Packed"})", {}}});
  folders.WriteBuiltin("Atlas/SnakeEmot.prefab", R"({"name": "BuiltIn"})");
  EXPECT_EQ(Manager().Manifest(), nullptr);
  EXPECT_TRUE(Manager().LoadFromBundleImmediate("Atlas/SnakeEmot").IsNone());
  EXPECT_EQ(Manager().Load(ResType::Prefab, "Atlas/SnakeEmot").As<NodeTemplate>()->Root().name, "BuiltIn");
  EXPECT_TRUE(Registered().empty());
}

TEST_F(ResourcePackageTest, AManifestWithADependencyCycleIsRefusedAndEveryAssetIsBuiltIn) {
  WriteShippedGame();
  // Replaces the manifest just written with one in which the two packages need each other.
  WriteManifest(folders.ShippedPackages(), {{"prefabs/ui", {"common"}}, {"common", {"prefabs/ui"}}});
  EXPECT_EQ(Manager().Manifest(), nullptr);
  // The text after the asset name is the reader's own message, passed on by the package that holds
  // the manifest.
  EXPECT_TRUE(log.HasErrorStartingWith("ResourcePackage \"res\": \"assetbundlemanifest\": the manifest has a "
                                       "dependency cycle: \"prefabs/ui\" -> \"common\" -> \"prefabs/ui\""));
  // A refused manifest works like a missing one, so the packaged template named "Login" is not
  // used.
  EXPECT_EQ(Manager().Load(ResType::Prefab, "Prefabs/UI/Login").As<NodeTemplate>()->Root().name, "BuiltIn");
  EXPECT_TRUE(Registered().empty());
}

TEST_F(ResourcePackageTest, PackagesHideBuiltInAssetsAndLoadTheirDependenciesFirst) {
  WriteShippedGame();
  ResManager& manager = Manager();
  ASSERT_NE(manager.Manifest(), nullptr);
  EXPECT_TRUE(Registered().empty()) << "the manifest's package is let go after reading";

  const auto login = manager.Load(ResType::Prefab, "Prefabs/UI/Login").As<NodeTemplate>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->Root().name, "Login");
  // Another spelling finds the same template and does not load a second copy.
  EXPECT_EQ(manager.Load(ResType::Prefab, "prefabs/ui/login").As<NodeTemplate>(), login);
  // Loading one prefab registered two packages: "prefabs/ui", taken from the prefix and the folder
  // after it, and "common" through the manifest.
  EXPECT_EQ(Registered(), (std::vector<std::string>{"common", "prefabs/ui"}));

  Node* instance = manager.LoadUI("PREFABS/UI/LOGIN", nullptr);
  ASSERT_NE(instance, nullptr);
  const auto& sprite = instance->GetComponent<SpriteRenderer>()->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetTexture()->Width(), 8) << "the reference resolves in the dependency, not the built-in sprite";

  // This name does not begin with "prefabs/", so the whole of it in lower case is the package
  // name.
  const auto atlas = manager.Load(ResType::Atlas, "Atlas/SnakeEmot").As<NodeTemplate>();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->Root().name, "Packed") << "the package's first asset";
  // The same rule applied to the sprite gives a package "sprites/icon", which does not exist.
  // "common" is open and holds the sprite, yet it is not searched.
  EXPECT_EQ(manager.Load(ResType::Sprite, "Sprites/icon").As<Sprite>()->GetTexture()->Width(), 2)
      << "no package is named sprites/icon: built-in";
}

TEST_F(ResourcePackageTest, ANameWithoutAFolderAfterThePrefixNamesNoPackage) {
  WriteShippedGame();
  // After "prefabs/" only "Login" is left, with no folder to complete a package name.
  folders.WriteBuiltin("Prefabs/Login.prefab", R"({"name": "Loose"})");
  EXPECT_TRUE(Manager().LoadFromBundleImmediate("Prefabs/Login").IsNone());
  EXPECT_EQ(Manager().Load(ResType::Prefab, "Prefabs/Login").As<NodeTemplate>()->Root().name, "Loose");
  // "prefabs" lacks the slash of the prefix, so comparing it must not run past its end.
  folders.WriteBuiltin("prefabs.prefab", R"({"name": "Short"})");
  EXPECT_EQ(Manager().Load(ResType::Prefab, "prefabs").As<NodeTemplate>()->Root().name, "Short")
      << "a name shorter than the prefix does not match it";
}

TEST_F(ResourcePackageTest, TheUpdateFoldersCopyWinsAndIsReadIntoMemory) {
  WriteShippedGame();
  // Three templates now carry this name: "Updated", "Packed" and "BuiltIn". The answer tells which
  // one was taken.
  WritePackage(
      folders.UpdatePackages() / "atlas/snakeemot", "atlas/snakeemot",
      {{"assets/resources/atlas/snakeemot.prefab", "NodeTemplate", "Atlas/SnakeEmot", R"({"name": "Updated"})", {}}});
  // Opens and registers the package while its file still exists.
  const auto package = Manager().LoadAB("Atlas/SnakeEmot");
  ASSERT_NE(package, nullptr);
  // The asset is first loaded after this, so its content has to come from memory.
  std::filesystem::remove(folders.UpdatePackages() / "atlas/snakeemot");
  EXPECT_EQ(Manager().Load(ResType::Prefab, "Atlas/SnakeEmot").As<NodeTemplate>()->Root().name, "Updated");
}

TEST_F(ResourcePackageTest, ASecondLoadABReturnsTheRegisteredPackage) {
  WriteShippedGame();
  const auto first = Manager().LoadAB("Common");
  ASSERT_NE(first, nullptr);
  // With the file gone, only the registered package can answer the second call.
  std::filesystem::remove(folders.ShippedPackages() / "common");
  EXPECT_EQ(Manager().LoadAB("COMMON"), first);
  EXPECT_EQ(Registered(), std::vector<std::string>{"common"});
  EXPECT_EQ(Manager().LoadAB("missing"), nullptr);
  EXPECT_EQ(Registered(), std::vector<std::string>{"common"}) << "a missing package is not registered";
}

TEST_F(ResourcePackageTest, UnLoadABKeepsLoadedAssetsWhileUnLoadAllABTrueDestroysThem) {
  WriteShippedGame();
  ResManager& manager = Manager();
  EngineObject login = manager.Load(ResType::Prefab, "Prefabs/UI/Login");
  // The sprite is reached through an instance of the template, which gives a holder of an asset
  // from the dependency.
  EngineObject icon(login.As<NodeTemplate>()->Instantiate(engine)->GetComponent<SpriteRenderer>()->GetSprite());
  ASSERT_FALSE(login.IsNone());
  ASSERT_FALSE(icon.IsNone());

  // Unloading one package takes its dependency "common" out as well. What was loaded from either
  // stays usable, even with true as the second argument.
  manager.UnLoadAB("prefabs/ui", true);
  EXPECT_TRUE(Registered().empty()) << "the package and its dependencies";
  EXPECT_FALSE(login.IsNone());
  EXPECT_FALSE(icon.IsNone());

  // The packages were let go, so this opens them again and gives new objects for the second half.
  login = manager.Load(ResType::Prefab, "Prefabs/UI/Login");
  icon = EngineObject(login.As<NodeTemplate>()->Instantiate(engine)->GetComponent<SpriteRenderer>()->GetSprite());
  // A shared pointer of the test's own keeps the object in memory, so it can still be asked
  // whether it was destroyed.
  const std::shared_ptr<Asset> held = login.GetAsset();
  manager.UnLoadAllAB(true);
  EXPECT_TRUE(Registered().empty());
  // Destroyed assets read as none through `EngineObject`, although `held` still points to the
  // object.
  EXPECT_TRUE(login.IsNone());
  EXPECT_TRUE(icon.IsNone());
  EXPECT_TRUE(AssetLifetime::IsDestroyed(held));
  // As `held` still occupies its memory, the new template cannot have the same address, and the
  // comparison is meaningful.
  EXPECT_NE(manager.Load(ResType::Prefab, "Prefabs/UI/Login").As<NodeTemplate>(), held)
      << "a new load reads the package again";
}

TEST_F(ResourcePackageTest, UnsafeOrDamagedPackagesAreRefusedAndLogged) {
  WriteShippedGame();
  // One folder above the packages, so "../outside" would lead to a file that exists. It is refused
  // for its name.
  folders.Write("game/assets/outside", "x");
  EXPECT_EQ(Manager().LoadAB("../outside"), nullptr);
  EXPECT_TRUE(log.HasErrorStartingWith("ResManager.LoadAssetBundle: \"../outside\" leaves the package folders"));
  // This one has an acceptable name and lies in the package folder, but its content cannot be
  // opened. Neither failure leaves anything registered.
  folders.Write("game/assets/res/broken", "not a zip");
  EXPECT_EQ(Manager().LoadAB("broken"), nullptr);
  EXPECT_TRUE(log.HasErrorStartingWith("ResManager.LoadAssetBundle: cannot open the package"));
  EXPECT_TRUE(Registered().empty());
}

TEST_F(ResourcePackageTest, DestroyingTheManagerUnloadsItsPackages) {
  WriteShippedGame();
  int collections = 0;
  AssetMemory::SetGarbageCollector([&] { ++collections; });
  // Held by the test so that its state can be read after the manager is gone.
  const auto package = Manager().LoadAB("common");
  EngineObject atlas = Manager().Load(ResType::Atlas, "Atlas/SnakeEmot");
  // Two packages are open at this point, and taking the manager down makes one collection, not one
  // per package.
  Manager().GetNode().DestroyNow();
  EXPECT_TRUE(package->IsUnloaded());
  EXPECT_EQ(collections, 1);
  // The manager lets go of its packages without destroying what came from them, unlike
  // `UnLoadAllAB(true)`.
  EXPECT_FALSE(atlas.IsNone()) << "loaded assets stay";
}

}  // namespace
}  // namespace coil
