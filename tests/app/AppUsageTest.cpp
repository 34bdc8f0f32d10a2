/*
 * Feeds the coil executable bad options, folders and JSON files, and checks that each is refused
 * with exit code 2 and a single line on standard error. Nearly all tests pass their result to one
 * helper that holds this contract, together with the words the line must mention. Some call
 * RunCoil directly, without the fixture's game; the others overwrite files of that game and use
 * Run. --help is the exception, with exit code 0 and its text on standard output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinyGame.h"

namespace coil::test {
namespace {

using AppUsage = TinyGame;

// A failed ASSERT returns from this helper only, so a caller's loop still goes on to its next
// case. Standard output must be empty, which also rules out that the entry script ran, since it
// prints when it wakes.
void ExpectOneLineUsageError(const CoilResult& result, const std::string& mentions) {
  EXPECT_EQ(result.exitCode, 2) << result.err;
  ASSERT_EQ(result.ErrLines().size(), 1u) << result.err;
  EXPECT_TRUE(result.err.starts_with("coil: ")) << result.err;
  EXPECT_TRUE(Contains(result.err, mentions)) << "expected '" << mentions << "' in: " << result.err;
  EXPECT_TRUE(result.out.empty()) << result.out;
}

TEST_F(AppUsage, BadOptionsAndValuesExitTwoWithOneLine) {
  // Each case has one fault, and its second string must appear in the error. 4294967296 is 2^32,
  // one more than 32 bits can hold. "nan" needs a check of its own kind, since NaN compares false
  // with any bound. The overlong name comes with a valid address, so that only the name can be
  // refused.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12x"}, "'12x'"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--wall-seconds", "0"}, "--wall-seconds"},
      {{"--frame-time", "0"}, "--frame-time"},
      {{"--frame-time", "nan"}, "--frame-time"},
      {{"--size", "640"}, "--size"},
      {{"--size", "0x10"}, "--size"},
      {{"--size", "99999x10"}, "--size"},
      {{"--fixed-rate", "fast"}, "--fixed-rate"},
      {{"--log-level", "9"}, "--log-level"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--screenshot-every", "5"}, "two values"},
      {{"--remote-lua", "scripts"}, "--remote-lua"},
      {{"--online", "localhost"}, "HOST:PORT"},
      {{"--online", ":7100"}, "HOST:PORT"},
      {{"--online", "localhost:0"}, "--online's port"},
      {{"--online", "localhost:70000"}, "--online's port"},
      {{"--online", "localhost:71x"}, "--online's port"},
      {{"--online", "localhost:7100", "--name", "a-name-of-thirty-three-bytes-long"}, "--name"},
      {{"--name", "ann"}, "--name needs --online"},
      {{"--headless=yes"}, "takes no value"},
      {{"--frames", "3", "--seconds", "1"}, "not both"},
      {{"--headless", "--window"}, "not both"},
      {{"first", "second"}, "one game folder"},
  };
  for (const auto& [args, mentions] : cases) {
    SCOPED_TRACE(args.front());
    // Apart from the last case no game folder is given, so a fault in the options has to be
    // reported ahead of the missing folder.
    ExpectOneLineUsageError(RunCoil(args, folder / "scratch"), mentions);
  }
}

TEST_F(AppUsage, HelpListsTheOptionsAndExitsZero) {
  const CoilResult result = RunCoil({"--help"}, folder / "scratch");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.err.empty()) << result.err;
  for (const char* option : {"Usage: coil", "--headless", "--frames", "--screenshot-every", "--start-record",
                             "--host-script", "--exec", "--seed", "--remote-lua", "--data-path", "--wall-seconds",
                             "--online", "--name"}) {
    EXPECT_TRUE(Contains(result.out, option)) << option;
  }
}

TEST_F(AppUsage, FoldersThatAreNoGameExitTwo) {
  ExpectOneLineUsageError(RunCoil({Path("nowhere")}, folder / "scratch"), "no game folder");

  std::filesystem::create_directories(folder / "empty");
  ExpectOneLineUsageError(RunCoil({Path("empty")}, folder / "scratch"), "game.json");

  // The text breaks off after the "entry" key, so it fails in the parser. The later versions are
  // valid JSON and fail on their content.
  Write("game.json", R"({"name": "Tiny", "entry": )");
  ExpectOneLineUsageError(Run({}), "not valid JSON");
  Write("game.json", R"({"name": "Tiny"})");
  ExpectOneLineUsageError(Run({}), "\"entry\"");
  Write("game.json", R"({"name": "Tiny", "entry": "../escape"})");
  ExpectOneLineUsageError(Run({}), "script name");
  // The refused name is quoted with its control characters escaped, so the error stays one line.
  Write("game.json", R"({"name": "Tiny", "entry": "tiny\nMain\r"})");
  // Both raw strings hold a backslash and a letter. The JSON parser turns those in the file into a
  // real newline and carriage return, and the message has to turn them back.
  ExpectOneLineUsageError(Run({}), R"("tiny\nMain\r")");
  // "options" has to be an object; an array is refused even though the rest of the file is good.
  Write("game.json", R"({"name": "Tiny", "entry": "tiny.Main", "options": [1]})");
  ExpectOneLineUsageError(Run({}), "\"options\"");
}

TEST_F(AppUsage, FilesNamedByOptionsAreCheckedBeforeTheGameStarts) {
  // The game itself is intact here, so only the file named by the option can cause the error.
  folder.Write("record.json", R"({"uid": 12, )");
  ExpectOneLineUsageError(Run({"--start-record", Path("record.json")}), "not valid JSON");
  ExpectOneLineUsageError(Run({"--start-record", Path("none.json")}), "start record");
  ExpectOneLineUsageError(Run({"--exec", Path("none.lua")}), "--exec");
}

// Far deeper than any stack holds when a parser or a writer recurses per level.
constexpr std::size_t kDeepNesting = 200000;

TEST_F(AppUsage, DeeplyNestedJsonFilesAreUsageErrors) {
  // The brackets balance, so this is well-formed JSON and its depth is the only reason to refuse
  // it.
  const std::string deep = std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']');
  // Left without its closing brace, so that each case can end it: one adds options and closes both
  // objects with "}}", the other adds just "}".
  const std::string game = R"({"name": "Tiny", "entry": "tiny.Main")";
  const struct {
    const char* what;
    std::string gameJson;
    std::string startRecord;
  } cases[] = {
      {"game.json", deep, "{}"},
      {"game.json options", game + R"(, "options": {"map": )" + deep + "}}", "{}"},
      {"start record", game + "}", deep},
  };
  // Both files are rewritten for each case, and the one not under test is valid, so the error can
  // only come from the deep one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("game.json", c.gameJson);
    folder.Write("record.json", c.startRecord);
    // A stack overflow would kill the child without this exit code and line, so the check also
    // shows that the depth is noticed in time.
    ExpectOneLineUsageError(Run({"--start-record", Path("record.json")}), "nest deeper than");
  }
}

}  // namespace
}  // namespace coil::test
