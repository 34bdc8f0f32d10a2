/*
 * Sets up an engine with a headless target and an orthographic camera, so a test can add sprites,
 * run a frame and read back pixels. SolidTexture and AddSprite build the content, Frame draws it,
 * and Pixel or PixelAtWorld reads the result, so a test must call Frame after a change before it
 * reads. Near compares colours where blending or filtering rounds them.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "render/HeadlessTarget.h"

namespace coil::test {

// Apply comes after the last SetPixel, so the finished texels are the ones handed on. The default
// of 10 x 10 matches the 10 pixels per unit that AddSprite uses.
inline std::shared_ptr<Texture> SolidTexture(Color32 color, int width = 10, int height = 10) {
  auto texture = std::make_shared<Texture>("solid", width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, Color::FromColor32(color));
  texture->Apply();
  return texture;
}

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

// A 160 x 120 headless target and a camera at the origin showing 16 x 12
// world units, so one unit is 10 pixels and world (0, 0) is screen (80, 60).
class RenderFixture : public ::testing::Test {
protected:
  RenderFixture() : target(160, 120) {
    // The engine is given a pointer to the renderer inside `target`, so both have to stay members
    // of the same fixture.
    engine.SetRenderer(&target.Renderer());
    Node* node = engine.CreateNode("Main Camera");
    // The camera stands back from z = 0, the plane PixelAtWorld assumes for its points.
    node->SetPosition({0, 0, -10});
    camera = node->AddComponent<Camera>();
    // This is half the visible height: 12 units over 120 pixels give 10 pixels per unit, and the
    // 160 pixel width then shows 16 units.
    camera->SetOrthographicSize(6);
    camera->SetBackgroundColor(Color::Black());
  }

  // A sprite of 1 x 1 world units (10 texture pixels at 10 per unit).
  SpriteRenderer* AddSprite(Vector3 position, Color32 color, int order = 0, Node* parent = nullptr) {
    // Each call makes its own texture and sprite, so sprites added this way share neither, even in
    // the same colour.
    return AddSprite(position, Sprite::Whole(SolidTexture(color), 10), order, parent);
  }
  SpriteRenderer* AddSprite(Vector3 position, std::shared_ptr<Sprite> sprite, int order = 0, Node* parent = nullptr) {
    Node* node = engine.CreateNode("sprite", parent);
    node->SetPosition(position);
    SpriteRenderer* renderer = node->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
  }

  void Frame() { engine.RunFrame(1.0 / 60); }
  Color32 Pixel(int x, int y) { return target.PixelAt(x, y); }
  // The screen pixel under a world point.
  Color32 PixelAtWorld(Vector2 world) {
    const Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    // The casts drop the fraction, so a point at 80.7 reads pixel 80, the one that contains it.
    return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  Engine engine;
  HeadlessTarget target;
  Camera* camera = nullptr;
};

// Channels within tolerance of each other, for blended and filtered pixels.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
  // A difference equal to the tolerance still passes: with 3, a channel of 252 is near 255 and 251
  // is not.
  const auto off = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ", " << int(actual.a) << ") is not near ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ", " << int(expected.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace coil::test
