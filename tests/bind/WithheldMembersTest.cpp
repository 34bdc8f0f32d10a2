/*
 * Checks that members on the withheld list cannot be declared for scripts, and how an entry is
 * matched. The first test declares listed and unlisted members through the binder, reads the
 * refusal from the exception text, and confirms from Lua that the refused enum value is absent.
 * The second calls FindWithheld directly on a small list of its own, so its cases don't depend on
 * the real entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "ScriptFixture.h"
#include "bind/WithheldMembers.h"

namespace coil::Script::Testing {
namespace {

struct WithheldTexture {
  bool alphaIsTransparency = false;
  int width = 4;
  int Read(int) const { return 0; }
};
// RGBA32 is the first enumerator and so 0, the number the script compares it with.
enum class WithheldFormat { RGBA32, ETC2_RGBA8 };

using WithheldMembersTest = ScriptFixture;

TEST_F(WithheldMembersTest, DeclaringAWithheldMemberFailsWithItsReason) {
  auto texture = Bind().Class<WithheldTexture>("Texture", "A texture.");
  EXPECT_THAT(DeclarationError([&] { texture.Field("alphaIsTransparency", &WithheldTexture::alphaIsTransparency, "x"); }),
              ::testing::StartsWith("Native.Texture.alphaIsTransparency is withheld from scripts: an import setting"));
  // A method under the same name is refused too, although it is bound to Read: the declared name
  // decides, not the C++ member.
  EXPECT_THAT(DeclarationError([&] { texture.Method("alphaIsTransparency", &WithheldTexture::Read, "x"); }),
              ::testing::HasSubstr("is withheld from scripts"));
  // The same class declaration still accepts an unlisted member after two refusals.
  EXPECT_EQ(DeclarationError([&] { texture.Field("width", &WithheldTexture::width, "Width."); }), "");

  auto format = Bind().Enum<WithheldFormat>("TextureFormat", "Pixel formats.");
  EXPECT_EQ(DeclarationError([&] { format.Value("RGBA32", WithheldFormat::RGBA32, "Plain."); }), "");
  EXPECT_THAT(DeclarationError([&] { format.Value("ETC2_RGBA8", WithheldFormat::ETC2_RGBA8, "Compressed."); }),
              ::testing::HasSubstr("block-compressed"));

  // Nothing of a refused declaration reaches scripts.
  EXPECT_EQ(Run("local ok = pcall(function() return Native.TextureFormat.ETC2_RGBA8 end)\n"
                "assert(not ok and Native.TextureFormat.RGBA32 == 0)"),
            "");
}

TEST(WithheldMembers, AnOverloadIsWithheldByItsParameterTypesAndAnEntryWithoutThemWithholdsEveryForm) {
  // The Load entry matches one exact parameter list, so "(string, integer)" and "()" miss it. The
  // path entry leaves the parameters empty and matches whatever form is asked for.
  constexpr std::array list{
      WithheldMember{"Loader", "Load", "(string)", "one overload"},
      WithheldMember{"Loader", "path", {}, "every form"},
  };
  struct Case {
    const char* className;
    const char* member;
    const char* parameters;
    // The expected reason, or null where no entry should match.
    const char* found;
  };
  const Case cases[] = {
      {"Loader", "Load", "(string)", "one overload"}, {"Loader", "Load", "(string, integer)", nullptr},
      {"Loader", "Load", "()", nullptr},              {"Loader", "path", "", "every form"},
      {"Loader", "path", "(integer)", "every form"},  {"Other", "Load", "(string)", nullptr},
  };
  for (const Case& c : cases) {
    const WithheldMember* entry = FindWithheld(list, c.className, c.member, c.parameters);
    // A miss is written as "(none)" on both sides, so that a null pointer is never read as text.
    EXPECT_EQ(entry ? entry->reason : std::string_view("(none)"), c.found ? c.found : "(none)")
        << c.className << "." << c.member << " " << c.parameters;
  }
}

}  // namespace
}  // namespace coil::Script::Testing
