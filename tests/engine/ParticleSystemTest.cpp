/*
 * Tests a particle system on a node, driven either by engine frames or directly through Emit and
 * Simulate. The checks cover emission rate and lifetime, motion and fading, and the limit on
 * living particles.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"

namespace coil {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
  ParticleSystemTest() {
    particles = engine.CreateNode("sparks")->AddComponent<ParticleSystem>();
    particles->SetEmissionRate(30.0f);
    particles->SetLifetime(0.5f);
    particles->SetStartSpeed(100.0f);
    // Without spread the particles go straight up, so x stays at zero.
    particles->SetSpread(0.0f);
  }
  Engine engine;
  ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieOfAge) {
  EXPECT_TRUE(particles->IsPlaying());  // plays on awake
  engine.RunFrames(6, 1.0 / 60);        // 0.1 s: three particles
  EXPECT_EQ(particles->ParticleCount(), 3);
  engine.RunFrames(54, 1.0 / 60);  // 1 s in all: those of the last 0.5 s live
  // 30 particles a second, each living 0.5 s, level off at 15.
  EXPECT_EQ(particles->ParticleCount(), 15);
  particles->Stop();
  engine.RunFrames(30, 1.0 / 60);
  EXPECT_EQ(particles->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyUpAndFallWithGravityAndFade) {
  particles->Stop();
  particles->SetGravity({0, -200});
  particles->SetStartColor(Color::White());
  particles->SetEndColor(Color::Clear());
  particles->Emit(1);
  particles->Simulate(0.25f);
  const ParticleSystem::Particle& p = particles->ParticleAt(0);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
  // 100 - 200 * 0.25 = 50, and 50 * 0.25 gives the height of 12.5. At half its lifetime the
  // particle is halfway between the two colors.
  EXPECT_NEAR(p.velocity.y, 50.0f, 1e-3f);
  EXPECT_NEAR(p.position.y, 12.5f, 1e-3f);  // one step: speed after gravity, times the step
  EXPECT_NEAR(particles->ColorAt(p).a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, AFullBufferDropsEmissions) {
  particles->SetMaxParticles(4);
  particles->Emit(10);
  EXPECT_EQ(particles->ParticleCount(), 4);
  particles->SetMaxParticles(0);  // at least one
  EXPECT_EQ(particles->MaxParticles(), 1);
  // Changing the limit also discards the four living particles.
  EXPECT_EQ(particles->ParticleCount(), 0);
  // A step that is NaN or negative adds no particles.
  particles->Simulate(NAN);
  particles->Simulate(-1.0f);
  EXPECT_EQ(particles->ParticleCount(), 0);
}

}  // namespace
}  // namespace coil
