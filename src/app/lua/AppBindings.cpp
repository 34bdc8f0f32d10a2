/*
 * Publishes the App class to scripts through small functions that look up their data at the moment
 * of access. Values from the command line come from AppOptions, while those of the run come from
 * the current AppSession by way of Running, which throws when there is none. SetOnFrame takes a
 * third path, to the AppFrameHook of the current engine. Binding itself needs no session, but the
 * math library must already be open when a seed is given.
 */
#include "app/lua/AppBindings.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "app/AppFrameHook.h"
#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "bind/Bind.h"
#include "engine/Engine.h"

namespace coil::Lua {
namespace {

// The stack holds math, randomseed and the seed before the call, which consumes the last two;
// popping math restores the original height. The call is unprotected, so a Lua error passes on to
// whoever runs the bindings.
void SeedMathRandom(lua_State* L, std::uint32_t seed) {
  lua_getglobal(L, "math");
  lua_getfield(L, -1, "randomseed");
  lua_pushinteger(L, static_cast<lua_Integer>(seed));
  lua_call(L, 1, 0);
  lua_pop(L, 1);
}

// A missing engine and an engine without the hook raise the same error, so a script learns at once
// that its callback was not installed.
void SetOnFrame(AppFrameHook::Callback callback) {
  const Engine* engine = Engine::Current();
  AppFrameHook* hook = engine != nullptr ? AppFrameHook::Find(*engine) : nullptr;
  if (hook == nullptr) throw std::logic_error("App.SetOnFrame: no start scene is loaded");
  hook->SetCallback(std::move(callback));
}

// The session of the running game, which the members of App speak for.
AppSession& Running(const char* member) {
  // Fetched on every access instead of being captured, so the bindings follow whichever session is
  // current. The member name only serves the message, as in "App.Quit: no game is running".
  AppSession* session = AppSession::Current();
  if (session == nullptr) throw std::logic_error(std::string("App.") + member + ": no game is running");
  return *session;
}

// A counter of the running session as a static field of App.
template <class C, class V>
void Counter(C& app, const char* name, V AppSession::*counter, const char* summary) {
  // V is deduced from the member pointer, so getter and setter use the counter's own type. The
  // lambdas keep the bare name pointer, which therefore has to outlive the binding; string
  // literals do.
  app.StaticProperty(
      name, [name, counter] { return Running(name).*counter; },
      [name, counter](V value) { Running(name).*counter = value; }, summary);
}

}  // namespace

void BindApp(Script::Binder& b) {
  auto app = b.Class<AppSession>("App", "The coil executable's run: options handed to the game, counters, quitting.");
  app.StaticProperty("seed", [] {
        const std::optional<std::uint32_t> seed = AppOptions::Current().seed;
        // Widened to 64 bits so that the largest seed, 4294967295, stays positive as a signed
        // number.
        return seed ? std::optional<std::int64_t>(*seed) : std::nullopt;
      }, "The fixed random seed given with --seed; nil without one.")
      .StaticProperty("gameName", [] { return Running("gameName").GameName(); }, "The game's name from its game.json.")
      .StaticProperty("gameOptions", [] { return Running("gameOptions").GameOptions(); },
                      "The \"options\" object of game.json, as JSON text.")
      .StaticProperty("headless", [] { return Running("headless").headless; },
                      "Whether the run draws into no window (headless).")
      .StaticProperty("online", [] {
        const std::string& online = AppOptions::Current().online;
        // An empty option means it was not given, and scripts see that as nil instead of an empty
        // string.
        return online.empty() ? std::nullopt : std::optional<std::string>(online);
      }, "The relay given with --online, as HOST:PORT; nil without.")
      .StaticProperty("playerName", [] {
        const std::string& name = AppOptions::Current().playerName;
        return name.empty() ? std::nullopt : std::optional<std::string>(name);
      }, "The player's name given with --name; nil without.")
      .StaticProperty("startRecord", [] { return AppOptions::Current().startRecord; },
                      "The host app's start record (JSON text); empty without --start-record.");
  Counter(app, "foodEaten", &AppSession::foodEaten, "Food eaten so far, for the run's summary; -1: not counted.");
  Counter(app, "itemsTaken", &AppSession::itemsTaken,
          "Items picked up so far, for the run's summary; -1: not counted.");
  Counter(app, "deaths", &AppSession::deaths, "Snakes died so far, for the run's summary; -1: not counted.");
  Counter(app, "respawns", &AppSession::respawns, "Snakes respawned so far, for the run's summary; -1: not counted.");
  Counter(app, "moves", &AppSession::moves,
          "Steps of all snakes so far (SnakeCS.MoveTo calls), for the run's summary; -1: not counted.");
  Counter(app, "heroDistance", &AppSession::heroDistance,
          "World units the hero's head has travelled, for the run's summary; negative: not counted.");
  Counter(app, "snakesAlive", &AppSession::snakesAlive,
          "Snakes alive, when the snake registry does not tell; -1: not counted.");
  Counter(app, "logicFrames", &AppSession::logicFrames,
          "Logic frames run, when the match clock does not tell; -1: not counted.");
  app.Static("Quit", [](int exitCode) { Running("Quit").Quit(exitCode); },
             "Ends the run after this frame with the given exit status.", Script::Params{"exitCode"})
      .Static("SetOnFrame", &SetOnFrame,
              "function(frame, deltaTime) called once every rendered frame, for --exec scripts; nil removes it.",
              Script::Params{"callback"});
  // The test is for presence, not value, so a seed of 0 counts too. It runs with each binding,
  // which restarts the random sequence in every new script environment.
  if (const std::optional<std::uint32_t> seed = AppOptions::Current().seed) SeedMathRandom(b.L(), *seed);
}

}  // namespace coil::Lua
