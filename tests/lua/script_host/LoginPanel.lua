-- A component script derived from Panel.
local LoginPanel = class(require("script_host.Panel"))

function LoginPanel:OnDestroy()
  Native.Test.Recorder.Note("LoginPanel.OnDestroy")
end

return LoginPanel
