-- game.Leaderboard: the lobby's table of players, best score first.
--
-- The other 999 entries are made up from the seed (names from syllables,
-- scores falling with the rank); the player's own entry keeps the best
-- score of the matches played. Ranks are 1-based; indices into the list are
-- 0-based, as the scroll list counts.

local Random = require("game.Random")

local Leaderboard = class()

local SYLLABLES = { "ka", "ri", "zo", "mel", "tan", "vu", "sha", "po", "lin", "dra", "ek", "mo", "quo", "sin" }
Leaderboard.PLAYER_NAME = "You"

function Leaderboard.new(count, seed)
  local self = setmetatable({}, Leaderboard)
  local random = Random.new(seed)
  self.entries = {}
  local score = 60000
  for i = 1, count - 1 do
    local parts = {}
    for _ = 1, random:Int(2, 3) do parts[#parts + 1] = SYLLABLES[random:Int(1, #SYLLABLES)] end
    local name = table.concat(parts)
    self.entries[i] = { name = name:sub(1, 1):upper() .. name:sub(2), score = score }
    score = math.max(0, score - random:Int(20, 100))
  end
  -- The player starts somewhere in the lower half.
  self.me = { name = Leaderboard.PLAYER_NAME, score = 900, me = true }
  self.entries[#self.entries + 1] = self.me
  self:Sort()
  return self
end

function Leaderboard:Sort()
  table.sort(self.entries, function(a, b)
    if a.score ~= b.score then return a.score > b.score end
    return a.name < b.name
  end)
  for i, entry in ipairs(self.entries) do
    entry.rank = i
    if entry.me then self.myIndex = i - 1 end
  end
end

-- A match's result: the player keeps the better score.
function Leaderboard:Record(score)
  self.last = score
  if score > self.me.score then self.me.score = score end
  self:Sort()
end

return Leaderboard
