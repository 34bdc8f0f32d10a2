-- game.Arena: the map's shape and its floor.
--
-- The match simulation knows the map only as a size and a type
-- (GameCS.SetMapData): a rectangle [0, width] x [0, height], or a circle of
-- diameter width centred in that square. This module answers the geometric
-- questions the scripts ask (is a point inside, how far is the edge, which
-- way is inwards) and lays the floor tiles and the border out.
--
-- Headings in the game scripts are degrees in the usual mathematical sense:
-- 0 points along +x and angles grow anticlockwise.

local Arena = class()

local TILE = "Prefabs/Map/Tile"
local BORDER = "Prefabs/Map/Border"
local TILE_SIZE = 2          -- world units covered by one floor tile
local BORDER_PIXEL = 0.125   -- world size of the border swatch at scale 1
local BORDER_WIDTH = 0.3

function Arena.new(options)
  local self = setmetatable({}, Arena)
  self.type = options.mapType
  self.width = options.mapWidth
  self.height = options.mapHeight
  self.cx = self.width * 0.5
  self.cy = self.height * 0.5
  self.radius = self.width * 0.5
  return self
end

function Arena:IsRectangle()
  return self.type == 1
end

-- Distance from (x, y) to the map's edge; negative outside.
function Arena:DistanceToEdge(x, y)
  if self:IsRectangle() then
    return math.min(x, y, self.width - x, self.height - y)
  end
  local dx, dy = x - self.cx, y - self.cy
  return self.radius - math.sqrt(dx * dx + dy * dy)
end

-- The heading from (x, y) towards the centre.
function Arena:InwardHeading(x, y)
  return math.deg(math.atan(self.cy - y, self.cx - x))
end

-- A random point at least margin inside the edge.
function Arena:RandomPoint(random, margin)
  if self:IsRectangle() then
    return random:Range(margin, self.width - margin), random:Range(margin, self.height - margin)
  end
  -- Uniform over the disc: the square root keeps the outer rings as full as the middle.
  local r = (self.radius - margin) * math.sqrt(random:Float())
  local a = random:Range(0, 2 * math.pi)
  return self.cx + r * math.cos(a), self.cy + r * math.sin(a)
end

local function Place(node, x, y, scaleX, scaleY, angle)
  node.localPosition = Native.Vector3(x, y, 0)
  node.localScale = Native.Vector3(scaleX, scaleY, 1)
  if angle then node.localEulerAngles = Native.Vector3(0, 0, angle) end
end

-- Fills root with the floor tiles and the border. Returns the number of tiles.
function Arena:Build(root)
  local res = Native.ResManager.GetInstance()
  local tiles = 0
  local columns = math.ceil(self.width / TILE_SIZE)
  local rows = math.ceil(self.height / TILE_SIZE)
  local reach = self.radius + TILE_SIZE * 0.75
  for i = 0, columns - 1 do
    for j = 0, rows - 1 do
      local x, y = (i + 0.5) * TILE_SIZE, (j + 0.5) * TILE_SIZE
      local dx, dy = x - self.cx, y - self.cy
      if self:IsRectangle() or dx * dx + dy * dy <= reach * reach then
        res:LoadUI(TILE, root).localPosition = Native.Vector3(x, y, 0)
        tiles = tiles + 1
      end
    end
  end

  local thickness = BORDER_WIDTH / BORDER_PIXEL
  if self:IsRectangle() then
    local w, h, t = self.width, self.height, BORDER_WIDTH
    local long = (w + 2 * t) / BORDER_PIXEL
    local tall = (h + 2 * t) / BORDER_PIXEL
    Place(res:LoadUI(BORDER, root), w * 0.5, -t * 0.5, long, thickness)
    Place(res:LoadUI(BORDER, root), w * 0.5, h + t * 0.5, long, thickness)
    Place(res:LoadUI(BORDER, root), -t * 0.5, h * 0.5, thickness, tall)
    Place(res:LoadUI(BORDER, root), w + t * 0.5, h * 0.5, thickness, tall)
  else
    -- A ring of short straight pieces, each turned along the circle.
    local r = self.radius + BORDER_WIDTH * 0.5
    local pieces = math.max(48, math.ceil(2 * math.pi * r / 0.75))
    local length = 2 * math.pi * r / pieces * 1.1 / BORDER_PIXEL
    for k = 0, pieces - 1 do
      local a = 2 * math.pi * k / pieces
      Place(res:LoadUI(BORDER, root), self.cx + r * math.cos(a), self.cy + r * math.sin(a), length, thickness,
            math.deg(a) + 90)
    end
  end
  return tiles
end

return Arena
