local Extras = class()
function Extras:Awake()
  self.bus = Native.Tarnvik.NotificationManager.Instance
  self.bus:Subscribe("extras.tick", self.OnTick, self)
  self.events = Native.EventCenter.GetInstance()
  self.events:On("extras.ping", self.OnPing, self)
  self.component:YieldAndCallback(Native.WaitForSeconds(1000), function() end)
  self.tween = Native.Common.DOLookAt(self.node, Native.Vector3(1, 1, 0), 1000):OnComplete(function() end)
end
function Extras:OnTick() end
function Extras:OnPing() end
function Extras:OnDestroy()
  self.bus:UnSubscribe("extras.tick", self.OnTick, self)
  self.events:RemoveAllListenersByObj(self)
  self.tween:Kill()
end
package.preload["test.Extras"] = function() return Extras end
function AddExtras(parent)
  Native.GameObjectLuaCompExt.AddComponentLua(Native.Node.Create("Extras", parent), "test.Extras")
end
