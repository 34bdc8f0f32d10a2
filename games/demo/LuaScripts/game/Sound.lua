-- game.Sound: what the hero hears, through the audio manager. Only the hero
-- makes sound (thirty snakes eating at once would be noise): a blip when it
-- eats (at most one per logic frame), a loop while it boosts, a chime for an
-- item and a fall when it dies. The calm music plays while the hero lives
-- and cross-fades into the second track when it dies, and back when it
-- comes back. The sounds are made by tools/soundgen (Resources/Audio/).

local Sound = class()

local CLIPS = {
  eat = "Audio/eat",
  boost = "Audio/boost",
  item = "Audio/item",
  death = "Audio/death",
  calm = "Audio/music_calm",
  after = "Audio/music_after",
}
local MUSIC_VOLUME = 0.6
local FADE_SECONDS = 2.0
local EAT_VOLUME = 0.8
local BOOST_VOLUME = 0.6

function Sound.new()
  local self = setmetatable({}, Sound)
  self.manager = Native.Halden.AudioManager.GetInstance()
  self.lastEatFrame = nil
  self.boostSource = nil
  return self
end

function Sound:StartMusic()
  self.manager:PlayBackground(CLIPS.calm, MUSIC_VOLUME, 0)
end

function Sound:Eat(player, frame)
  if not player.isHero or frame == self.lastEatFrame then return end
  self.lastEatFrame = frame
  self.manager:Play(CLIPS.eat, EAT_VOLUME)
end

function Sound:Boost(player, on)
  if not player.isHero then return end
  if on and self.boostSource == nil then
    self.boostSource = self.manager:PlayInSlot(CLIPS.boost, true, BOOST_VOLUME)
  elseif not on and self.boostSource ~= nil then
    -- Stopping and clearing the clip frees the slot.
    if not Native.isNull(self.boostSource) then
      self.boostSource:Stop()
      self.boostSource.clip = nil
    end
    self.boostSource = nil
  end
end

function Sound:Item(player)
  if player.isHero then self.manager:PlayOneShot(CLIPS.item, 1) end
end

function Sound:Death(player)
  if not player.isHero then return end
  self:Boost(player, false)
  self.manager:Play(CLIPS.death, 1)
  self.manager:PlayBackground(CLIPS.after, MUSIC_VOLUME, FADE_SECONDS)
end

function Sound:Respawn(player)
  if player.isHero then self.manager:PlayBackground(CLIPS.calm, MUSIC_VOLUME, FADE_SECONDS) end
end

function Sound:Stop()
  self.boostSource = nil
  self.manager:StopAll()
end

return Sound
