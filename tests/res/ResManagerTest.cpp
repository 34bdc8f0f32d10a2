/*
 * Exercises the resource manager with loose files, without any packages: scripts, texts, bytes and
 * engine assets from the update and built-in folders. Each test writes files through the fixture's
 * folders and then asks `Manager()`, which gives the same manager throughout a test. Update copies
 * win over built-in ones, and a remote script address replaces both. The static settings
 * `RemotLuaUrl` and `UnloadDirectly` steer the manager from outside, so they are changed in the
 * middle of a test to compare both behaviours.
 */
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/ui/Font.h"
#include "res/DecryptionLua.h"
#include "res/ResManagerFixture.h"
#include "support/LoopbackHttpServer.h"

namespace coil {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// Makes file content as `LoadLua` expects it in the local folders. The start value varies between
// calls while `LoadLua` is told none, so deciphering must work from the bytes alone.
std::string Enciphered(const std::string& plain, std::uint8_t start = 77) {
  const auto bytes = DecryptionLua::EncryptionByteArray(std::vector<std::uint8_t>(plain.begin(), plain.end()), start);
  return std::string(bytes.begin(), bytes.end());
}

// Keeps "nothing found" apart from "found but empty", which the comparisons rely on.
std::optional<std::string> Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

class ResManagerTest : public test::ResManagerFixture {};

TEST_F(ResManagerTest, OneManagerOnTheNodeResManagerUnderRUV) {
  ResManager& manager = Manager();
  EXPECT_EQ(manager.GetNode().Name(), "ResManager");
  EXPECT_EQ(manager.GetNode().Parent()->Name(), "RUV");
  EXPECT_EQ(manager.ClassName(), "ResManager");
  EXPECT_EQ(&Manager(), &manager);
  // Names below this prefix are grouped into one package per folder.
  EXPECT_EQ(manager.m_BigAB, std::vector<std::string>{"prefabs/"});
  EXPECT_EQ(manager.Manifest(), nullptr) << "no package \"res\"";
  // Package paths are in lower case whatever the caller wrote. Both functions only build the path,
  // since no such package exists here.
  EXPECT_EQ(ResManager::GetBundlePath("Prefabs/UI"), (folders.UpdatePackages() / "prefabs/ui").string());
  EXPECT_EQ(ResManager::GetStreamAssetsBundlePath("Prefabs/UI"), (folders.ShippedPackages() / "prefabs/ui").string());
}

TEST_F(ResManagerTest, ResTypesMapToAssetKinds) {
  // Several types share a kind: scripts, texts and bytes are all text assets, and game objects,
  // prefabs and atlases are all node templates. The end marker and a value outside the enumeration
  // map to nothing instead of a default.
  const std::pair<ResType, std::optional<AssetKind>> cases[] = {
      {ResType::Lua, AssetKind::TextAsset},       {ResType::Text, AssetKind::TextAsset},
      {ResType::Bytes, AssetKind::TextAsset},     {ResType::GameObject, AssetKind::NodeTemplate},
      {ResType::Prefab, AssetKind::NodeTemplate}, {ResType::Texture, AssetKind::Texture},
      {ResType::Sprite, AssetKind::Sprite},       {ResType::Atlas, AssetKind::NodeTemplate},
      {ResType::Material, AssetKind::Material},   {ResType::Animation, AssetKind::AnimationClip},
      {ResType::Controller, AssetKind::AnimatorController}, {ResType::Audio, AssetKind::AudioClip},
      {ResType::Font, AssetKind::Font},           {ResType::MaxNum, std::nullopt},
      {static_cast<ResType>(42), std::nullopt},
  };
  for (const auto& [type, kind] : cases) EXPECT_EQ(ResManager::GetType(type), kind) << static_cast<int>(type);
}

TEST_F(ResManagerTest, ScriptsComeFromTheUpdateFolderBeforeTheBuiltInOnesAndAreDeciphered) {
  struct Case {
    const char* label;
    bool update;
    bool builtin;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"built-in only", false, true, "print('builtin')"},
      {"update and built-in", true, true, "print('update')"},
      {"update only", true, false, "print('update')"},
      {"neither", false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both folders are emptied for each case, or a script from the case before would still be
    // found.
    std::filesystem::remove_all(folders.Update());
    std::filesystem::remove_all(folders.Builtin());
    // The update copy also carries a byte order mark inside the enciphered text, so the mark has
    // to be dropped after deciphering. The start values 3 and 250 differ from the default to show
    // that either end of the range works.
    if (c.update) folders.WriteUpdate("LuaScripts/ui/main.lua", Enciphered("\xEF\xBB\xBFprint('update')", 3));
    if (c.builtin) folders.WriteBuiltin("LuaScripts/ui/main.lua.bytes", Enciphered("print('builtin')", 250));
    EXPECT_EQ(Text(Manager().LoadLua("ui.main")), c.expected);
  }

  // Built-in scripts are found as ".lua" as well as ".lua.bytes", the suffix used in the cases
  // above.
  folders.WriteBuiltin("LuaScripts/engine/LuaCSBridge.lua", Enciphered("return {}"));
  EXPECT_EQ(Text(Manager().LoadLua("engine.LuaCSBridge")), "return {}");
  folders.WriteUpdate("LuaScripts/empty.lua", "");
  // An empty script counts as a failed load and is logged, whereas an empty text is a valid answer
  // from `LoadText`.
  EXPECT_EQ(Manager().LoadLua("empty"), std::nullopt);
  EXPECT_TRUE(log.HasErrorStartingWith("ResManager.LoadLua: \"LuaScripts/empty.lua\" is empty"));
}

TEST_F(ResManagerTest, ARemoteBaseAddressIsTheOnlySourceAndIsNotDeciphered) {
  // Both local copies exist, so the answer shows which source was used.
  folders.WriteUpdate("LuaScripts/ui/main.lua", Enciphered("print('update')"));
  folders.WriteBuiltin("LuaScripts/ui/main.lua", Enciphered("print('builtin')"));
  // The request carries a `v` query whose value is not checked, so only the start of the target is
  // compared. The reply is plain text with a byte order mark: the mark is removed although nothing
  // is deciphered.
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    return request.target.starts_with("/live/LuaScripts/ui/main.lua?v=") ? Response::Ok("\xEF\xBB\xBFprint('remote')")
                                                                         : Response::Status(404);
  });
  ResManager::RemotLuaUrl = server.Url("/live/");
  EXPECT_EQ(Text(Manager().LoadLua("ui.main")), "print('remote')");
  EXPECT_EQ(server.RequestCount(), 1u);

  EXPECT_EQ(Manager().LoadLua("ui.other"), std::nullopt) << "a failed fetch tries nothing local";
  // The server counts over the whole test: 1 request for "ui.main" and 6 for "ui.other", which it
  // answers with 404.
  EXPECT_EQ(server.RequestCount(), 7u) << "one attempt and five retries";
  // Clearing the address brings the local folders back for the same manager.
  ResManager::RemotLuaUrl.clear();
  EXPECT_EQ(Text(Manager().LoadLua("ui.main")), "print('update')");
}

