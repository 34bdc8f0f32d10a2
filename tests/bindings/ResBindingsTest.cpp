/*
 * Checks resource loading, text helpers, zip archives and digests as Lua scripts use them. The
 * file tests first write into temporary folders, then run a chunk or expression that reads those
 * files, then compare the values it left or the files it made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BindingsFixture.h"
#include "engine/Node.h"
#include "support/ResourceFolders.h"
#include "support/TempFolder.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

using ::testing::HasSubstr;

// Puts the path of the temporary folder into the Lua global root before a test body runs. folders
// is a member, so it exists by the time the constructor body reads its path, and it is destroyed
// before the base fixture.
class ResBindingsTest : public BindingsTest {
 protected:
  ResBindingsTest() {
    lua_pushstring(L(), folders.Root().string().c_str());
    lua_setglobal(L(), "root");
  }

  ResourceFolders folders;
};

TEST_F(ResBindingsTest, TextsAndBytesComeFromTheUpdateFolderBeforeTheBuiltInResources) {
  // Both copies share a name, so the update folder's one has to win. Its byte order mark must not
  // reach the script: rules is expected without it.
  folders.WriteUpdate("Config/rules.txt", "\xEF\xBB\xBFupdated rules");
  folders.WriteBuiltin("Config/rules.txt", "built-in rules");
  // The length is given because the zero byte would end a plain C string after one byte.
  folders.WriteBuiltin("Config/table.bytes", std::string("\x01\x00\x02", 3));

  ASSERT_EQ(RunLua(R"(
    local res = Native.ResManager.GetInstance()
    assert(res == Native.ResManager.GetInstance())
    rules = res:LoadText("Config/rules")
    table = res:LoadBytes("Config/table")
    missing = res:LoadText("Config/none")
  )"),
            "");
  EXPECT_EQ(Eval<std::string>("rules"), "updated rules");
  EXPECT_EQ(Eval<std::string>("table"), std::string("\x01\x00\x02", 3));
  EXPECT_TRUE(Eval<bool>("missing == nil"));
}

TEST_F(ResBindingsTest, LoadsAnswerTheMostDerivedClassOfWhatTheyFind) {
  folders.WriteBuiltinPng("UI/icon.png", 8, 4);
  folders.WriteBuiltin("UI/panel.prefab", R"({"children": [{"name": "title"}]})");
  engine.CreateNode("Canvas");

  // ResType.Prefab answers the template itself, while ResType.GameObject makes a node from it
  // under the given parent. panel and copy are therefore the two children of Canvas counted below,
  // and the template is not one of them.
  ASSERT_EQ(RunLua(R"(
    local res = Native.ResManager.GetInstance()
    local canvas = Native.Node.Find("Canvas")
    template = res:Load(Native.ResType.Prefab, "UI/panel")
    panel = res:Load(Native.ResType.GameObject, "UI/panel", canvas)
    copy = res:DoInstantiate(Native.ResType.GameObject, template, canvas)
    sprite = res:LoadSprite("UI/icon")
    assert(getmetatable(template) == "NodeTemplate" and getmetatable(panel) == "Node")
    assert(getmetatable(res:Load(Native.ResType.Sprite, "UI/icon")) == "Sprite")
    assert(res:Load(Native.ResType.Texture, "UI/none") == nil)
    assert(Native.ResManager.GetType(Native.ResType.Atlas) == Native.AssetKind.NodeTemplate)
    assert(Native.ResManager.GetType(Native.ResType.MaxNum) == nil)
  )"),
            "");
  EXPECT_EQ(Eval<std::string>("panel.parent.name .. '/' .. panel:GetChild(0).name"), "Canvas/title");
  EXPECT_EQ(Eval<int>("Native.Node.Find('Canvas').childCount"), 2);
  EXPECT_EQ(Eval<int>("sprite.texture.width"), 8);
  EXPECT_THAT(RunLua("Native.ResManager.GetInstance():DoInstantiate(Native.ResType.GameObject, 5, nil)"),
              HasSubstr("ResManager.DoInstantiate: argument 2 expected Node or Asset, got number"));
}

TEST_F(ResBindingsTest, CommonHelpersEscapeAndStripByteOrderMarks) {
  // Escape writes U+4E2D as %u and four digits, and U+00E9, which fits in one byte, as % and two.
  // Unescape leaves a malformed sequence as it stands and turns nil into an empty text. A byte
  // order mark is removed when something follows it; alone, it stays.
  const struct {
    const char* expression;
    // UTF-8 text. The bytes of U+4E2D and the A after them are separate literals, because a hex
    // escape would take in the A as a further digit.
    const char* expected;
  } cases[] = {
      {"Native.Common.Escape('a b')", "a%20b"},
      {"Native.Common.Escape('\\u{4E2D}\\u{E9}')", "%u4E2D%E9"},
      {"Native.Common.Escape('a-b_c.d/e@f*g+h')", "a-b_c.d/e@f*g+h"},
      {"Native.Common.Unescape('%u4E2D%41')",
       "\xE4\xB8\xAD"
       "A"},
      {"Native.Common.Unescape('%zz%41')", "%zzA"},
      {"Native.Common.Unescape('100%')", "100%"},
      {"Native.Common.Unescape(nil)", ""},
      {"Native.Common.RemoveBOMRetByte('\\xEF\\xBB\\xBFA')", "A"},
      {"Native.Common.RemoveBOMRetByte('\\xEF\\xBB\\xBF')", "\xEF\xBB\xBF"},
      {"tostring(Native.Common.IsHexString('0aF')) .. tostring(Native.Common.IsHexString('0x1'))", "truefalse"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval<std::string>(c.expression), c.expected) << c.expression;
  EXPECT_TRUE(
      Eval<bool>("Native.Common.AddRUVGameObject('ResManager', 'ResManager') == Native.ResManager.GetInstance()"));
}

TEST_F(ResBindingsTest, ZipAndUnzipReportEveryEntryToScriptFunctions) {
  folders.Write("in/pack/a.txt", "alpha");
  folders.Write("in/pack/skip.txt", "skipped");
  folders.Write("in/pack/sub/b.txt", "beta");

  ASSERT_EQ(RunLua(ReadTestScript("bindings/lua/ZipRoundTrip.lua")),
            "");
  // Folders have entries of their own, and skip.txt has none. The count of 2 matches the two
  // files, not the four entries.
  EXPECT_EQ(Eval<std::string>("zippedNames"), "pack/,pack/a.txt,pack/sub/,pack/sub/b.txt");
  EXPECT_EQ(Eval<int>("unzippedCount"), 2);
  EXPECT_EQ(TempFolder::Read(folders.Root() / "fromBytes/pack/sub/b.txt"), "beta");
  EXPECT_EQ(TempFolder::Read(folders.Root() / "fromPath/pack/a.txt"), "alpha");
  EXPECT_FALSE(std::filesystem::exists(folders.Root() / "fromPath/pack/skip.txt"));
}

TEST_F(ResBindingsTest, CryptoDigestsBytesAndFiles) {
  const auto file = folders.Write("digest.txt", "abc");
  // Passed as a global, so the path needs no escaping inside Lua source.
  lua_pushstring(L(), file.string().c_str());
  lua_setglobal(L(), "digestFile");

  // The first three bytes of abcdef are abc, the content of the file, so both digests are the
  // same.
  EXPECT_EQ(Eval<std::string>("Native.Crypto.MD5ByStrLen('abcdef', 3)"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Eval<std::string>("Native.Crypto.MD5ByStrLen('', 0)"), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Eval<std::string>("Native.Crypto.MD5File(digestFile)"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(Eval<bool>("Native.Crypto.MD5File(root .. '/none') == nil"));
  // A length beyond the end of the string raises an error.
  EXPECT_THAT(RunLua("Native.Crypto.MD5ByStrLen('ab', 3)"), HasSubstr("Crypto.MD5ByStrLen: "));
}

}  // namespace
}  // namespace coil::test
