/*
 * Checks the textures whose content does not come from a file, and the registry of shader names.
 * The camera texture shows a still image held in static state, which acts as its one device; the
 * render texture switches between released, when it may be resized, and created, when it may not.
 * Shaders are looked up by name, and declaring an unknown name makes it known.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CameraTexture.h"
#include "engine/EngineLog.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"

namespace coil {
namespace {

class TextureKindsTest : public ::testing::Test {
protected:
  // The still image is shared by all camera textures, so it is cleared for the next test to start
  // without a device.
  ~TextureKindsTest() override { CameraTexture::SetStillImage(nullptr); }
};

std::shared_ptr<Texture> StillImage(int width, int height, Color32 color) {
  auto image = std::make_shared<Texture>("still", width, height);
  std::vector<Color32> pixels(static_cast<std::size_t>(width * height), color);
  image->SetAllPixels32(pixels);
  return image;
}

TEST_F(TextureKindsTest, CameraTexturePlaysTheStillImageAsItsOnlyDevice) {
  CameraTexture camera;
  EXPECT_TRUE(CameraTexture::Devices().empty());
  EXPECT_FALSE(camera.Play());  // no device
  EXPECT_FALSE(camera.IsPlaying());

  CameraTexture::SetStillImage(StillImage(4, 2, Color32{255, 0, 0, 255}));
  EXPECT_EQ(CameraTexture::Devices(), std::vector<std::string>{CameraTexture::kStillImageDevice});
  const std::uint64_t revision = camera.Revision();
  ASSERT_TRUE(camera.Play());
  EXPECT_TRUE(camera.IsPlaying());
  EXPECT_EQ(camera.Width(), 4);
  EXPECT_EQ(camera.Height(), 2);
  EXPECT_EQ(camera.GetPixel32(3, 1).r, 255);
  EXPECT_GT(camera.Revision(), revision);  // the back end uploads it again
  EXPECT_TRUE(camera.TakeUpdate());
  // Taking an update clears it, so each new image is reported once.
  EXPECT_FALSE(camera.TakeUpdate());

  // A new image reaches a playing texture; a stopped one keeps its pixels.
  CameraTexture::SetStillImage(StillImage(2, 2, Color32{0, 0, 255, 255}));
  EXPECT_TRUE(camera.TakeUpdate());
  EXPECT_EQ(camera.GetPixel32(0, 0).b, 255);
  camera.Stop();
  CameraTexture::SetStillImage(StillImage(2, 2, Color32{0, 255, 0, 255}));
  EXPECT_FALSE(camera.TakeUpdate());
  // Still the blue image from before Stop; the green one never arrived.
  EXPECT_EQ(camera.GetPixel32(0, 0).g, 0);

  CameraTexture other("Front camera");
  EXPECT_FALSE(other.Play());  // a device the desktop does not have
  CameraTexture::SetStillImage(nullptr);
  EXPECT_FALSE(camera.IsPlaying());
}

TEST_F(TextureKindsTest, RenderTextureResizesOnlyWhileReleased) {
  RenderTexture target(64, 32, 16);
  EXPECT_EQ(target.Depth(), 16);
  EXPECT_FALSE(target.IsCreated());
  EXPECT_TRUE(target.SetSize(128, 64));
  // Written before Create, so that the zero alpha below proves the clearing.
  target.SetPixel(0, 0, Color::White());
  ASSERT_TRUE(target.Create());
  EXPECT_EQ(target.GetPixel32(0, 0).a, 0);  // created cleared
  EXPECT_EQ(target.Width(), 128);
  EXPECT_FALSE(target.SetSize(8, 8));
  EXPECT_EQ(target.Width(), 128);
  target.Release();
  // Released again, so it is the zero width that is refused.
  EXPECT_FALSE(target.SetSize(0, 8));
  EXPECT_TRUE(target.SetSize(8, 8));
  // A depth of 7 is not kept as given but becomes 24.
  EXPECT_EQ(RenderTexture(4, 4, 7).Depth(), 24);
}

TEST_F(TextureKindsTest, ShadersAreFoundByKnownNames) {
  EXPECT_NE(Shader::Find("UI/Default"), nullptr);
  EXPECT_EQ(Shader::Find("UI/Default"), Shader::Find("UI/Default"));
  // Needs the name to be undeclared so far in this process; once declared, it stays known.
  EXPECT_EQ(Shader::Find("Custom/Glow"), nullptr);
  const auto glow = Shader::Declare("Custom/Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(Shader::Find("Custom/Glow"), glow);
  EXPECT_EQ(Shader::Declare("Custom/Glow"), glow);
  EXPECT_EQ(Shader::Declare(""), nullptr);
  EXPECT_EQ(Shader::KnownNames().front(), "Sprites/Default");
}

}  // namespace
}  // namespace coil
