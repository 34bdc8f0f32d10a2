/*
 * Checks the static helpers of Common: attaching components to named children of the "RUV" node,
 * handling byte order marks and escapes in text, and copying enlarged pixels between textures. The
 * node tests share a fixture that registers a test component and owns a fresh Engine, while the
 * text and texture tests need no engine. Where a helper reports misuse instead of throwing, an
 * ErrorCapture placed before the calls collects the messages to be counted.
 */
#include "res/Common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"

namespace coil {
namespace {

using Bytes = Common::Bytes;

// Collects error messages for as long as it lives and keeps them out of the default log output.
// The subscribed callback holds a pointer to this object, so the destructor has to unsubscribe
// before the vector goes away.
class ErrorCapture {
public:
  ErrorCapture() {
    EngineLog::SetDefaultSinkEnabled(false);
    m_id = EngineLog::Subscribe([this](const std::string& message, const std::string&, LogType type) {
      // Other log types are dropped, so a warning can't upset the exact counts in the tests.
      if (type == LogType::Error) errors.push_back(message);
    });
  }
  ~ErrorCapture() {
    EngineLog::Unsubscribe(m_id);
    EngineLog::SetDefaultSinkEnabled(true);
  }
  std::vector<std::string> errors;

private:
  EngineLog::ListenerId m_id;
};

// Counts its Awake calls, which reveals a component that is woken twice.
struct TestManager : Component {
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class AddRUVGameObjectTest : public ::testing::Test {
protected:
  // Runs before each test while the registry is a process-wide singleton, so the same name is
  // registered repeatedly. The engine below is new each time, so a "RUV" node exists only if the
  // test creates one.
  void SetUp() override { ComponentRegistry::Instance().Register<TestManager>("Snake.TestManager"); }
  Engine engine;
};

TEST_F(AddRUVGameObjectTest, CreatesOnceAndReturnsTheSameComponent) {
  Node* ruv = engine.CreateNode("RUV");
  ruv->SetPersistent();
  Component* first = Common::AddRUVGameObject("Managers", "Snake.TestManager");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ClassName(), "Snake.TestManager");
  EXPECT_EQ(&first->GetNode(), ruv->FindChild("Managers"));
  Component* second = Common::AddRUVGameObject("Managers", "Snake.TestManager");
  EXPECT_EQ(second, first);
  EXPECT_EQ(ruv->ChildCount(), 1u);
  // Awake has already run by the time the helper returns, and the second request didn't run it
  // again.
  EXPECT_EQ(static_cast<TestManager*>(first)->awakes, 1);
  // A bare class name resolves to the one class registered under it.
  EXPECT_EQ(Common::AddRUVGameObject("Managers", "TestManager"), first);
}

TEST_F(AddRUVGameObjectTest, FindsAnExistingChildWithoutTheComponent) {
  Node* ruv = engine.CreateNode("RUV");
  Node* existing = engine.CreateNode("Console", ruv);
  // The child exists but lacks the component, so the component is added to that node instead of to
  // a second child of the same name.
  Component* added = Common::AddRUVGameObject("Console", "Snake.TestManager");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(&added->GetNode(), existing);
}

TEST_F(AddRUVGameObjectTest, WithoutRootOrClassGivesNoneAndLogs) {
  ErrorCapture capture;
  EXPECT_EQ(Common::AddRUVGameObject("Managers", "Snake.TestManager"), nullptr);
  ASSERT_EQ(capture.errors.size(), 1u);
  EXPECT_NE(capture.errors[0].find("[Common.AddRUVGameObject]"), std::string::npos);
  EXPECT_NE(capture.errors[0].find("RUV"), std::string::npos);

  // With the root in place, the unknown class becomes the reason for failure. The last check shows
  // that such a failure leaves no empty "Managers" child behind.
  engine.CreateNode("RUV");
  EXPECT_EQ(Common::AddRUVGameObject("Managers", "Snake.NoSuchClass"), nullptr);
  ASSERT_EQ(capture.errors.size(), 2u);
  EXPECT_NE(capture.errors[1].find("Snake.NoSuchClass"), std::string::npos);
  EXPECT_EQ(engine.Find("RUV")->ChildCount(), 0u);
}

TEST(CommonTextTest, ByteOrderMarks) {
  const Bytes bomOnly{0xEF, 0xBB, 0xBF};
  const Bytes bomA{0xEF, 0xBB, 0xBF, 0x41};
  // Three bytes that are nothing but the mark come back unchanged: it is removed only when
  // something follows it. The check two lines down shows that it also counts only at the very
  // start.
  EXPECT_EQ(Common::RemoveBOMRetByte(bomOnly), bomOnly);
  EXPECT_EQ(Common::RemoveBOMRetByte(bomA), (Bytes{0x41}));
  EXPECT_EQ(Common::RemoveBOMRetByte(Bytes{0x41, 0xEF, 0xBB, 0xBF}), (Bytes{0x41, 0xEF, 0xBB, 0xBF}));
  EXPECT_EQ(Common::RemoveBOMRetByte(std::nullopt), std::nullopt);

  EXPECT_EQ(Common::RemoveBOMRetString(bomA), "A");
  EXPECT_EQ(Common::RemoveBOMRetString(bomOnly), "\xEF\xBB\xBF");  // decoded whole: U+FEFF
  // 0xFF can't occur in UTF-8, so it is replaced by U+FFFD, which is EF BF BD. The literal is
  // split because "b" is a hex digit and would otherwise extend the last escape.
  EXPECT_EQ(Common::RemoveBOMRetString(Bytes{0x61, 0xFF, 0x62}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Common::RemoveBOMRetString(std::nullopt), std::nullopt);

  EXPECT_EQ(Common::GetBytesUTF8("h\xC3\xA9"), (Bytes{0x68, 0xC3, 0xA9}));
  EXPECT_TRUE(Common::GetBytesUTF8("").empty());
}

// Code units below 256 become %XX and larger ones %uXXXX, with a few punctuation marks left alone.
// In the other direction a malformed escape is kept as text and scanning goes on, so "%zz%41"
// becomes "%zzA".
TEST(CommonTextTest, EscapeAndUnescape) {
  struct Case {
    bool escape;
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {true, "a b", "a%20b"},
      {true, "\xE4\xB8\xAD", "%u4E2D"},                      // U+4E2D
      {true, "\xC3\xA9", "%E9"},                             // U+00E9
      {true, "a-b_c.d/e@f*g+h", "a-b_c.d/e@f*g+h"},
      {true, "\xF0\x9F\x98\x80", "%uD83D%uDE00"},            // beyond the BMP: two units
      {true, "", ""},
      {false, "%u4E2D%41", "\xE4\xB8\xAD" "A"},
      {false, "%zz%41", "%zzA"},
      {false, "100%", "100%"},
      {false, "%4", "%4"},
      {false, "%E9", "\xC3\xA9"},                            // a byte escape is the character U+00E9
      {false, "%u12", "%u12"},
      {false, "%uZZZZ%20", "%uZZZZ "},
      {false, "%uD83D%uDE00", "\xF0\x9F\x98\x80"},
      {false, "%uD83D", "\xEF\xBF\xBD"},                     // a lone surrogate has no UTF-8 form
      {false, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.escape ? Common::Escape(c.input) : Common::Unescape(c.input), c.output)
        << (c.escape ? "Escape " : "Unescape ") << c.input;
  }
  // Uses both escape forms and ends in a bare percent sign, which must survive the round trip.
  const std::string mixed = "x=1&y=\xE4\xB8\xAD \xC3\xA9%";
  EXPECT_EQ(Common::Unescape(Common::Escape(mixed)), mixed);
}

TEST(CommonTextTest, IsHexString) {
  // An empty string holds no offending character, so it passes. An odd number of digits, as in the
  // next check, is accepted too.
  EXPECT_TRUE(Common::IsHexString(""));
  EXPECT_TRUE(Common::IsHexString("0aF"));
  EXPECT_TRUE(Common::IsHexString("0123456789abcdefABCDEF"));
  EXPECT_FALSE(Common::IsHexString("0x1"));
  EXPECT_FALSE(Common::IsHexString("g"));
  EXPECT_FALSE(Common::IsHexString("\xC3\xA9"));
}

TEST(CommonTextureTest, SetPixelTexture2DEnlargesIntoTheRightmostBlock) {
  Texture src("src", 4, 4);
  for (int y = 0; y < 4; ++y) {
    // Gives each source pixel its own colour, so a destination pixel tells exactly which one was
    // read.
    for (int x = 0; x < 4; ++x) src.SetPixel(x, y, Color(x / 4.0f, y / 4.0f, 0, 1));
  }
  Texture dst("dst", 16, 8);
  // The revision is compared afterwards: a whole copy counts as one change, however many blocks it
  // writes.
  const std::uint64_t revision = dst.Revision();
  // The right 8 x 8 of dst from source rows 1 and 2, scale 4.
  Common::SetPixelTexture2D(&dst, &src, 16, 8, 8, 1.7f, 4);
  EXPECT_EQ(dst.Revision(), revision + 1);
  EXPECT_EQ(dst.GetPixel32(0, 0), (Color32{}));  // left half untouched
  EXPECT_EQ(dst.GetPixel32(7, 7), (Color32{}));
  // Block x = 8 reads column 2, x = 12 column 3; block y = 0 row 1, y = 4 row 2.
  EXPECT_EQ(dst.GetPixel32(8, 0), src.GetPixel32(2, 1));
  EXPECT_EQ(dst.GetPixel32(11, 3), src.GetPixel32(2, 1));
  EXPECT_EQ(dst.GetPixel32(12, 4), src.GetPixel32(3, 2));
  EXPECT_EQ(dst.GetPixel32(15, 7), src.GetPixel32(3, 2));
}

TEST(CommonTextureTest, OtherScalesAndBadArguments) {
  ErrorCapture capture;
  Texture src("src", 2, 2);
  src.SetPixel(0, 0, Color::Red());
  src.SetPixel(1, 0, Color::Blue());
  Texture dst("dst", 16, 16);
  // The area is 16 wide and ends at x = 16, so it starts at 0. Block x = 0 reads column 0, red,
  // and block x = 8 reads 8 / 8 = 1, blue.
  Common::SetPixelTexture2D(&dst, &src, 16, 16, 8, 0.0f, 8);  // 8 x 8 blocks: filled whole
  EXPECT_EQ(dst.GetPixel32(7, 7), Color::Red().ToColor32());
  EXPECT_EQ(dst.GetPixel32(15, 0), Color::Blue().ToColor32());
  // One 2 x 2 block at (14, 0) from source (7, 1), clamped to (1, 1): transparent.
  Common::SetPixelTexture2D(&dst, &src, 16, 2, 2, 1.0f, 2);
  EXPECT_EQ(dst.GetPixel32(15, 1), (Color32{}));
  // x = 13 lies just left of the 2 x 2 block and keeps the blue of the previous call.
  EXPECT_EQ(dst.GetPixel32(13, 1), Color::Blue().ToColor32());
  EXPECT_TRUE(capture.errors.empty());

  // The scale is also the step of the loops. Zero and a null texture are each reported once, and
  // the call returns.
  Common::SetPixelTexture2D(&dst, &src, 16, 16, 16, 0.0f, 0);  // would never advance
  Common::SetPixelTexture2D(nullptr, &src, 16, 16, 16, 0.0f, 4);
  EXPECT_EQ(capture.errors.size(), 2u);

  EXPECT_TRUE(Common::Testure2DResize(&dst, 32, 8, TextureFormat::RGBA32, false));
  EXPECT_EQ(dst.Width(), 32);
  // A negative size or a null texture is answered with false.
  EXPECT_FALSE(Common::Testure2DResize(&dst, -1, 8, TextureFormat::RGBA32, false));
  EXPECT_FALSE(Common::Testure2DResize(nullptr, 1, 1, TextureFormat::RGBA32, false));
  // Nothing is checked after this call; under test it only has to return.
  Common::QuitGame();
}

}  // namespace
}  // namespace coil
