/*
 * Runs the pack tool on small source trees and checks what it prints, what it writes and what the
 * game's own loaders make of the result. The fixture builds one resources folder with a
 * packages.json. The packaging tests pack it with valid and faulty layouts, and the last test
 * enciphers two script trees. Output goes straight into the fixture's shipped, built-in and update
 * folders, so `Manager()` reads just what the tool produced. That makes the order matter: the
 * packages must be on disk before `Manager()` is first asked for its manifest.
 */
#include "PackTool.h"

#include <gtest/gtest.h>

#include "PackToolRun.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/NodeTemplate.h"
#include "res/ResManagerFixture.h"
#include "res/ResourcePackage.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

using test::Pack;
using test::PackOutcome;

class PackToolPackageTest : public test::ResManagerFixture {
protected:
  // A resources folder: a login screen in the prefix folder Prefabs/UI, an
  // atlas with its icons, a shared sprite, and a text that stays built-in.
  fs::path WriteSource() {
    // The tree holds five assets that the layout below packs: two prefabs under Prefabs/UI, the
    // atlas prefab, its icon and the shared sprite. Config/rules is the sixth, and no package
    // claims it.
    const fs::path source = folders.Root() / "source";
    folders.Write("source/Prefabs/UI/Login.prefab",
                  R"({"components": [{"class": "SpriteRenderer", "sprite": "Sprites/icon"}]})");
    folders.Write("source/Prefabs/UI/Button.prefab", R"({"name": "Button"})");
    folders.Write("source/Atlas/SnakeEmot.prefab", R"({"name": "Atlas"})");
    folders.WritePng("source/Atlas/Icons/1.png", 2, 2);
    folders.WritePng("source/Sprites/icon.png", 6, 6);
    // Settings beside the image, not an asset of their own. They rename the sprite from "icon" to
    // "packed-icon", which later proves that the settings went into the package.
    folders.Write("source/Sprites/icon.png.json", R"({"name": "packed-icon"})");
    folders.Write("source/Config/rules.txt", "rules");
    // An entry ending in a slash claims a folder, one without it a single asset. "prefabs/ui"
    // lists no assets and still receives the two prefabs of Prefabs/UI.
    folders.Write("source/packages.json", R"({
      "packages": [
        {"name": "Atlas/SnakeEmot", "assets": ["Atlas/SnakeEmot", "Atlas/Icons/"]},
        {"name": "common", "assets": ["Sprites/"]},
        {"name": "prefabs/ui", "dependencies": ["common"]}
      ]})");
    return source;
  }
};

TEST_F(PackToolPackageTest, BuildsPackagesAndTheManifestThatTheGameLoads) {
  const fs::path source = WriteSource();
  const PackOutcome outcome = Pack({"package", source.string(), folders.ShippedPackages().string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The count of 5 leaves out icon.png.json and packages.json, and Config/rules is reported by its
  // name without the extension.
  EXPECT_EQ(outcome.out, "wrote 3 packages with 5 assets and the manifest \"res\" into " +
                             folders.ShippedPackages().string() + "\n1 assets stay built-in: Config/rules\n");
  // "res" is the manifest's own package. The others are files named after their package, in lower
  // case, with the slashes as folders.
  for (const char* file : {"res", "atlas/snakeemot", "common", "prefabs/ui"}) {
    EXPECT_TRUE(fs::is_regular_file(folders.ShippedPackages() / file)) << file;
  }
  std::string error;
  const auto ui = ResourcePackage::OpenFile((folders.ShippedPackages() / "prefabs/ui").string(), error);
  ASSERT_NE(ui, nullptr) << error;
  // Button comes before Login although Login was written first.
  EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"assets/resources/prefabs/ui/button.prefab",
                                                             "assets/resources/prefabs/ui/login.prefab"}));

  ResManager& manager = Manager();
  ASSERT_NE(manager.Manifest(), nullptr);
  // The dependency travels from packages.json through the manifest to the manager.
  EXPECT_EQ(manager.Manifest()->GetAllDependencies("prefabs/ui"), std::vector<std::string>{"common"});
  Node* login = manager.LoadUI("Prefabs/UI/Login", nullptr);
  ASSERT_NE(login, nullptr);
  // The prefab names its sprite "Sprites/icon", which lies in "common". The settings' name shows
  // that the reference was resolved there.
  EXPECT_EQ(login->GetComponent<SpriteRenderer>()->GetSprite()->Name(), "packed-icon");
  EXPECT_EQ(manager.Load(ResType::Atlas, "Atlas/SnakeEmot").As<NodeTemplate>()->Root().name, "Atlas");
  // "common" was never asked for by name. It is registered because "prefabs/ui" depends on it.
  EXPECT_EQ(manager.GetAllABList(), (std::vector<std::string>{"atlas/snakeemot", "common", "prefabs/ui"}));
}

