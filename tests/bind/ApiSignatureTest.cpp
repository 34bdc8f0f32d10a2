/*
 * Checks two text steps on the way from a described signature to an editor annotation:
 * ApiSignature::Parse cuts a signature into parameter and result types, and AnnotationType
 * rewrites one type in the annotation language. Both are driven by tables of input and expected
 * output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bind/ApiSignature.h"

namespace coil::Script::Testing {
namespace {

// In "(fun(integer, Node): boolean, string)" the first comma belongs to the callback, so the list
// has two parameters, not three. A signature without "->" gives no results.
TEST(ApiSignature, SplitsParametersAndResultsAtTheOuterCommasOnly) {
  struct Case {
    const char* text;
    std::vector<std::string> params;
    std::vector<std::string> results;
  };
  const Case cases[] = {
      {"()", {}, {}},
      {"(number, number)", {"number", "number"}, {}},
      {"() -> {[string]: integer}", {}, {"{[string]: integer}"}},
      {"(Vec2) -> boolean, Vec2", {"Vec2"}, {"boolean", "Vec2"}},
      {"(fun(integer, Node): boolean, string) -> {[integer]: fun(bytes, fun(bytes))}",
       {"fun(integer, Node): boolean", "string"},
       {"{[integer]: fun(bytes, fun(bytes))}"}},
  };
  for (const Case& c : cases) {
    const ApiSignature signature = ApiSignature::Parse(c.text);
    EXPECT_EQ(signature.params, c.params) << c.text;
    EXPECT_EQ(signature.results, c.results) << c.text;
  }
}

// Brackets are added where an array suffix would bind to the wrong part: "AnimationClip?[]"
// becomes "(AnimationClip?)[]", while "string[][]" needs none. Callback parameters have no names,
// so they are numbered arg1, arg2.
TEST(ApiSignature, WritesEditorAnnotationTypes) {
  const std::pair<const char*, const char*> cases[] = {
      {"integer", "integer"},
      {"bytes", "string"},
      {"float", "number"},
      {"Snake.SnakeCS?", "Snake.SnakeCS?"},
      {"AnimationClip?[]", "(AnimationClip?)[]"},
      {"string[][]", "string[][]"},
      {"{[integer]: string}", "table<integer, string>"},
      {"{[string]: fun(bytes)}", "table<string, fun(arg1: string)>"},
      {"fun()", "fun()"},
      {"fun(integer, Node): boolean", "fun(arg1: integer, arg2: Node): boolean"},
      {"fun(bytes, fun(bytes))", "fun(arg1: string, arg2: fun(arg1: string))"},
      {"fun(integer)[]", "(fun(arg1: integer))[]"},
      {"Component|table?", "Component|table?"},
      // C++ names of types that scripts have no name for.
      {"coil::Script::Testing::Unbound", "any"},
      {"coil::Script::Testing::Unbound?", "any"},
      {"std::vector<int, std::allocator<int> >", "any"},
      {"Snake..SnakeCS", "any"},
  };
  for (const auto& [described, annotation] : cases) EXPECT_EQ(AnnotationType(described), annotation) << described;
}

}  // namespace
}  // namespace coil::Script::Testing
