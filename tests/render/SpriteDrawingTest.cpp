/*
 * Renders small scenes of sprites and reads pixels back to check placement, order, visibility,
 * transforms, colour and texture uploads. Each test sets up nodes through the fixture, calls
 * Frame, and then probes the target by screen position or by world point. Changes to nodes or
 * textures are checked only after another Frame, since that is what redraws the target. Renderer
 * statistics serve where pixels alone cannot tell whether something was drawn or uploaded. Tests
 * that loop over cases destroy their sprites after each one, so that nothing left over shows in
 * the next.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace coil::test {
namespace {

using SpriteDrawingTest = RenderFixture;

TEST_F(SpriteDrawingTest, SpriteCoversItsWorldRectangle) {
  // One world unit is 10 pixels and the world origin is at (80, 60). Rows count upwards here, so y
  // = 1 comes out at 60 + 10 = 70.
  AddSprite({2, 1, 0}, kRed);
  Frame();
  // World (1.5 .. 2.5, 0.5 .. 1.5) is screen (95 .. 105, 65 .. 75).
  EXPECT_EQ(Pixel(96, 66), kRed);
  EXPECT_EQ(Pixel(104, 74), kRed);
  EXPECT_EQ(Pixel(100, 70), kRed);
  // The outside probes keep at least a full pixel away from the sprite, so rounding at its edges
  // cannot decide the result.
  for (auto [x, y] : {std::pair{93, 70}, {107, 70}, {100, 63}, {100, 77}}) {
    EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
  }
  EXPECT_EQ(target.Renderer().Stats().spritesDrawn, 1u);
}

TEST_F(SpriteDrawingTest, ClearsWithTheMainCameraBackground) {
  camera->SetBackgroundColor({0, 0, 1, 1});
  Frame();
  // The two probes are opposite corners of the 160 by 120 target, so the clear has to reach all
  // the way across.
  EXPECT_EQ(Pixel(0, 0), kBlue);
  EXPECT_EQ(Pixel(159, 119), kBlue);
}

// The back end's projection agrees with the camera's own conversions, also
// for a moved, turned and zoomed camera with a partial viewport.
TEST_F(SpriteDrawingTest, ProjectionMatchesTheCameraConversions) {
  camera->GetNode().SetPosition({3, -2, -10});
  camera->GetNode().SetEulerAngles({0, 0, 30});
  camera->SetOrthographicSize(4);
  // The viewport leaves out the left quarter of the target, so pixel columns below 40 belong to no
  // camera.
  camera->SetViewportRect({0.25f, 0, 0.75f, 1});
  // The first point is the camera's own position and lands in the middle of the viewport whatever
  // the angle or zoom. The other two lie off centre and would move if either were applied wrongly.
  const Vector2 points[] = {{3, -2}, {4.5f, -1}, {1, -3.5f}};
  // Scaled to 0.4 units, a sprite reaches only 0.2 units from its centre to each side, so a
  // projection that is off by more than that misses the probe.
  for (Vector2 p : points) AddSprite({p.x, p.y, 0}, kRed)->GetNode().SetLocalScale({0.4f, 0.4f, 1});
  Frame();
  for (Vector2 p : points) EXPECT_EQ(PixelAtWorld(p), kRed) << p.x << "," << p.y;
  // Left of the viewport nothing is drawn and the clear colour stays.
  EXPECT_EQ(Pixel(10, 60), kBlack);
}

TEST_F(SpriteDrawingTest, HigherSortingOrderDrawsOnTop) {
  // The sprites are half a unit apart and overlap from x = 0 to 0.5, so the probe at 0.25 shows
  // whichever was drawn last. The negative pair checks that orders compare as signed numbers:
  // -10000 is above -20000.
  struct Case {
    int firstOrder, secondOrder;
    Color32 expected;
  } cases[] = {
      {5, 1, kRed},   // higher order wins although made first
      {1, 5, kGreen},
      {3, 3, kGreen},  // equal orders: the later enabled on top
      {-10000, -20000, kRed},
  };
  for (const Case& c : cases) {
    SpriteRenderer* first = AddSprite({0, 0, 0}, kRed, c.firstOrder);
    SpriteRenderer* second = AddSprite({0.5f, 0, 0}, kGreen, c.secondOrder);
    Frame();
    EXPECT_EQ(PixelAtWorld({0.25f, 0}), c.expected) << c.firstOrder << " vs " << c.secondOrder;
    // Both go at once, before the next case adds its own pair at the same places.
    first->GetNode().DestroyNow();
    second->GetNode().DestroyNow();
  }
}

TEST_F(SpriteDrawingTest, TiesFollowTheOrderOfEnabling) {
  // Position and sorting order are equal, so only the rule for ties decides which colour shows.
  SpriteRenderer* red = AddSprite({0, 0, 0}, kRed, 7);
  SpriteRenderer* green = AddSprite({0, 0, 0}, kGreen, 7);
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kGreen);
  // Enabling red again puts it last in the engine's list, so it draws last.
  red->SetEnabled(false);
  red->SetEnabled(true);
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
  // Changing the order later still decides first.
  green->SetSortingOrder(8);
  // Red is still last in the list, but order 8 against 7 is compared before the list position
  // counts.
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kGreen);
}

TEST_F(SpriteDrawingTest, HiddenSpritesAreNotDrawn) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers; the engine comes in
    // as an argument for the case that needs a second node.
    void (*hide)(Engine&, SpriteRenderer&);
  } cases[] = {
      {"inactive node", [](Engine&, SpriteRenderer& r) { r.GetNode().SetActive(false); }},
      {"disabled renderer", [](Engine&, SpriteRenderer& r) { r.SetEnabled(false); }},
      {"parked under an inactive holder",
       [](Engine& e, SpriteRenderer& r) {
         // The holder is inactive before the sprite moves under it, and the sprite's own node is
         // never switched off. It has to vanish through its new parent alone.
         Node* holder = e.CreateNode("pool");
         holder->SetActive(false);
         r.GetNode().SetParent(holder);
       }},
      {"zero scale", [](Engine&, SpriteRenderer& r) { r.GetNode().SetLocalScale({0, 0, 0}); }},
      {"zero alpha", [](Engine&, SpriteRenderer& r) { r.SetColor({1, 1, 1, 0}); }},
      {"no sprite", [](Engine&, SpriteRenderer& r) { r.SetSprite(nullptr); }},
      {"off screen", [](Engine&, SpriteRenderer& r) { r.GetNode().SetPosition({50, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SpriteRenderer* renderer = AddSprite({0, 0, 0}, kRed);
    c.hide(engine, *renderer);
    Frame();
    EXPECT_EQ(PixelAtWorld({0, 0}), kBlack) << c.what;
    // The pixel is not enough for every case: a sprite with zero alpha or one far off screen would
    // leave it black even if it were submitted. The count shows that it was skipped.
    EXPECT_EQ(target.Renderer().Stats().spritesDrawn, 0u) << c.what;
    renderer->GetNode().DestroyNow();
  }
}

TEST_F(SpriteDrawingTest, ReactivatedParentShowsItsSpritesAgain) {
  Node* holder = engine.CreateNode("vsnake");
  AddSprite({0, 0, 0}, kRed, 0, holder);
  holder->SetActive(false);
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kBlack);
  // Only the parent is switched; the sprite below it is not touched, yet must come back.
  holder->SetActive(true);
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
}

// A 2 x 1 unit sprite, red on its left half and green on its right.
std::shared_ptr<Sprite> TwoToneSprite() {
  // At 10 pixels per unit, 20 by 10 pixels make 2 by 1 units. Columns 0 to 9 are red.
  auto texture = std::make_shared<Texture>("two-tone", 20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) texture->SetPixel(x, y, x < 10 ? Color::Red() : Color::Green());
  // Point filtering keeps the border between the halves sharp, so probes read pure red or green
  // even when the sprite is enlarged.
  texture->SetFilterMode(TextureFilterMode::Point);
  texture->Apply();
  return Sprite::Whole(texture, 10);
}

TEST_F(SpriteDrawingTest, RotationScaleAndFlipFollowTheWorldTransform) {
  struct Case {
    const char* what;
    float degrees;
    Vector3 scale;
    bool flipX;
    // World points that must show red, green and the background. Turning by 90 degrees takes the
    // red centre from (-0.5, 0) to (0, -0.5), counterclockwise with y up. In the last case the
    // scale acts before the turn, giving a shape 1 wide and 4 high; the other order would give 2
    // by 2, which misses (0, -1.5) and covers (0.8, 0).
    Vector2 redAt, greenAt, emptyAt;
  } cases[] = {
      {"plain", 0, {1, 1, 1}, false, {-0.5f, 0}, {0.5f, 0}, {0, 0.8f}},
      {"turned 90 degrees", 90, {1, 1, 1}, false, {0, -0.5f}, {0, 0.5f}, {0.8f, 0}},
      {"turned -90 degrees", -90, {1, 1, 1}, false, {0, 0.5f}, {0, -0.5f}, {0.8f, 0}},
      {"scaled 2 x 3", 0, {2, 3, 1}, false, {-1.5f, 1.2f}, {1.5f, -1.2f}, {2.3f, 0}},
      {"flipped", 0, {1, 1, 1}, true, {0.5f, 0}, {-0.5f, 0}, {0, 0.8f}},
      {"turned and scaled", 90, {2, 1, 1}, false, {0, -1.5f}, {0, 1.5f}, {0.8f, 0}},
  };
  for (const Case& c : cases) {
    SpriteRenderer* renderer = AddSprite({0, 0, 0}, TwoToneSprite());
    renderer->GetNode().SetLocalTRS({0, 0, 0}, c.degrees, c.scale);
    // Flipping mirrors the sprite about its pivot, here the centre, so the colours swap sides and
    // the outline stays.
    renderer->SetFlipX(c.flipX);
    Frame();
    EXPECT_EQ(PixelAtWorld(c.redAt), kRed) << c.what;
    EXPECT_EQ(PixelAtWorld(c.greenAt), kGreen) << c.what;
    EXPECT_EQ(PixelAtWorld(c.emptyAt), kBlack) << c.what;
    renderer->GetNode().DestroyNow();
  }
}

TEST_F(SpriteDrawingTest, ParentTransformsCompose) {
  Node* parent = engine.CreateNode("vsnake");
  // The parent scales the child's offset (1, 0) to (2, 0), turns it to (0, 2) and then adds (3,
  // 2).
  parent->SetLocalTRS({3, 2, 0}, 90, {2, 2, 2});
  SpriteRenderer* child = AddSprite({0, 0, 0}, TwoToneSprite(), 0, parent);
  child->GetNode().SetLocalPosition({1, 0, 0});  // world (3, 4)
  Frame();
  // The child takes on the parent's scale and turn as well. It is 4 units high, from y = 2 to 6,
  // with its red half at the bottom.
  EXPECT_EQ(PixelAtWorld({3, 4 - 1.5f}), kRed);
  EXPECT_EQ(PixelAtWorld({3, 4 + 1.5f}), kGreen);
}

TEST_F(SpriteDrawingTest, PivotAndTextureRectSelectWhatIsDrawnWhere) {
  // Bottom-left pivot over the right (green) half of the two-tone texture.
  auto whole = TwoToneSprite();
  // At 10 pixels per unit this sprite covers world (1, 1) to (2, 2). If the rect were ignored, the
  // texture would start at the same corner with its red half and the first probe would read red.
  auto sprite = std::make_shared<Sprite>("green half", whole->GetTexture(), Rect{10, 0, 10, 10}, Vector2{0, 0}, 10);
  AddSprite({1, 1, 0}, sprite);
  Frame();
  EXPECT_EQ(PixelAtWorld({1.5f, 1.5f}), kGreen);
  EXPECT_EQ(PixelAtWorld({0.5f, 1.5f}), kBlack);
  EXPECT_EQ(PixelAtWorld({1.5f, 0.5f}), kBlack);
}

TEST_F(SpriteDrawingTest, TextureRowsRunFromTheBottomUp) {
  // The image is 2 units high around the origin, so rows 0 to 9 must fill world y from -1 to 0.
  auto texture = std::make_shared<Texture>("rows", 10, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, y < 10 ? Color::Blue() : Color::Red());
  texture->SetFilterMode(TextureFilterMode::Point);
  texture->Apply();
  AddSprite({0, 0, 0}, Sprite::Whole(texture, 10));
  Frame();
  EXPECT_EQ(PixelAtWorld({0, -0.5f}), kBlue);
  EXPECT_EQ(PixelAtWorld({0, 0.5f}), kRed);
}

TEST_F(SpriteDrawingTest, ColourTintsAndAlphaBlends) {
  SpriteRenderer* white = AddSprite({-3, 0, 0}, kWhite);
  // The tint multiplies the texture, so white times green gives pure green.
  white->SetColor({0, 1, 0, 1});
  SpriteRenderer* halfOverBlack = AddSprite({0, 0, 0}, kWhite);
  halfOverBlack->SetColor({1, 1, 1, 0.5f});
  AddSprite({3, 0, 0}, kBlue, 0);
  // Order 1 puts the translucent red above the blue at the same place; drawn the other way round,
  // blue would hide it.
  AddSprite({3, 0, 0}, kRed, 1)->SetColor({1, 1, 1, 0.5f});
  Frame();
  EXPECT_EQ(PixelAtWorld({-3, 0}), kGreen);
  // Half of 255 is 127.5, so a tolerance is needed for the way it is rounded.
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), {128, 128, 128, 255}));
  EXPECT_TRUE(Near(PixelAtWorld({3, 0}), {128, 0, 127, 255}));
}

TEST_F(SpriteDrawingTest, TextureChangesShowAfterApply) {
  auto texture = SolidTexture(kRed);
  AddSprite({0, 0, 0}, Sprite::Whole(texture, 10));
  AddSprite({3, 0, 0}, Sprite::Whole(texture, 10));  // shares the upload
  Frame();
  // The baseline is taken after the first frame, when the texture has been uploaded, so the checks
  // below count only what comes later.
  const auto uploads = target.Renderer().Stats().textureUploads;
  Frame();
  EXPECT_EQ(target.Renderer().Stats().textureUploads, uploads) << "a steady texture is uploaded once";

  // These writes change the texture's own pixels, while the uploaded copy stays red until Apply.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, Color::Blue());
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kRed) << "writes show only once applied";

  texture->Apply();
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kBlue);
  EXPECT_EQ(PixelAtWorld({3, 0}), kBlue);
  // Two sprites show the new pixels, yet the count rises by one because they share the upload.
  EXPECT_EQ(target.Renderer().Stats().textureUploads, uploads + 1);

  // A new size makes a new SDL texture; the sprite's rect still covers the
  // bottom-left 10 x 10 pixels of it.
  texture->Resize(20, 20, TextureFormat::RGBA32, false);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) texture->SetPixel(x, y, Color::Green());
  texture->Apply();
  Frame();
  EXPECT_EQ(PixelAtWorld({0, 0}), kGreen);
}

TEST_F(SpriteDrawingTest, UploadsAreFreedWithTheirTextures) {
  SpriteRenderer* renderer = AddSprite({0, 0, 0}, kRed);
  Frame();
  EXPECT_EQ(target.Renderer().Stats().cachedTextures, 1u);
  // The renderer now refers to a sprite with a different texture. A cache that kept the red upload
  // would hold two entries after the next frame.
  renderer->SetSprite(Sprite::Whole(SolidTexture(kGreen), 10));
  Frame();
  EXPECT_EQ(target.Renderer().Stats().cachedTextures, 1u) << "the red texture is gone";
  EXPECT_EQ(PixelAtWorld({0, 0}), kGreen);
}

}  // namespace
}  // namespace coil::test
