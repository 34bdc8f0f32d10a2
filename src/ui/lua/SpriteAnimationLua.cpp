/*
 * Exposes the sprite player to scripts: rate, loop and size options as plain fields, playback
 * through methods. A script calls Init with the sprites before it plays, because playing does not
 * start without them.
 */
#include "bind/Bind.h"
#include "ui/SpriteAnimation.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindSpriteAnimation(Script::Binder& b) {
  // The frame rate gives the time each sprite stays: 12 a second is about 0.083 seconds each.
  // Pause keeps the current sprite for Resume, while Stop goes back to sprite 0, so playback after
  // Stop starts over.
  b.Class<SpriteAnimation>("SpriteAnimation", "Plays a list of sprites on its node's image at a fixed frame rate.")
      .Base<Component>()
      .Field("frameRate", &SpriteAnimation::frameRate, "Sprites a second.")
      .Field("isLoop", &SpriteAnimation::isLoop, "Start again after the last sprite.")
      .Field("isSnap", &SpriteAnimation::isSnap, "Resize the image to each sprite's natural size.")
      .Property("isPlaying", &SpriteAnimation::isPlaying, &SpriteAnimation::setIsPlaying,
                "Playing; stays false without sprites.")
      .Method("Init", &SpriteAnimation::Init, "Takes the sprites and the node's image; current index 0.",
              Script::Params{"sprites"})
      .Method("SetSprite", &SpriteAnimation::SetSprite, "Shows the sprite at index (from 0).", Script::Params{"index"})
      .Method("Play", &SpriteAnimation::Play, "Plays forwards from the current sprite.")
      .Method("PlayReverse", &SpriteAnimation::PlayReverse, "Plays backwards from the current sprite.")
      .Method("Pause", &SpriteAnimation::Pause, "Stops playing where it is.")
      .Method("Resume", &SpriteAnimation::Resume, "Plays on where it paused.")
      .Method("Stop", &SpriteAnimation::Stop, "Back to sprite 0, not playing.");
}

}  // namespace coil::Lua
