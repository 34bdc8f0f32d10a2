-- game.Options: the match's settings.
--
-- They come from the "options" object of the game's game.json, which the coil
-- executable hands to the scripts as JSON text (Native.App.gameOptions); a
-- seed given on its command line (--seed) wins over the one in the file.
-- Without the executable's bindings (a test host, say) the defaults apply.

local rapidjson = require("rapidjson")

local Options = {}

local DEFAULTS = {
  mapType = 1,        -- 1: rectangle; 0: circle of diameter mapWidth
  mapWidth = 72,
  mapHeight = 72,
  snakeCount = 30,    -- the hero and the bots
  seed = 1,
  useSeed = true,     -- false: a different match every run (unless --seed)
  lobby = "window",   -- "always", "never", or "window": only when coil draws into a window
  matchSeconds = 90,  -- a match's length when it is played from the lobby
}

local function AppValue(name)
  local app = Native.App
  if app == nil then return nil end
  local ok, value = pcall(function() return app[name] end)
  if ok then return value end
  return nil
end

function Options.Read()
  local options = {}
  for key, value in pairs(DEFAULTS) do options[key] = value end

  local text = AppValue("gameOptions")
  if type(text) == "string" and text ~= "" then
    local decoded, message = rapidjson.decode(text)
    if type(decoded) == "table" then
      for key, value in pairs(decoded) do
        if DEFAULTS[key] ~= nil and type(value) == type(DEFAULTS[key]) then options[key] = value end
      end
    else
      print("game.Options: the game options are not JSON (" .. tostring(message) .. "); using the defaults")
    end
  end

  local commandLineSeed = AppValue("seed")
  if commandLineSeed ~= nil then
    options.seed = commandLineSeed
  elseif not options.useSeed then
    options.seed = os.time()
  end

  -- coil --online HOST:PORT [--name NAME]: the match is played through that relay.
  options.online = AppValue("online")
  options.name = AppValue("playerName") or "player"
  options.mapWidth = math.max(24, math.floor(options.mapWidth))
  options.mapHeight = math.max(24, math.floor(options.mapHeight))
  if options.mapType ~= 1 then options.mapHeight = options.mapWidth end
  options.snakeCount = math.max(1, math.min(60, math.floor(options.snakeCount)))
  return options
end

return Options
