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
-- The circle's rim is laid out of short straight pieces about this long.
local BORDER_PIECE = 0.75
local MASK_PIECE = 1.5
local MASK_ORDER = -95       -- above the tiles (-100), below the border (-90)
-- The colour of the border swatch (art/map/border.png, drawn by coil-artgen:
-- tools/artgen/SceneArt.cpp) as a tint multiplies it; the mask needs it.
local SWATCH = { 0xE8 / 255, 0x50 / 255, 0x5B / 255 }

-- What lies outside the map: the camera's clear colour (game.Hud sets it).
-- A circular map hides the floor tiles past its rim under a ring of this
-- colour.
Arena.BACKGROUND = { 0.035, 0.045, 0.08 }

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

-- Whether the tile centred on (x, y) reaches into the circle.
function Arena:TileTouchesCircle(x, y)
  local half = TILE_SIZE * 0.5
  local nx = math.max(x - half, math.min(self.cx, x + half))
  local ny = math.max(y - half, math.min(self.cy, y + half))
  local dx, dy = nx - self.cx, ny - self.cy
  return dx * dx + dy * dy < self.radius * self.radius
end

-- A ring of straight pieces of the border template, from radius inner to
-- inner + width, each turned along the circle; about pieceLength long at the
-- ring's outside, where they still overlap a little. Tint(templateColour)
-- gives the pieces' colour; sortingOrder, when given, replaces the template's.
function Arena:Ring(res, root, inner, width, pieceLength, Tint, sortingOrder)
  local outer = inner + width
  local pieces = math.max(48, math.ceil(2 * math.pi * outer / pieceLength))
  local length = 2 * outer * math.tan(math.pi / pieces) * 1.05 / BORDER_PIXEL
  local middle = inner + width * 0.5
  local tint
  for k = 0, pieces - 1 do
    local a = 2 * math.pi * k / pieces
    local node = res:LoadUI(BORDER, root)
    Place(node, self.cx + middle * math.cos(a), self.cy + middle * math.sin(a), length, width / BORDER_PIXEL,
          math.deg(a) + 90)
    local renderer = node:GetComponent("SpriteRenderer")
    tint = tint or Tint(renderer.color)
    renderer.color = tint
    if sortingOrder then renderer.sortingOrder = sortingOrder end
  end
  return pieces
end

-- The tint that makes the border swatch look like colour (r, g, b) drawn
-- opaquely.
local function SwatchTint(r, g, b)
  return Native.Color(r / SWATCH[1], g / SWATCH[2], b / SWATCH[3], 1)
end

-- Fills root with the floor tiles and the border. Returns the number of tiles.
--
-- The floor is square tiles, which cannot follow a circle. On a circular map
-- only the tiles that reach into the circle are laid, and a ring in the
-- background colour (above the tiles, below the border) covers what sticks
-- out of them; the border line goes on top, opaque, in the colour its
-- translucent template shows over the background, so that the overlapping
-- pieces of the ring do not show.
function Arena:Build(root)
  local res = Native.ResManager.GetInstance()
  local tiles = 0
  local columns = math.ceil(self.width / TILE_SIZE)
  local rows = math.ceil(self.height / TILE_SIZE)
  for i = 0, columns - 1 do
    for j = 0, rows - 1 do
      local x, y = (i + 0.5) * TILE_SIZE, (j + 0.5) * TILE_SIZE
      if self:IsRectangle() or self:TileTouchesCircle(x, y) then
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
    return tiles
  end

  -- The mask: from the rim out past the farthest tile corner.
  local bg = Arena.BACKGROUND
  self:Ring(res, root, self.radius, TILE_SIZE * math.sqrt(2) + 0.2, MASK_PIECE,
            function() return SwatchTint(bg[1], bg[2], bg[3]) end, MASK_ORDER)
  -- The border: the template's translucent tint blended over the background.
  self:Ring(res, root, self.radius, BORDER_WIDTH, BORDER_PIECE, function(c)
    local function Over(channel, i) return c.a * SWATCH[i] * channel + (1 - c.a) * bg[i] end
    return SwatchTint(Over(c.r, 1), Over(c.g, 2), Over(c.b, 3))
  end)
  return tiles
end

return Arena
