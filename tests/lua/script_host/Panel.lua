-- A component script used by the script-host tests: the base of LoginPanel.
local Panel = class()

function Panel:Awake()
  self.awake = true
end

return Panel
