#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bind/ScriptFixture.h"
#include "script/modules/PbModule.h"

namespace coil::Script::Testing {
namespace {

using ::testing::EndsWith;

class PbTest : public ScriptFixture {
protected:
  PbTest() {
    lua_pushcfunction(L(), &luaopen_pb);
    lua_call(L(), 0, 1);
    lua_setglobal(L(), "pb");
    std::ifstream file(COIL_TEST_ARENA_DESCRIPTOR, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty());
    lua_pushlstring(L(), bytes.data(), bytes.size());
    lua_setglobal(L(), "descriptor");
    EXPECT_TRUE(Eval<bool>("pb.load(descriptor)"));
  }
};

TEST_F(PbTest, MessagesRoundTrip) {
  ASSERT_EQ(Run(R"(
    bytes = pb.encode("arena.Frame", {
      index = 9,
      snakes = {
        {id = 1, name = "viper", score = 1 << 40, token = -1, alive = true, team = "TEAM_BLUE",
         head = {x = 1.5, y = -2}, body = {{x = 1}, {y = 2}}, stats = {kills = 3, deaths = 0},
         skin = "\0\1\255", eaten = {4, 5, 6}, speed = 0.25, delta = -7, hp = 4000000000, item_id = 12},
        {id = 2, team = 2},
      },
      food = {[3] = {x = 7, y = 8}},
      config = {version = 2, title = "duel"},
    })
    f = pb.decode("arena.Frame", bytes)
    a, b = f.snakes[1], f.snakes[2]
  )"),
            "");
  const char* checks[] = {
      "f.index == 9 and #f.snakes == 2",
      "a.id == 1 and a.name == 'viper' and a.score == 1 << 40 and math.type(a.score) == 'integer'",
      "a.token == -1 and a.alive == true and a.team == 'TEAM_BLUE' and b.team == 'TEAM_BLUE'",
      "a.head.x == 1.5 and a.head.y == -2 and #a.body == 2 and a.body[2].y == 2 and a.body[2].x == 0",
      "a.stats.kills == 3 and a.stats.deaths == 0",
      "a.skin == '\\0\\1\\255' and #a.eaten == 3 and a.eaten[3] == 6",
      "a.speed == 0.25 and a.delta == -7 and a.hp == 4000000000",
      "a.item_id == 12 and a.food_id == nil",
      "f.food[3].x == 7 and f.config.version == 2 and f.config.title == 'duel' and f.config.hp == 100",
      // A decoded table encodes again (map order and explicit defaults may change the bytes).
      "pb.decode('arena.Frame', pb.encode('arena.Frame', f)).snakes[1].stats.kills == 3",
  };
  for (const char* check : checks) EXPECT_TRUE(Eval<bool>(check)) << check;
}

TEST_F(PbTest, UnsetFieldsDecodeToDefaults) {
  ASSERT_EQ(Run("s = pb.decode('arena.Snake', ''); c = pb.decode('arena.legacy.Config', pb.encode("
                "'arena.legacy.Config', {version = 1}))"),
            "");
  const char* checks[] = {
      "s.id == 0 and s.name == '' and s.alive == false and s.score == 0 and s.skin == ''",
      "s.team == 'TEAM_NONE' and next(s.body) == nil and next(s.stats) == nil",
      "s.head == nil and s.food_id == nil and s.item_id == nil",
      "c.hp == 100 and c.title == 'arena' and c.mode == 'MODE_TEAM'",
      "pb.decode('arena.Snake', pb.encode('arena.Snake', {team = 7})).team == 7",
  };
  for (const char* check : checks) EXPECT_TRUE(Eval<bool>(check)) << check;
}

TEST_F(PbTest, BadTablesAndBytesGiveErrorsNamingTheField) {
  struct Case {
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"pb.encode('arena.Snake', {hp = 'x'})", "arena.Snake.hp: expected number, got string"},
      {"pb.encode('arena.Snake', {id = 1.5})", "arena.Snake.id: expected integer, got number 1.5"},
      {"pb.encode('arena.Snake', {id = 1 << 31})", "arena.Snake.id: 2147483648 is out of range for int32"},
      {"pb.encode('arena.Snake', {hp = -1})", "arena.Snake.hp: -1 is out of range for uint32"},
      {"pb.encode('arena.Snake', {alive = 1})", "arena.Snake.alive: expected boolean, got number"},
      {"pb.encode('arena.Snake', {team = 'TEAM_GREEN'})", "arena.Snake.team: 'TEAM_GREEN' is not a value of arena.Team"},
      {"pb.encode('arena.Snake', {body = {{x = 1}, {x = 'a'}}})", "arena.Snake.body[2].x: expected number, got string"},
      {"pb.encode('arena.Snake', {body = 3})", "arena.Snake.body: expected table, got number"},
      {"pb.encode('arena.Snake', {stats = {hp = 'x'}})", "arena.Snake.stats[hp]: expected number, got string"},
      {"pb.encode('arena.Frame', {snakes = {{hpp = 1}}})", "arena.Frame.snakes[1]: no field 'hpp'"},
      {"pb.encode('arena.legacy.Config', {})", "arena.legacy.Config: missing required fields: version"},
      {"pb.encode('arena.legacy.Config', {version = 1, mode = 7})",
       "arena.legacy.Config.mode: 7 is not a value of arena.legacy.Mode"},
      {"pb.encode('arena.Nope', {})", "pb.encode: unknown message type 'arena.Nope'"},
  };
  for (const Case& c : cases) EXPECT_THAT(Run(c.code), EndsWith(c.message)) << c.code;
  EXPECT_EQ(Eval<std::string>("select(2, pb.decode('arena.Snake', '\\255\\255'))"),
            "pb.decode: the bytes are not a valid arena.Snake");
  EXPECT_EQ(Eval<std::string>("select(2, pb.load('garbage'))"),
            "pb.load: the bytes are not a serialized FileDescriptorSet");
  EXPECT_TRUE(Eval<bool>("pb.load(descriptor)")) << "loading the same files again keeps them";
}

}  // namespace
}  // namespace coil::Script::Testing