TEST_F(PackToolPackageTest, LayoutFaultsFailWithAMessage) {
  const fs::path source = WriteSource();
  struct Case {
    const char* layout;
    const char* message;
  };
  // Each layout has one fault against the same source tree, paired with the part of the message
  // that names the culprit. In the third, "Sprites/icon" is claimed once directly and once through
  // its folder.
  const Case cases[] = {
      {R"({"packages": [{"name": "prefabs/ui", "dependencies": ["nowhere"]}]})",
       "the package \"prefabs/ui\" depends on \"nowhere\", which is no package"},
      {R"({"packages": [{"name": "a", "assets": ["Sprites/"], "dependencies": ["b"]},
                        {"name": "b", "assets": ["Config/"], "dependencies": ["a"]}]})",
       "form a cycle"},
      {R"({"packages": [{"name": "a", "assets": ["Sprites/icon"]}, {"name": "b", "assets": ["Sprites/"]}]})",
       "\"Sprites/icon\" is claimed by \"a\" and \"b\""},
      {R"({"packages": [{"name": "a", "assets": ["Missing/"]}]})",
       "\"Missing/\" in the package \"a\" matches no asset"},
      {R"({"packages": [{"name": "res", "assets": ["Sprites/"]}]})",
       "the package name \"res\" is kept for the manifest"},
      {R"({"packages": [{"name": "../up", "assets": ["Sprites/"]}]})", "\"../up\" cannot name a package"},
      {R"({"packages": [{"name": "empty"}]})", "the package \"empty\" holds no assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // `--layout` replaces the source's own packages.json, which is valid and would hide the fault.
    const fs::path layout = folders.Write("layout.json", c.layout);
    const PackOutcome outcome =
        Pack({"package", "--layout", layout.string(), source.string(), (folders.Root() / "out").string()});
    EXPECT_EQ(outcome.status, PackTool::kFailure);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  // Without `--layout` the valid packages.json applies, so the place of the output folder is what
  // differs from the run that succeeds.
  EXPECT_EQ(Pack({"package", source.string(), (source / "out").string()}).status, PackTool::kFailure)
      << "an output folder inside the source is refused";
}

TEST_F(PackToolPackageTest, EncipheredTreesDecipherThroughLoadLua) {
  // The mark at the start must be gone after loading, since the expected text further down is
  // plain "return 'ui'".
  folders.Write("scripts/LuaScripts/ui/main.lua", "\xEF\xBB\xBFreturn 'ui'");
  folders.Write("scripts/LuaScripts/engine/LuaCSBridge.lua", "return 'bridge'");
  // Paths below the given root are kept, so LuaScripts/ui/main.lua lands where `LoadLua` looks for
  // the module "ui.main".
  ASSERT_EQ(Pack({"encipher-tree", (folders.Root() / "scripts").string(), folders.Builtin().string()}).status, 0);
  folders.Write("update/LuaScripts/ui/main.lua", "return 'updated ui'");
  ASSERT_EQ(Pack({"encipher-tree", (folders.Root() / "update").string(), folders.Update().string()}).status, 0);

  const auto text = [&](const char* module) {
    const auto bytes = Manager().LoadLua(module);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
  };
  EXPECT_EQ(text("engine.LuaCSBridge"), "return 'bridge'");
  EXPECT_EQ(text("ui.main"), "return 'updated ui'");
  // With the updated copy gone the same manager falls back to the built-in one, so the earlier
  // answer was not kept.
  fs::remove(folders.Update() / "LuaScripts/ui/main.lua");
  EXPECT_EQ(text("ui.main"), "return 'ui'");
}

}  // namespace
}  // namespace coil
