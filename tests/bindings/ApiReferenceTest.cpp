#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "bind/ApiReference.h"
#include "bind/ClassInfo.h"
#include "bind/Context.h"

namespace coil::test {
namespace {

// The API reference of everything scripts reach. With COIL_API_REFERENCE_OUT
// set (the coil_api_reference target does it) the test also writes it there,
// which is how docs/script-api-reference.md is made.
TEST(ApiReference, DocumentsEveryClassAndMemberOfEverySubsystem) {
  ScriptEnvironment environment;
  const std::string reference = Script::ApiReferenceMarkdown(environment.L());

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
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << reference;
    EXPECT_TRUE(file.good()) << out;
  }
}

// The parameter types of a documented signature, "(VInt3, integer) -> IntMath.Line".
std::vector<std::string> ParameterTypes(const std::string& signature) {
  const std::string list = signature.substr(1, signature.find(')') - 1);
  std::vector<std::string> types;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t comma = list.find(", ", start);
    types.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    start = comma == std::string::npos ? list.size() : comma + 2;
  }
  return types;
}

// An object of class `cls` made by the parameterless constructor of the
// class or of a class derived from it.
std::optional<std::string> SampleObject(const Script::Context& context, const Script::ClassInfo& cls) {
  for (const auto& candidate : context.Classes()) {
    if (candidate->constructor == nullptr || !Script::IsKindOf(candidate.get(), &cls)) continue;
    for (const auto& overload : candidate->constructor->overloads) {
      if (overload->minArgs == 0) return "Native." + candidate->name + "()";
    }
  }
  return std::nullopt;
}

// A script expression of a documented parameter type: a plain value for the
// Lua types, the first value of an enumeration, an object for a class (nil
// for an optional one that no constructor makes).
std::optional<std::string> SampleArgument(const Script::Context& context, std::string type) {
  static const std::pair<const char*, const char*> kPlain[] = {
      {"integer", "1"}, {"number", "1.5"}, {"float", "1.5"}, {"boolean", "true"}, {"string", "'sample'"},
      {"any", "1"},     {"table", "{}"},   {"function", "function() end"}, {"bytes", "'\\0\\1'"}};
  const bool optional = type.ends_with('?');
  if (optional) type.pop_back();
  for (const auto& [name, expression] : kPlain) {
    if (type == name) return expression;
  }
  if (type.ends_with("[]")) return "{}";
  const Script::ClassInfo* cls = context.FindByName(type);
  if (cls == nullptr) return std::nullopt;
  if (cls->kind == Script::ClassKind::Enum) {
    if (cls->enumValues.empty()) return std::nullopt;
    return "Native." + cls->name + "." + cls->enumValues.front().name;
  }
  std::optional<std::string> object = SampleObject(context, *cls);
  if (!object && optional) return "nil";
  return object;
}

using ApiReferenceConstructors = BindingsTest;

// Every constructor the reference lists (as `new`) builds an object of its
// class both ways scripts write it: Native.X.new(...) and Native.X(...).
TEST_F(ApiReferenceConstructors, EveryDocumentedConstructorWorksAsNewAndAsACallOfTheClass) {
  const Script::Context& context = Script::Context::Of(L());
  int checked = 0;
  for (const auto& cls : context.Classes()) {
    if (cls->constructor == nullptr) continue;
    EXPECT_EQ(cls->constructor->name, "new");
    for (const auto& overload : cls->constructor->overloads) {
      const std::string signature = overload->describe(context);
      std::string arguments;
      for (const std::string& type : ParameterTypes(signature)) {
        const std::optional<std::string> argument = SampleArgument(context, type);
        ASSERT_TRUE(argument) << cls->name << signature << ": no sample value of " << type;
        arguments += (arguments.empty() ? "" : ", ") + *argument;
      }
      const std::string native = "Native." + cls->name;
      for (const std::string& call : {native + ".new(" + arguments + ")", native + "(" + arguments + ")"}) {
        EXPECT_EQ(RunLua("local made = " + call + "\nassert(Native.isKindOf(made, " + native + "), tostring(made))"),
                  "")
            << call << " for " << signature;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(scriptErrors.empty()) << scriptErrors.front();
}

}  // namespace
}  // namespace coil::test
