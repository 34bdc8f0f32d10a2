/*
 * Builds the Markdown reference from an environment with every binding and checks it in two ways.
 * Known headings must occur in the text, and the class records behind it must carry a summary for
 * each class, member and enum value. Checking the records rather than the text lets a failure name
 * the exact entry.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "BindingsFixture.h"
#include "script/bind/ApiReference.h"
#include "script/bind/ClassInfo.h"
#include "script/bind/Context.h"

namespace coil::test {
namespace {

// The API reference of everything scripts reach. With COIL_API_REFERENCE_OUT
// set (the coil_api_reference target does it) the test also writes it there,
// which is how docs/script-api-reference.md is made.
TEST(ApiReference, DocumentsEveryClassAndMemberOfEverySubsystem) {
  ScriptEnvironment environment;
  const std::string reference = Script::ApiReferenceMarkdown(environment.L());

  // The newline ends each heading, so "## Node\n" is not satisfied by a longer name that starts
  // with Node.
  for (const char* heading : {"## Node\n", "## Camera\n", "## VInt2\n", "## Halden.Log\n", "## Halden.Console.Log\n",
                              "## Tarnvik.NotificationManager\n", "## EventCenter\n", "## ResManager\n",
                              "## ZipUtility.ZipLuaCallback\n", "## Halden.GameObjectExt\n", "## Snake.SnakeCS\n",
                              "## Components.AtlasAsset\n", "## NetManagerZephlyCS\n", "## LuaComponent\n"}) {
    EXPECT_NE(reference.find(heading), std::string::npos) << heading;
  }
  for (const auto& cls : Script::Context::Of(environment.L()).Classes()) {
    EXPECT_FALSE(cls->summary.empty()) << cls->name;
    for (const auto& member : cls->memberList) {
      if (member->kind == Script::MemberKind::Operator && member->name == "__eq") continue;
      EXPECT_FALSE(member->summary.empty()) << cls->name << "." << member->name;
    }
    for (const auto& value : cls->enumValues) EXPECT_FALSE(value.summary.empty()) << cls->name << "." << value.name;
  }

  if (const char* out = std::getenv("COIL_API_REFERENCE_OUT")) {
    // The expectations above don't stop the test, so the file is written even when a summary is
    // empty.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << reference;
    EXPECT_TRUE(file.good()) << out;
  }
}

}  // namespace
}  // namespace coil::test
