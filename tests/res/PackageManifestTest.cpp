/*
 * Checks how a package manifest is read from JSON and how it orders dependencies. Most tests send
 * text through `ReadManifest`, which gives either a manifest or null with an error message, and
 * then ask for the dependencies of one package. Reading refuses cycles and malformed input. A
 * manifest built directly through the constructor can still hold a cycle, and the ordering must
 * then end by itself. Long generated chains check that neither path depends on the call stack.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "res/PackageManifest.h"

namespace coil {
namespace {

using ::testing::HasSubstr;
using Names = std::vector<std::string>;

// The name passed here does not show up in the error, as the exact comparison in the cycle test
// proves.
std::shared_ptr<PackageManifest> ReadManifest(const std::string& json, std::string& error) {
  const std::vector<std::uint8_t> bytes(json.begin(), json.end());
  return PackageManifest::Read("assetbundlemanifest", bytes, error);
}

TEST(PackageManifestTest, DependenciesComeBeforeWhatNeedsThemEachOnce) {
  // In the second case "a" needs "b" and "c". "b" needs "d", giving d, b. "c" needs "d", already
  // placed, and "e", giving e, c. The result is d, b, e, c, without "a" itself.
  const struct {
    const char* what;
    const char* json;
    const char* package;
    Names order;
  } cases[] = {
      {"direct", R"({"packages": [{"name": "ui", "dependencies": ["common"]}, {"name": "common"}]})", "ui",
       {"common"}},
      {"through others, in listed order",
       R"({"packages": [{"name": "a", "dependencies": ["b", "c"]}, {"name": "b", "dependencies": ["d"]},
                        {"name": "c", "dependencies": ["d", "e"]}, {"name": "d"}, {"name": "e"}]})",
       "a", {"d", "b", "e", "c"}},
      {"names compare without case",
       R"({"packages": [{"name": "UI", "dependencies": ["Common"]}, {"name": "common"}]})", "Ui", {"common"}},
      {"undescribed dependencies are still loaded, once",
       R"({"packages": [{"name": "a", "dependencies": ["x", "b"]}, {"name": "b", "dependencies": ["x"]}]})", "a",
       {"x", "b"}},
      {"a package without dependencies", R"({"packages": [{"name": "a"}]})", "a", {}},
      {"an unknown package", R"({"packages": [{"name": "a", "dependencies": ["b"]}, {"name": "b"}]})", "zzz", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto manifest = ReadManifest(c.json, error);
    ASSERT_NE(manifest, nullptr) << error;
    // An unknown package and one without dependencies both give an empty list, so callers cannot
    // tell them apart by this answer.
    EXPECT_EQ(manifest->GetAllDependencies(c.package), c.order);
  }
}

TEST(PackageManifestTest, ADependencyCycleIsRefusedAndNamed) {
  // The message names just the loop: "top" leads into it and "c" is a dead end, so neither appears
  // in the third case. "A" closes the loop on "a" because names are compared in lower case.
  const struct {
    const char* json;
    const char* cycle;
  } cases[] = {
      {R"({"packages": [{"name": "a", "dependencies": ["a"]}]})", R"("a" -> "a")"},
      {R"({"packages": [{"name": "a", "dependencies": ["b"]}, {"name": "b", "dependencies": ["A"]}]})",
       R"("a" -> "b" -> "a")"},
      {R"({"packages": [{"name": "top", "dependencies": ["b"]}, {"name": "b", "dependencies": ["c", "d"]},
                        {"name": "c"}, {"name": "d", "dependencies": ["e"]}, {"name": "e", "dependencies": ["b"]}]})",
       R"("b" -> "d" -> "e" -> "b")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_EQ(ReadManifest(c.json, error), nullptr);
    EXPECT_EQ(error, std::string("the manifest has a dependency cycle: ") + c.cycle);
  }
}

// Packages p0 .. p(length - 1), each depending on the next; closed into a cycle on request.
std::string Chain(int length, bool closed) {
  std::string json = R"({"packages": [)";
  for (int i = 0; i < length; ++i) {
    // The last package wraps round to p0. Chain(3, true) gives p0 to p1, p1 to p2 and p2 to p0,
    // while Chain(3, false) leaves p2 without dependencies.
    const int next = i + 1 < length ? i + 1 : 0;
    json += (i > 0 ? ", " : "") + std::string(R"({"name": "p)") + std::to_string(i) + '"';
    if (i + 1 < length || closed) json += R"(, "dependencies": ["p)" + std::to_string(next) + R"("])";
    json += '}';
  }
  return json + "]}";
}

// Longer than any recursion per package could go.
constexpr int kLongChain = 20000;

TEST(PackageManifestTest, ALongChainIsOrderedAndALongCycleRefusedWithoutRecursion) {
  std::string error;
  const auto manifest = ReadManifest(Chain(kLongChain, false), error);
  ASSERT_NE(manifest, nullptr) << error;
  const Names order = manifest->GetAllDependencies("p0");
  // Everything except p0 itself, deepest first: p19999 at the front, p1 at the back.
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kLongChain - 1));
  EXPECT_EQ(order.front(), "p" + std::to_string(kLongChain - 1));
  EXPECT_EQ(order.back(), "p1");
  // The last but one package has a single dependency, the end of the chain.
  EXPECT_EQ(manifest->GetAllDependencies("p" + std::to_string(kLongChain - 2)),
            Names{"p" + std::to_string(kLongChain - 1)});

  EXPECT_EQ(ReadManifest(Chain(kLongChain, true), error), nullptr);
  EXPECT_THAT(error, HasSubstr(R"(dependency cycle: "p0" -> "p1" -> )"));
  // A long cycle is shortened in the message, which gives the number of packages in place of the
  // full list.
  EXPECT_THAT(error, HasSubstr("-> ... (" + std::to_string(kLongChain) + " packages)"));
}

TEST(PackageManifestTest, AManifestMadeWithACycleCutsItWhereItCloses) {
  // The constructor takes the loop a, b, c, a as it is, unlike `Read`.
  const PackageManifest manifest("m", {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}});
  // From "a" the walk goes to "b" and "c", and the step back to "a" is dropped, leaving c, b. From
  // "b" the dropped step is the one from "a", leaving a, c. The package asked for is never in its
  // own list.
  EXPECT_EQ(manifest.GetAllDependencies("a"), (Names{"c", "b"}));
  EXPECT_EQ(manifest.GetAllDependencies("b"), (Names{"a", "c"}));
}

TEST(PackageManifestTest, MalformedManifestsAreRefused) {
  // The last case is well formed apart from its depth: 1000 nested lists against a limit of 512.
  // It is built at run time, which is why the field is a string and not a pointer.
  const struct {
    std::string json;
    const char* error;
  } cases[] = {
      {"{", "the manifest is not valid JSON: "},
      {R"({"packages": {}})", "the manifest has no \"packages\" list"},
      {R"({"format": 2, "packages": []})", "the manifest has a format newer than 1"},
      {R"({"packages": [{"dependencies": []}]})", "the manifest has a package without a \"name\""},
      {R"({"packages": [{"name": "a", "dependencies": [1]}]})", "the manifest lists the dependencies of \"a\" wrongly"},
      {R"({"packages": [)" + std::string(1000, '[') + std::string(1000, ']') + "]}",
       "the manifest is not valid JSON: values nest deeper than 512"},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters because the nested case is over 2000 long.
    SCOPED_TRACE(c.json.substr(0, 40));
    std::string error;
    EXPECT_EQ(ReadManifest(c.json, error), nullptr);
    EXPECT_THAT(error, HasSubstr(c.error));
  }
}

}  // namespace
}  // namespace coil
