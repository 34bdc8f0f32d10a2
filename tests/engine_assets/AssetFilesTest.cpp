/*
 * Writes small asset files into a test resources folder and loads them back through
 * BuiltinResources, by kind and by name. The checks cover how a name and a kind lead to a file,
 * what a settings file beside an asset changes, how assets that refer to each other share cached
 * objects, and how bad input fails: a null result, in many cases with a logged error. The last
 * test is separate and covers the folders that AppPaths derives from the environment and from
 * explicit settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/AppPaths.h"
#include "engine/Sprite.h"
#include "engine/assets/AssetMemory.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Font.h"
#include "support/EngineLogCapture.h"
#include "support/ResourceFolders.h"

namespace coil {
namespace {

class AssetFilesTest : public ::testing::Test {
protected:
  // One instance serves the whole process, so its cache outlives a single load; the test that
  // counts cached assets relies on starting with none.
  BuiltinResources& Resources() { return BuiltinResources::Instance(); }

  test::EngineLogCapture log;
  test::ResourceFolders folders;
};

TEST_F(AssetFilesTest, ResourceNamesAreRelativePathsWithoutTheKindsExtension) {
  folders.WriteBuiltin("Config/limits.txt", "text file");
  folders.WriteBuiltin("LuaScripts/ui/main.lua", "script");
  folders.WriteBuiltin("Data/table.bytes", "\x01\x02");
  folders.WriteBuiltinPng("Sprites/head.png", 4, 2);
  folders.WriteBuiltin("Sprites/head.prefab", R"({"components": []})");

  EXPECT_EQ(Resources().LoadAs<TextAsset>(AssetKind::TextAsset, "Config/limits")->Text(), "text file");
  // Here the extension is part of the name, unlike the .txt and .bytes files, whose names leave it
  // off.
  EXPECT_EQ(Resources().LoadAs<TextAsset>(AssetKind::TextAsset, "LuaScripts/ui/main.lua")->Text(), "script");
  EXPECT_EQ(Resources().LoadAs<TextAsset>(AssetKind::TextAsset, "Data/table")->Bytes().size(), 2u);
  // One name, two kinds: the kind picks the file.
  EXPECT_NE(Resources().LoadAs<Sprite>(AssetKind::Sprite, "Sprites/head"), nullptr);
  EXPECT_NE(Resources().LoadAs<NodeTemplate>(AssetKind::NodeTemplate, "Sprites/head"), nullptr);
  // Names are used unchanged.
  EXPECT_EQ(Resources().Load(AssetKind::Sprite, "sprites/head"), nullptr);
  // The name exists for other kinds but not as a font. Finding nothing is an ordinary null result,
  // not a logged error, as the next check shows.
  EXPECT_EQ(Resources().Load(AssetKind::Font, "Sprites/head"), nullptr);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AssetFilesTest, NamesThatLeaveTheFolderFindNothing) {
  folders.Write("secret.txt", "outside");
  folders.WriteBuiltin("ok.txt", "inside");
  // Besides climbing up directly, the names try a detour ("a/../../secret" enters a, leaves it,
  // then leaves the root), an absolute path, a backslash and a drive prefix. Load and ReadBytes
  // must both refuse each of them.
  for (const char* name : {"../secret", "../../secret", "a/../../secret", "/etc/hostname", "..\\secret", "c:secret"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Resources().Load(AssetKind::TextAsset, name), nullptr);
    EXPECT_FALSE(Resources().ReadBytes(name).has_value());
  }
  EXPECT_TRUE(log.HasErrorStartingWith("BuiltinResources: the name \"../secret\" leaves the resources folder"));
  // A dot segment that stays inside the folder is fine.
  EXPECT_NE(Resources().Load(AssetKind::TextAsset, "./ok"), nullptr);
}

TEST_F(AssetFilesTest, CachedUntilReleasedWhenNobodyHoldsThem) {
  folders.WriteBuiltinPng("Sprites/dot.png", 2, 2);
  folders.WriteBuiltin("UI/Dot.prefab", R"({"components": [{"class": "SpriteRenderer", "sprite": "Sprites/dot"}]})");

  // Loading the template also loads the sprite it names, and the sprite loads its texture.
  auto nodeTemplate = Resources().LoadAs<NodeTemplate>(AssetKind::NodeTemplate, "UI/Dot");
  ASSERT_NE(nodeTemplate, nullptr);
  EXPECT_EQ(Resources().Load(AssetKind::NodeTemplate, "UI/Dot"), nodeTemplate);
  auto sprite = Resources().LoadAs<Sprite>(AssetKind::Sprite, "Sprites/dot");
  // The sprite shares the texture resource of its file.
  EXPECT_EQ(sprite->GetTexture(), Resources().Load(AssetKind::Texture, "Sprites/dot"));
  // The template, the sprite and the texture.
  EXPECT_EQ(Resources().CachedCount(), 3u);

  // Watches the sprite without keeping it alive, unlike the shared pointer dropped next.
  std::weak_ptr<Sprite> weakSprite = sprite;
  sprite.reset();
  // The test holds the template, the template holds the sprite and the sprite holds the texture,
  // so nothing is unused yet.
  EXPECT_EQ(AssetMemory::ReleaseUnusedAssets(), 0u) << "the template still holds the sprite";
  nodeTemplate.reset();
  // One call has to free the whole chain: the sprite becomes unused only once the template is
  // gone, and the texture only after the sprite.
  EXPECT_EQ(AssetMemory::ReleaseUnusedAssets(), 3u);
  EXPECT_TRUE(weakSprite.expired());
  EXPECT_EQ(Resources().CachedCount(), 0u);
}

TEST_F(AssetFilesTest, SpriteSettingsSetRectPivotPixelsPerUnitAndName) {
  folders.WriteBuiltinPng("Icons/sheet.png", 8, 4);
  // The settings file is named after the complete image file name, extension included, with .json
  // added.
  folders.WriteBuiltin(
      "Icons/sheet.png.json",
      R"({"rect": [4, 0, 4, 4], "pivot": [0, 1], "pixelsPerUnit": 2, "name": "star", "filter": "point"})");
  auto sprite = Resources().LoadAs<Sprite>(AssetKind::Sprite, "Icons/sheet");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name(), "star");
  EXPECT_EQ(sprite->TextureRect().x, 4.0f);
  // The rect is 4 pixels wide and 2 pixels make a unit, so 4 / 2 = 2 units.
  EXPECT_EQ(sprite->Size().x, 2.0f);
  EXPECT_EQ(sprite->Pivot().y, 1.0f);
  // The rect selects a part of the image; the texture keeps its full width of 8.
  EXPECT_EQ(sprite->GetTexture()->Width(), 8);
  EXPECT_EQ(sprite->GetTexture()->FilterMode(), TextureFilterMode::Point);

  folders.WriteBuiltinPng("Icons/bad.png", 4, 4);
  // Starts at 2 and is 4 wide, so it ends at 6, beyond the image's 4 pixels. The sprite fails to
  // load instead of being cut to fit, and the error names the image file and the key.
  folders.WriteBuiltin("Icons/bad.png.json", R"({"rect": [2, 2, 4, 4]})");
  EXPECT_EQ(Resources().Load(AssetKind::Sprite, "Icons/bad"), nullptr);
  EXPECT_TRUE(log.HasErrorStartingWith("BuiltinResources: \"" + (folders.Builtin() / "Icons/bad.png").string() +
                                       "\": \"rect\""));
}

TEST_F(AssetFilesTest, PngPixelsKeepTheirColourAndRowOrder) {
  Texture original("rows", 3, 2);
  // Two rows that differ in colour and alpha, so swapped rows, swapped channels or a lost alpha
  // would each show. With a width of 3, index 3 starts row 1.
  const std::vector<Color32> pixels = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255},
                                       {0, 0, 255, 128}, {0, 0, 255, 128}, {0, 0, 255, 128}};
  original.SetAllPixels32(pixels);
  // The image is saved directly and not through the folders helper, so its directory is created
  // first.
  std::filesystem::create_directories(folders.Builtin() / "Sprites");
  std::string error;
  ASSERT_TRUE(ImageCodec::SavePng(original, (folders.Builtin() / "Sprites/rows.png").string(), error)) << error;
  auto texture = Resources().LoadAs<Texture>(AssetKind::Texture, "Sprites/rows");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture->GetPixel32(2, 1), (Color32{0, 0, 255, 128}));

  folders.WriteBuiltin("Sprites/broken.png", "not a png");
  EXPECT_EQ(Resources().Load(AssetKind::Texture, "Sprites/broken"), nullptr);
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(AssetFilesTest, ClipsAndControllersReferToTheirFramesAndClips) {
  folders.WriteBuiltinPng("Anim/walk0.png", 2, 2);
  folders.WriteBuiltinPng("Anim/walk1.png", 2, 2);
  folders.WriteBuiltin("Anim/walk.anim", R"({"length": 0.5, "loop": true, "frames": ["Anim/walk0", "Anim/walk1"],
                                              "events": [{"time": 0.25, "function": "OnStep"}]})");
  folders.WriteBuiltin("Anim/snake.controller",
                       R"({"states": [{"name": "walk", "clip": "Anim/walk", "speed": 2}, {"name": "idle"}]})");
  auto controller = Resources().LoadAs<AnimatorController>(AssetKind::AnimatorController, "Anim/snake");
  ASSERT_NE(controller, nullptr);
  // The second state has no clip and is accepted all the same.
  ASSERT_EQ(controller->States().size(), 2u);
  const auto clip = controller->FindClip("walk");
  ASSERT_NE(clip, nullptr);
  // The same object, not an equal one: the controller takes its clips from the shared cache.
  EXPECT_EQ(clip, Resources().Load(AssetKind::AnimationClip, "Anim/walk"));
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_TRUE(clip->IsLooping());
  ASSERT_EQ(clip->Frames().size(), 2u);
  // Without a settings file, a sprite is named after its file, without folder and extension.
  EXPECT_EQ(clip->Frames()[1]->Name(), "walk1");
  EXPECT_EQ(clip->Events().at(0).functionName, "OnStep");
  EXPECT_FLOAT_EQ(controller->FindState("walk")->speed, 2.0f);

  // Neither length nor frames are given, and such a clip does not load.
  folders.WriteBuiltin("Anim/nolength.anim", R"({"loop": true})");
  EXPECT_EQ(Resources().Load(AssetKind::AnimationClip, "Anim/nolength"), nullptr);
}

TEST_F(AssetFilesTest, MaterialsAudioAndFonts) {
  folders.WriteBuiltinPng("Textures/noise.png", 2, 2);
  folders.WriteBuiltin("Materials/glow.mat",
                       R"({"shader": "Sprites/Glow", "floats": {"_Power": 1.5}, "vectors": {"_Offset": [1, 2]},
                           "colors": {"_Tint": "#FF000080"}, "textures": {"_Noise": "Textures/noise"}})");
  auto material = Resources().LoadAs<Material>(AssetKind::Material, "Materials/glow");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->Shader(), "Sprites/Glow");
  ASSERT_NE(Shader::Find("Sprites/Glow"), nullptr);  // the shader it names is known from then on
  EXPECT_FLOAT_EQ(material->GetFloat("_Power"), 1.5f);
  // The file gives two numbers; the missing components are filled with zero.
  EXPECT_EQ(material->GetVector("_Offset"), (Material::Vector4{1, 2, 0, 0}));
  // The last two hex digits are the alpha: 0x80 is 128, about 0.502 of 255.
  EXPECT_NEAR(material->GetColor("_Tint").a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(material->GetTexture("_Noise"), Resources().Load(AssetKind::Texture, "Textures/noise"));
  EXPECT_FALSE(material->HasProperty("_Missing"));

  // 8000 samples per second, mono, 16 bits: 16000 data bytes last one second.
  std::string wave = "RIFF____WAVEfmt ";
  // Appends the low byte first, as WAV files store numbers: 8000 is 0x1F40 and becomes the bytes
  // 40 1F.
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wave.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  // The format chunk in order: its size 16, format 1 (PCM), 1 channel, 8000 samples per second,
  // 16000 bytes per second (8000 * 2), 2 bytes per sample frame, 16 bits per sample. The
  // underscores above sit where RIFF keeps the total size, so loading must not depend on that
  // field.
  put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
  wave += "data";
  put(16000, 4);
  wave.append(16000, '\0');
  folders.WriteBuiltin("Audio/beep.wav", wave);
  auto clip = Resources().LoadAs<AudioClip>(AssetKind::AudioClip, "Audio/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  EXPECT_EQ(clip->Frequency(), 8000);
  EXPECT_EQ(clip->FilePath(), (folders.Builtin() / "Audio/beep.wav").string());

  folders.WriteBuiltin("Audio/theme.ogg", "OggS");
  // The audio file holds just four bytes, so the length can come only from these settings.
  folders.WriteBuiltin("Audio/theme.ogg.json", R"({"length": 93.5})");
  EXPECT_FLOAT_EQ(Resources().LoadAs<AudioClip>(AssetKind::AudioClip, "Audio/theme")->Length(), 93.5f);

  folders.WriteBuiltin("Fonts/title.ttf", "font bytes");
  folders.WriteBuiltin("Fonts/title.ttf.json", R"({"size": 28})");
  auto font = Resources().LoadAs<Font>(AssetKind::Font, "Fonts/title");
  ASSERT_NE(font, nullptr);
  // The size comes from the settings file, the name from the font's file name.
  EXPECT_EQ(font->Size(), 28);
  EXPECT_EQ(font->Name(), "title");
}

// Deeper than any asset file may nest, templates included.
constexpr std::size_t kDeepNesting = 250000;

TEST_F(AssetFilesTest, DeeplyNestedFilesFailToLoadWithAMessage) {
  // Every bracket is closed, so the text is well formed and depth is the only reason to reject it.
  // The parser must stop at its limit; recursing this far could exhaust the stack.
  const std::string deep = std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']');
  // A valid image, so that the sprite case can fail only through its settings file.
  folders.WriteBuiltinPng("Sprites/dot.png", 2, 2);
  const struct {
    AssetKind kind;
    const char* name;
    const char* file;
    std::string json;
  } cases[] = {
      {AssetKind::AnimationClip, "Anim/deep", "Anim/deep.anim", R"({"length": 1, "frames": )" + deep + "}"},
      {AssetKind::AnimatorController, "Anim/deep", "Anim/deep.controller", deep},
      {AssetKind::Material, "Materials/deep", "Materials/deep.mat", R"({"vectors": {"_V": )" + deep + "}}"},
      {AssetKind::Sprite, "Sprites/dot", "Sprites/dot.png.json", R"({"rect": )" + deep + "}"},
      {AssetKind::NodeTemplate, "Deep", "Deep.prefab",
       R"({"components": [{"class": "SpriteRenderer", "color": )" + deep + "}]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    folders.WriteBuiltin(c.file, c.json);
    EXPECT_EQ(Resources().Load(c.kind, c.name), nullptr);
    // Must be an ASSERT: the next line calls back(), which is undefined on an empty list. Errors
    // pile up over the cases, and the last one belongs to the current file.
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().back().find("values nest deeper than"), std::string::npos) << log.Errors().back();
  }
}

TEST(AppPathsTest, DefaultsAndDerivedFolders) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid after setenv; later it is only
  // compared with null, to tell an unset variable from an empty one.
  const std::string saved = savedXdg != nullptr ? savedXdg : "";
  ::setenv("XDG_DATA_HOME", "/data-home", 1);
  // Drops paths set or derived earlier, so that the defaults follow the changed variable.
  AppPaths::Reset();
  EXPECT_EQ(AppPaths::PersistentDataPath(), "/data-home/coil");
  EXPECT_EQ(AppPaths::UpdatePath(), "/data-home/coil/upd");
  EXPECT_EQ(AppPaths::ApplicationDataPath(), std::filesystem::current_path().string());

  // The trailing slash must not lead to a double one in the derived paths.
  AppPaths::SetApplicationDataPath("/games/demo/");
  EXPECT_EQ(AppPaths::BuiltinResourcesPath(), "/games/demo/Resources");
  EXPECT_EQ(AppPaths::ShippedAssetsPath(), "/games/demo/assets");
  // A path set explicitly wins over the one derived from the application folder.
  AppPaths::SetBuiltinResourcesPath("/elsewhere/Res");
  EXPECT_EQ(AppPaths::BuiltinResourcesPath(), "/elsewhere/Res");

  // The paths and the variable belong to the whole process, so both are put back for the tests
  // that follow.
  AppPaths::Reset();
  if (savedXdg != nullptr) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace coil
