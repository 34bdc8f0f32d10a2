/*
 * Opens a particle emitter component to Lua, with its emission settings as properties and its
 * playback as methods. Play and Stop govern continuous emission, Emit adds a burst, and Clear
 * removes what is alive. Scripts can watch the outcome through isPlaying and particleCount, which
 * have no setters.
 */
#include "bind/Bind.h"
#include "engine/ParticleSystem.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindParticleSystem(Script::Binder& b) {
  // Rate, lifetime and maximum work together: 10 particles per second living 2 seconds settle at
  // about 20 alive, so a lower maxParticles limits the effect. Set maxParticles before emitting,
  // because a write to it drops the live particles. To empty the system at once and keep it empty,
  // call both Stop and Clear; Clear alone leaves emission running.
  b.Class<ParticleSystem>("ParticleSystem", "Square particles of a sprite flying off the node's origin.")
      .Base<Component>()
      .Property("maxParticles", &ParticleSystem::MaxParticles, &ParticleSystem::SetMaxParticles,
                "The most particles alive at once; setting it clears them.")
      .Property("emissionRate", &ParticleSystem::EmissionRate, &ParticleSystem::SetEmissionRate,
                "Particles emitted per second while playing.")
      .Property("lifetime", &ParticleSystem::Lifetime, &ParticleSystem::SetLifetime, "Seconds a particle lives.")
      .Property("startSpeed", &ParticleSystem::StartSpeed, &ParticleSystem::SetStartSpeed, "Units per second.")
      .Property("startSize", &ParticleSystem::StartSize, &ParticleSystem::SetStartSize, "A particle's side.")
      .Property("spread", &ParticleSystem::Spread, &ParticleSystem::SetSpread, "Degrees around straight up.")
      .Property("gravity", &ParticleSystem::Gravity, &ParticleSystem::SetGravity, "Acceleration, units per second².")
      .Property("startColor", &ParticleSystem::StartColor, &ParticleSystem::SetStartColor, "The colour at birth.")
      .Property("endColor", &ParticleSystem::EndColor, &ParticleSystem::SetEndColor, "The colour at death.")
      .Property("sprite", &ParticleSystem::GetSprite, &ParticleSystem::SetSprite, "The sprite, or nil for white.")
      .Property("material", &ParticleSystem::GetMaterial, &ParticleSystem::SetMaterial,
                "The material (\"_Color\", \"_ClipRect\", \"_UseClipRect\"), or nil.")
      .Property("isPlaying", &ParticleSystem::IsPlaying, "Emitting.")
      .Property("particleCount", &ParticleSystem::ParticleCount, "Particles alive.")
      .Method("Play", &ParticleSystem::Play, "Starts emitting.")
      .Method("Stop", &ParticleSystem::Stop, "Stops emitting; live particles run out.")
      .Method("Clear", &ParticleSystem::Clear, "Removes every live particle.")
      .Method("Emit", &ParticleSystem::Emit, "Emits that many particles now.", Script::Params{"count"});
}

}  // namespace coil::Lua
