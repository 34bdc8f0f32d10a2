#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "bind/ApiAnnotations.h"
#include "bind/ApiReference.h"
#include "bind/ClassInfo.h"
#include "bind/Context.h"

namespace coil::test {
namespace {

// The generated folders, relative to the source tree, and what makes them.
struct GeneratedFolder {
  const char* folder;
  std::vector<Script::ApiDocument> (*generate)(lua_State*);
};
constexpr GeneratedFolder kGeneratedFolders[] = {{"docs/api", &Script::ApiReferencePages},
                                                 {"lua/annotations", &Script::ApiAnnotationFiles}};
constexpr const char* kRegenerate = "cmake --build build --target coil_api_reference";

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// "line 12: committed '...', generated '...'" for the first line that differs.
std::string FirstDifference(const std::string& committed, const std::string& generated) {
  std::istringstream a(committed);
  std::istringstream b(generated);
  std::string lineA;
  std::string lineB;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "line endings differ";
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(line) + ": committed '" + (moreA ? lineA : "(end)") + "', generated '" +
             (moreB ? lineB : "(end)") + "'";
    }
  }
}

// The API reference pages and the editor annotations of everything scripts
// reach must be the committed ones. With COIL_API_REFERENCE_OUT set to a
// source tree (the coil_api_reference target does it) the test writes them
// there instead, removing files that are no longer generated.
TEST(ApiReference, CommittedPagesAndAnnotationsAreThoseTheDeclarationsGenerate) {
  ScriptEnvironment environment;
  const char* out = std::getenv("COIL_API_REFERENCE_OUT");
  const std::filesystem::path root = out ? out : COIL_SOURCE_DIR;
  for (const GeneratedFolder& generated : kGeneratedFolders) {
    const std::filesystem::path folder = root / generated.folder;
    std::set<std::string> expected;
    for (const Script::ApiDocument& document : generated.generate(environment.L())) {
      expected.insert(document.path);
      if (out) {
        std::filesystem::create_directories(folder);
        std::ofstream file(folder / document.path, std::ios::binary | std::ios::trunc);
        file << document.text;
        EXPECT_TRUE(file.good()) << (folder / document.path);
      } else {
        const std::optional<std::string> committed = ReadFile(folder / document.path);
        if (committed != document.text) {
          ADD_FAILURE() << generated.folder << "/" << document.path << " is stale ("
                        << (committed ? FirstDifference(*committed, document.text) : std::string("missing"))
                        << "); regenerate it with " << kRegenerate;
        }
      }
    }
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (expected.count(name)) continue;
      if (out) {
        std::filesystem::remove(entry.path());
      } else {
        ADD_FAILURE() << generated.folder << "/" << name << " is no longer generated; regenerate with "
                      << kRegenerate;
      }
    }
  }
}

// Editors read the annotations as Lua: run one after another in a plain
// state, the files of the whole API must build Native without an error (a
// member named like a keyword, a namespace table used before it is made).
TEST(ApiReference, AnnotationsOfTheWholeApiRunAsLua) {
  ScriptEnvironment environment;
  lua_State* plain = luaL_newstate();
  luaL_openlibs(plain);
  for (const Script::ApiDocument& file : Script::ApiAnnotationFiles(environment.L())) {
    const int status = luaL_loadbuffer(plain, file.text.data(), file.text.size(), file.path.c_str());
    EXPECT_EQ(status == LUA_OK ? lua_pcall(plain, 0, 0, 0) : status, LUA_OK) << lua_tostring(plain, -1);
    lua_settop(plain, 0);
  }
  for (const auto& cls : Script::Context::Of(environment.L()).Classes()) {
    const std::string check = "return type(Native." + cls->name + ")";
    ASSERT_EQ(luaL_dostring(plain, check.c_str()), LUA_OK) << lua_tostring(plain, -1);
    EXPECT_STREQ(lua_tostring(plain, -1), "table") << cls->name;
    lua_settop(plain, 0);
  }
  lua_close(plain);
}

TEST(ApiReference, DocumentsEveryClassAndMemberOfEverySubsystem) {
  ScriptEnvironment environment;
  std::string reference;
  for (const Script::ApiDocument& page : Script::ApiReferencePages(environment.L())) reference += page.text;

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
// Lua types, an empty table for a list, the first value of an enumeration, an object for a class (nil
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
  // A list of any element type: an empty one.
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
