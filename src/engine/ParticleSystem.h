#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace coil {

// A minimal particle system (registered as "ParticleSystem"): square
// particles of a sprite emitted from the node's origin at EmissionRate per
// second, each flying off upwards within Spread degrees at StartSpeed, pulled
// by Gravity, fading from StartColor to EndColor over Lifetime seconds. They
// live in the node's local units, so they move with the node. It draws with
// the canvas it is under; its material's named properties tint it ("_Color")
// and clip it ("_UseClipRect" 1 clips to "_ClipRect": world x and y of the
// bottom left and top right corners).
//
// Particles are kept in a buffer of MaxParticles made when it is set, so
// running allocates nothing; an emission finding the buffer full is dropped.
// The random spread comes from the system's own generator, seeded by Seed.
class ParticleSystem : public Component {
public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
  };
  static constexpr int kDefaultMaxParticles = 100;
  static constexpr int kMaxParticlesLimit = 100000;

  ParticleSystem();

  int MaxParticles() const { return static_cast<int>(m_particles.size()); }
  // 1 .. kMaxParticlesLimit; clears the live particles.
  void SetMaxParticles(int count);
  float EmissionRate() const { return m_emissionRate; }
  void SetEmissionRate(float perSecond);
  float Lifetime() const { return m_lifetime; }
  void SetLifetime(float seconds);
  float StartSpeed() const { return m_startSpeed; }
  void SetStartSpeed(float speed);
  float StartSize() const { return m_startSize; }
  void SetStartSize(float size);
  // Degrees around straight up (0: a line, 360: every way).
  float Spread() const { return m_spread; }
  void SetSpread(float degrees);
  Vector2 Gravity() const { return m_gravity; }
  void SetGravity(Vector2 gravity);
  const Color& StartColor() const { return m_startColor; }
  void SetStartColor(const Color& color) { m_startColor = color; }
  const Color& EndColor() const { return m_endColor; }
  void SetEndColor(const Color& color) { m_endColor = color; }
  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
  void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
  bool PlayOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
  void SetSeed(std::uint32_t seed) { m_random = seed != 0 ? seed : 1; }

  void Play() { m_playing = true; }
  // Stops emitting; live particles run out.
  void Stop() { m_playing = false; }
  bool IsPlaying() const { return m_playing; }
  void Clear() { m_count = 0; }
  // Emits count particles now (as many as fit).
  void Emit(int count);
  // Moves the particles on by seconds; Update does it with the frame time.
  void Simulate(float seconds);

  int ParticleCount() const { return static_cast<int>(m_count); }
  const Particle& ParticleAt(int index) const { return m_particles[static_cast<std::size_t>(index)]; }
  // The colour of a particle at its age.
  Color ColorAt(const Particle& particle) const;

private:
  void Awake() override;
  void Update() override;
  float NextUnit();

  std::vector<Particle> m_particles;
  std::size_t m_count = 0;
  float m_emissionRate = 10.0f;
  float m_lifetime = 1.0f;
  float m_startSpeed = 100.0f;
  float m_startSize = 10.0f;
  float m_spread = 30.0f;
  Vector2 m_gravity;
  Color m_startColor = Color::White();
  Color m_endColor = Color::Clear();
  std::shared_ptr<Sprite> m_sprite;
  std::shared_ptr<Material> m_material;
  bool m_playOnAwake = true;
  bool m_playing = false;
  float m_pending = 0.0f;
  std::uint32_t m_random = 0x9e3779b9u;
};

}  // namespace coil
