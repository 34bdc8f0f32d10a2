/*
 * Tests the frame rate counter, the number formatting and the plain console print. The counter is
 * driven by frames of chosen length, so each rate can be worked out by hand as frames counted
 * divided by real seconds since the last measurement. The drawing test then reads the label back
 * from the recording canvas.
 */
#include "diag/ShowFPS.h"

#include <gtest/gtest.h>

#include <cmath>

#include "diag/DiagTestSupport.h"
#include "diag/ExtendDebugClass.h"
#include "diag/NumberText.h"

namespace coil::Halden {
namespace {

class ShowFPSTest : public test::DiagFixture {
protected:
  ShowFPS& Add() { return *engine->CreateNode("FPS")->AddComponent<ShowFPS>(); }
};

TEST_F(ShowFPSTest, MeasuresFramesOverRealTimeIntervals) {
  ShowFPS& show = Add();
  EXPECT_EQ(show.updateInterval, 0.5f);
  // Game time stopped: the rate is measured on real time all the same.
  engine->SetTimeScale(0.0f);
  // The first frame sets the starting point at 0.25 s and already counts as one frame, so the
  // interval is full only at 0.75 s.
  engine->RunFrame(0.25);
  EXPECT_EQ(show.lastInterval, 0.25f);
  EXPECT_EQ(show.frames, 1);
  engine->RunFrame(0.25);
  EXPECT_EQ(show.fps, 0.0f);
  engine->RunFrame(0.25);
  EXPECT_EQ(show.fps, 6.0f);  // 3 frames in 0.5 s
  EXPECT_EQ(show.frames, 0);
  EXPECT_EQ(show.lastInterval, 0.75f);

  // These frames add up to 0.375 s, short of the interval, so the old rate stays; the fourth makes
  // it 4 / 0.5 = 8.
  engine->RunFrames(3, 0.125);
  EXPECT_EQ(show.fps, 6.0f);
  EXPECT_EQ(show.frames, 3);
  engine->RunFrame(0.125);
  EXPECT_EQ(show.fps, 8.0f);

  // One frame in 2 s gives 0.5, and the measuring point moves from 1.25 s to 3.25 s.
  engine->RunFrame(2.0);  // one long frame
  EXPECT_EQ(show.fps, 0.5f);
  EXPECT_EQ(show.lastInterval, 3.25f);
}

TEST_F(ShowFPSTest, ZeroIntervalNeverDividesByZero) {
  ShowFPS& show = Add();
  show.updateInterval = 0.0f;
  // No time passes here, yet the frames still count towards the next rate.
  engine->RunFrames(3, 0.0);
  EXPECT_TRUE(std::isfinite(show.fps));
  engine->RunFrame(0.5);
  EXPECT_EQ(show.fps, 8.0f);  // 4 frames in 0.5 s
}

TEST_F(ShowFPSTest, DrawsTheRateAsALabelWhileEnabled) {
  ShowFPS& show = Add();
  engine->RunFrames(5, 0.125);
  ASSERT_EQ(show.fps, 10.0f);  // 5 frames from 0.125 s to 0.625 s
  // Earlier frames drew labels too; clearing them leaves just the next frame's.
  renderer.canvas.Reset();
  engine->RunFrame(0.125);
  ASSERT_EQ(renderer.canvas.texts.size(), 1u);
  const auto& label = renderer.canvas.texts[0];
  EXPECT_EQ(label.text, "10");
  EXPECT_EQ(label.position.x, 200.0f);
  // Inside the rectangle (200, 40, 100, 30) counted from the top of the screen.
  EXPECT_LT(label.position.y, kHeight - 40.0f);
  // Canvas y grows upwards, so the label must lie between 800 - 70 = 730 and 800 - 40 = 760.
  EXPECT_GT(label.position.y, kHeight - 70.0f);

  show.SetEnabled(false);
  renderer.canvas.Reset();
  engine->RunFrame(0.125);
  EXPECT_TRUE(renderer.canvas.texts.empty());
}

// Floats and doubles print with the few digits that identify them in their own type, so 0.1f is
// "0.1" and not its wider double value. Negative zero loses its sign, and exponents have at least
// two digits.
TEST(NumberTextTest, DefaultNumberFormat) {
  EXPECT_EQ(NumberText(0.1f), "0.1");
  EXPECT_EQ(NumberText(100.0f / 3.0f), "33.333332");
  EXPECT_EQ(NumberText(60.0f), "60");
  EXPECT_EQ(NumberText(0.1), "0.1");
  EXPECT_EQ(NumberText(-2.5), "-2.5");
  EXPECT_EQ(NumberText(-0.0), "0");
  EXPECT_EQ(NumberText(1e20), "1E+20");
  EXPECT_EQ(NumberText(1.5e-7), "1.5E-07");
  EXPECT_EQ(NumberText(std::nan("")), "NaN");
  EXPECT_EQ(NumberText(-HUGE_VAL), "-Infinity");
  EXPECT_EQ(NumberText(HUGE_VALF), "Infinity");
}

TEST(ExtendDebugClassTest, ConsolePrintWritesALineToStandardOutput) {
  ::testing::internal::CaptureStdout();
  ExtendDebugClass::ConsolePrint(nullptr, "hello");
  // Empty text still produces its line break.
  ExtendDebugClass::ConsolePrint(nullptr, "");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "hello\n\n");
}

}  // namespace
}  // namespace coil::Halden