TEST_F(ResManagerTest, TextsAndBytesComeFromTheUpdateFolderFirst) {
  // The literal is split because a hex escape takes in as many hex digits as follow, and the "b"
  // of "built-in" would be one of them.
  folders.WriteBuiltin("Config/rules.txt", "\xEF\xBB\xBF" "built-in rules");
  folders.WriteBuiltin("Config/table.bytes", "\x01\x02");
  EXPECT_EQ(Manager().LoadText("Config/rules"), "built-in rules");
  EXPECT_EQ(Text(Manager().LoadBytes("Config/table")), "\x01\x02");

  // The built-in files stay in place, so the new answers prove the order of the folders and that
  // nothing was kept from the first load.
  folders.WriteUpdate("Config/rules.txt", "\xEF\xBB\xBFupdated rules");
  folders.WriteUpdate("Config/table.bytes", "\xEF\xBB\xBF\x03");
  EXPECT_EQ(Manager().LoadText("Config/rules"), "updated rules");
  // The mark is dropped for texts only. In binary data the same three bytes may be content.
  EXPECT_EQ(Text(Manager().LoadBytes("Config/table")), "\xEF\xBB\xBF\x03") << "bytes stay as stored";

  EXPECT_EQ(Manager().LoadText("Config/missing"), std::nullopt);
  EXPECT_EQ(Manager().LoadBytes("Config/missing"), std::nullopt);
  // A name that climbs out with ".." is refused with its own logged message instead of being
  // looked up as a path.
  folders.Write("data/secret.txt", "outside");
  EXPECT_EQ(Manager().LoadText("../secret"), std::nullopt);
  EXPECT_TRUE(log.HasErrorStartingWith("ResManager.LoadText: \"../secret\" leaves the resource folders"));
}

