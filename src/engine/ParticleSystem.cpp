/*
 * Simulates particles in a fixed buffer whose first m_count entries are the live ones. Update
 * passes the frame time to Simulate, which ages and moves the live particles and then, while
 * playing, turns the emission rate into whole particles for Emit. Stopping skips only the
 * emission, so particles already out still age and die. Setters ignore values they can't use and
 * keep the previous setting.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"

namespace coil {
namespace {

bool NonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kFullTurn = 360.0f;

}  // namespace

ParticleSystem::ParticleSystem() : m_particles(kDefaultMaxParticles) {}

void ParticleSystem::SetMaxParticles(int count) {
  m_particles.assign(static_cast<std::size_t>(std::clamp(count, 1, kMaxParticlesLimit)), Particle{});
  m_count = 0;
}

void ParticleSystem::SetEmissionRate(float perSecond) {
  if (NonNegative(perSecond)) m_emissionRate = perSecond;
}
void ParticleSystem::SetLifetime(float seconds) {
  // Zero is refused because ColorAt divides by the lifetime.
  if (NonNegative(seconds) && seconds > 0.0f) m_lifetime = seconds;
}
void ParticleSystem::SetStartSpeed(float speed) {
  if (std::isfinite(speed)) m_startSpeed = speed;
}
void ParticleSystem::SetStartSize(float size) {
  if (NonNegative(size)) m_startSize = size;
}
void ParticleSystem::SetSpread(float degrees) {
  if (std::isfinite(degrees)) m_spread = Math::Clamp(degrees, 0.0f, kFullTurn);
}
void ParticleSystem::SetGravity(Vector2 gravity) {
  if (std::isfinite(gravity.x) && std::isfinite(gravity.y)) m_gravity = gravity;
}

float ParticleSystem::NextUnit() {
  // xorshift32: the system's own sequence, apart from the game's.
  m_random ^= m_random << 13;
  m_random ^= m_random >> 17;
  m_random ^= m_random << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
  return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && m_count < m_particles.size(); ++i) {
    // With a spread of 30 the angle runs from 75 up to just under 105 degrees, 90 being straight
    // up.
    const float angle = (90.0f + (NextUnit() - 0.5f) * m_spread) * kDegreesToRadians;
    m_particles[m_count++] = Particle{{}, {std::cos(angle) * m_startSpeed, std::sin(angle) * m_startSpeed}, 0.0f};
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  // Age and move; the dead are replaced by the last live one.
  for (std::size_t i = 0; i < m_count;) {
    Particle& p = m_particles[i];
    p.age += seconds;
    if (p.age >= m_lifetime) {
      p = m_particles[--m_count];
      // Index i stays put, so the particle just moved in is aged in this same pass.
      continue;
    }
    p.velocity += m_gravity * seconds;
    p.position += p.velocity * seconds;
    ++i;
  }
  if (!m_playing) return;
  // The fraction carries over between frames: at 10 per second, 0.25 s adds 2.5, so 2 are emitted
  // and 0.5 waits.
  m_pending += m_emissionRate * seconds;
  const float whole = std::floor(m_pending);
  m_pending -= whole;
  Emit(static_cast<int>(std::min(whole, static_cast<float>(m_particles.size()))));
}

Color ParticleSystem::ColorAt(const Particle& particle) const {
  return Color::Lerp(m_startColor, m_endColor, Math::Clamp01(particle.age / m_lifetime));
}

void ParticleSystem::Awake() {
  if (m_playOnAwake) m_playing = true;
}

void ParticleSystem::Update() { Simulate(GetEngine().DeltaTime()); }

}  // namespace coil
