-- The entry component of the Lua test game: it does nothing, the test
-- scripts run through `coil --exec` once the environment is up.
local Main = class()

return Main