TEST_F(ResManagerTest, ATextsLeadingByteOrderMarkIsDroppedWhateverItsLength) {
  // Covers a file that is nothing but the mark, one byte after it, a doubled mark, of which only
  // the first goes, and an empty file.
  const struct {
    const char* content;
    const char* text;
  } cases[] = {
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF" "a", "a"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF"},
      {"", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const std::string name = "Texts/case" + std::to_string(i);
    folders.WriteUpdate(name + ".txt", cases[i].content);
    // The second copy has a name of its own, since an update file of the same name would hide it.
    folders.WriteBuiltin(name + "b.txt", cases[i].content);
    EXPECT_EQ(Manager().LoadText(name), cases[i].text) << "update folder";
    EXPECT_EQ(Manager().LoadText(name + "b"), cases[i].text) << "built-in";
  }
}

TEST_F(ResManagerTest, BuiltInAssetsByKindWithTemplatesAsThemselvesOrAsNewInstances) {
  // The image and the prefab share the name "UI/Login" on purpose: the requested kind decides
  // which file is loaded.
  folders.WriteBuiltinPng("UI/Login.png", 4, 4);
  folders.WriteBuiltin("UI/Login.prefab", R"({"components": [{"class": "SpriteRenderer", "sprite": "UI/Login"}]})");
  folders.WriteBuiltin("Atlas/SnakeEmot.prefab", R"({})");
  folders.WriteBuiltin("Fonts/main.ttf", "font");
  ResManager& manager = Manager();

  const auto prefab = manager.Load(ResType::Prefab, "UI/Login").As<NodeTemplate>();
  ASSERT_NE(prefab, nullptr);
  // A prefab is handed out as the shared template, so a second load gives the same object.
  EXPECT_EQ(manager.Load(ResType::Prefab, "UI/Login").As<NodeTemplate>(), prefab);
  EXPECT_NE(manager.Load(ResType::Atlas, "Atlas/SnakeEmot").As<NodeTemplate>(), nullptr);

  // Counted after the manager exists, so that its own nodes do not disturb the difference.
  const std::size_t nodes = engine.NodeCount();
  Node* first = manager.Load(ResType::GameObject, "UI/Login").GetNode();
  // Without a type, `Load` also makes a new instance, just as `ResType::GameObject` does.
  Node* second = manager.Load("UI/Login").GetNode();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Parent(), nullptr);
  // The template has one node, so two instances add two.
  EXPECT_EQ(engine.NodeCount(), nodes + 2);
  Node* screen = engine.CreateNode("Screen");
  Node* ui = manager.LoadUI("UI/Login", screen);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->Parent(), screen);
  EXPECT_EQ(manager.LoadUI("UI/Missing", screen), nullptr);

  EXPECT_NE(manager.LoadSprite("UI/Login"), nullptr);
  EXPECT_NE(manager.LoadTexture("UI/Login"), nullptr);
  // The name exists, but as a prefab only, so asking for a texture finds nothing.
  EXPECT_EQ(manager.LoadTexture("Atlas/SnakeEmot"), nullptr);
  EXPECT_NE(manager.LoadFont("Fonts/main"), nullptr);
  // `GetType` has no asset kind for this value, so the load gives nothing even though the name
  // exists.
  EXPECT_TRUE(manager.Load(ResType::MaxNum, "UI/Login").IsNone());
  EXPECT_TRUE(manager.Load(ResType::GameObject, "Fonts/main").IsNone()) << "a font makes no instance";
}

TEST_F(ResManagerTest, UnusedAssetsAreReleasedAtOnceOrInATask) {
  folders.WriteBuiltinPng("Sprites/a.png", 2, 2);
  int collections = 0;
  // Counting the calls shows when a collection happens without a real collector.
  AssetMemory::SetGarbageCollector([&] { ++collections; });
  ResManager& manager = Manager();

  // Held weakly, so that the manager's side is all that keeps the sprite alive. A shared pointer
  // here would make it count as used.
  std::weak_ptr<Sprite> sprite = manager.LoadSprite("Sprites/a");
  ASSERT_FALSE(sprite.expired()) << "cached";
  manager.UnloadUnusedAssets();
  EXPECT_TRUE(sprite.expired());
  EXPECT_EQ(collections, 1);

  // From here on the work runs as an engine task and needs frames to finish.
  ResManager::UnloadDirectly = false;
  sprite = manager.LoadSprite("Sprites/a");
  manager.UnloadUnusedAssets();
  EXPECT_TRUE(sprite.expired()) << "the task releases as it starts";
  EXPECT_EQ(collections, 1) << "and collects a frame later";
  // The frames let the task go past its wait and make the second collection.
  engine.RunFrame(0.02);
  engine.RunFrame(0.02);
  EXPECT_EQ(collections, 2);
}

}  // namespace
}  // namespace coil
