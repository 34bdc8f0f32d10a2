local other = snakes:Add(2, {1, 2, 3}, 1, 1, 1, 2, 1)
for x = 40, 50 do other:AddLogicNodeToHead(x, 50, -90) end
local items = Snake.ItemManagerCS.GetInstance()
items:Add(9, 1, 45, 47, 1, 1, 0):MoveTo(45, 47)

collisions = {}
hero:SetOnCollide(function(id)
  collisions[#collisions + 1] = id
  if id < 0 then items:Remove(-id) end
  if id > 0 then game:SetPause(true) end
end)
game:SetOnEnterFrame(function(frame)
  local head = hero.hpos
  hero:MoveTo(head.x, head.y + 1, 0, 1)
end)
game:SetPause(false)
