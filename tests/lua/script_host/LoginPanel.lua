-- A component script derived from Panel; counts its destructions in the
-- global loginPanelsDestroyed.
local LoginPanel = class(require("script_host.Panel"))

function LoginPanel:OnDestroy()
  loginPanelsDestroyed = (loginPanelsDestroyed or 0) + 1
end

return LoginPanel
