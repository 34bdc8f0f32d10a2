/*
 * Synthesises the demo game's effects and music as float samples and pairs them with their paths
 * and meanings. Small helpers turn seconds into sample counts and semitones into frequencies; the
 * sound functions build on Sweep, Noise and Soften, and SoundCatalogue gathers the results. No
 * state survives between calls, since every Noise starts from the same seed, so each call does the
 * whole synthesis again and gives equal samples.
 */
#include "SoundCatalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace coil {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSoundRate)); }

// Twelve semitones double the frequency: Note(12) is 880 Hz and Note(-24) is 110 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A fixed pseudo-random sequence in -1 .. 1.
class Noise {
public:
  float Next() {
    // The unsigned arithmetic wraps at 32 bits by design. The top 24 bits divided by 2^23 span 0
    // to just under 2, so subtracting 1 gives -1 up to just under 1.
    m_state = m_state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0);
  }

private:
  std::uint32_t m_state = 20261223u;
};

// Short fades at both ends, so that no sound starts or stops with a click.
void Soften(std::vector<float>& samples, double seconds) {
  // Capping the ramp at half the length keeps the two fades from overlapping in a very short
  // sound. An empty input gives a ramp of 0, and the loop with its division is skipped.
  const std::size_t ramp = std::min(Frames(seconds), samples.size() / 2);
  for (std::size_t i = 0; i < ramp; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(ramp);
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

// A sine sweeping from one frequency to another with an exponential decay.
std::vector<float> Sweep(double seconds, double from, double to, double decay, float level) {
  std::vector<float> samples(Frames(seconds));
  double phase = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double frequency = from + (to - from) * t / seconds;
    // The phase is summed step by step because the frequency changes; sin(2 pi * frequency * t)
    // would sweep too far, as the growing t also multiplies the change in frequency.
    phase += kTwoPi * frequency / kSoundRate;
    samples[i] = level * static_cast<float>(std::sin(phase) * std::exp(-decay * t));
  }
  return samples;
}

std::vector<float> Eat() {
  auto samples = Sweep(0.09, Note(7), Note(19), 18.0, 0.55f);
  Soften(samples, 0.004);
  return samples;
}

// Low-passed noise under a soft hum, the same level throughout so that it loops.
std::vector<float> Boost() {
  std::vector<float> samples(Frames(0.5));
  Noise noise;
  float low = 0.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Each sample moves low 8% of the way towards the new noise value, which smooths out the high
    // frequencies.
    low += 0.08f * (noise.Next() - low);
    const double t = static_cast<double>(i) / kSoundRate;
    samples[i] = 0.9f * low + 0.12f * static_cast<float>(std::sin(kTwoPi * 110.0 * t));
  }
  // The loop's seam: the end fades into the beginning.
  const std::size_t seam = Frames(0.03);
  for (std::size_t i = 0; i < seam; ++i) {
    const float into = static_cast<float>(i) / static_cast<float>(seam);
    const std::size_t end = samples.size() - seam + i;
    samples[end] = samples[end] * (1.0f - into) + samples[i] * into;
  }
  samples.resize(samples.size() - seam);
  return samples;
}

// Three rising notes.
std::vector<float> Item() {
  std::vector<float> samples;
  for (const int note : {0, 4, 7}) {
    // Equal start and end frequencies make Sweep hold a steady pitch, here 880 Hz for the first
    // note. Each tone is softened by itself so that the joins fall on silence.
    auto tone = Sweep(0.08, Note(note + 12), Note(note + 12), 10.0, 0.45f);
    Soften(tone, 0.003);
    samples.insert(samples.end(), tone.begin(), tone.end());
  }
  return samples;
}

// A falling tone with a burst of noise.
std::vector<float> Death() {
  auto samples = Sweep(0.6, Note(0), Note(-24), 3.5, 0.6f);
  Noise noise;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    // The noise decays faster than the tone (9.0 against 3.5), so it colours mainly the start. The
    // peak stays within 0.6 + 0.25 = 0.85.
    samples[i] += 0.25f * noise.Next() * static_cast<float>(std::exp(-9.0 * t));
  }
  Soften(samples, 0.005);
  return samples;
}

// Arpeggiated chords, one per bar, that loop seamlessly: each note fades
// out within its own step.
std::vector<float> Music(const std::vector<std::vector<int>>& chords, double stepSeconds, float level) {
  std::vector<float> samples;
  for (const std::vector<int>& chord : chords) {
    for (std::size_t step = 0; step < 8; ++step) {
      // Steps cycle through the chord, and the last four are an octave higher: {0, 3, 7} plays 0,
      // 3, 7, 0, 15, 19, 12, 15. A chord must not be empty, because its size is the divisor.
      const int note = chord[step % chord.size()] + (step >= 4 ? 12 : 0);
      std::vector<float> tone(Frames(stepSeconds));
      for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // The linear factor brings the decay down to zero at the end of the step, so restarting
        // the sines at t = 0 for the next note makes no jump.
        const double envelope = std::exp(-5.0 * t) * (1.0 - t / stepSeconds);
        // The bass is the chord's first note two octaves down at half strength, so a sample can
        // reach 1.5 * level: 0.42 for a level of 0.28.
        const double bass = 0.5 * std::sin(kTwoPi * Note(chord[0] - 24) * t);
        tone[i] = level * static_cast<float>(envelope * (std::sin(kTwoPi * Note(note) * t) + bass));
      }
      Soften(tone, 0.004);
      samples.insert(samples.end(), tone.begin(), tone.end());
    }
  }
  return samples;
}

}  // namespace

std::vector<SoundPiece> SoundCatalogue() {
  return {
      {"Audio/eat.wav", "the hero eats (once per logic frame, however much)", false, Eat()},
      {"Audio/boost.wav", "the hero boosts: a loop while the boost lasts", true, Boost()},
      {"Audio/item.wav", "the hero takes an item", false, Item()},
      {"Audio/death.wav", "the hero dies", false, Death()},
      {"Audio/music_calm.ogg", "music while the hero lives: C, A minor, F, G", true,
       Music({{-9, -5, -2}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}, 0.22, 0.28f)},
      {"Audio/music_after.ogg", "music after the hero's death: A minor, F, D minor, E", true,
       Music({{0, 3, 7}, {-4, 0, 3}, {-7, -4, 0}, {-5, -1, 2}}, 0.3, 0.25f)},
  };
}

}  // namespace coil
