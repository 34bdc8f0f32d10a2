// The canvas pass keeps each graphic's quads between frames: after any change
// the next frame must show exactly what a renderer that never saw the earlier
// frames draws, and an unchanged frame must lay nothing out anew.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace coil::test {
namespace {

constexpr int kCacheWidth = 160;
constexpr int kCacheHeight = 120;

// One engine with a small interface in it: a panel holding an image and a text, a masked node
// holding a raw image, and a rich text on the root. The plain pointers borrow from the engine's
// node tree, so a change that destroys a node leaves the matching ones unusable.
struct CacheScene {
  Engine engine;
  Canvas* canvas = nullptr;
  Node* panel = nullptr;
  Node* other = nullptr;
  UI::Image* image = nullptr;
  UI::RawImage* raw = nullptr;
  UI::Text* text = nullptr;
  UI::RichText* rich = nullptr;
  std::shared_ptr<Texture> rawTexture = SolidTexture(kBlue);

  CacheScene() {
    Node* root = engine.CreateNode("UIRoot");
    auto* rootRect = root->AddComponent<UI::RectTransform>();
    // With its pivot in the corner the root runs from (0, 0) to (160, 120), as the target does.
    // Children are placed from its middle (80, 60), so the panel at (-30, 20) has local position
    // (50, 80).
    rootRect->SetPivot({0, 0});
    rootRect->SetSizeDelta({kCacheWidth, kCacheHeight});
    canvas = root->AddComponent<Canvas>();
    canvas->SetMode(Canvas::RenderMode::ScreenSpaceOverlay);
    panel = Rect(root, {-30, 20}, {60, 40});
    image = panel->AddComponent<UI::Image>();
    image->SetSprite(Sprite::Whole(SolidTexture(kRed)));
    text = Rect(panel, {0, 0}, {60, 20})->AddComponent<UI::Text>();
    text->SetText("Ab");
    text->SetFontSize(14);
    text->SetAlignment(UI::Text::Alignment::Left);
    other = Rect(root, {40, 20}, {40, 40});
    other->AddComponent<UI::Mask>();
    // At 30 x 30 the raw image fits inside the 40 x 40 mask at first. The mask cuts it once it is
    // scrolled by 12.5, where its right edge reaches 27.5 against the mask's 20, or once the mask
    // is narrowed to 16.
    raw = Rect(other, {0, 0}, {30, 30})->AddComponent<UI::RawImage>();
    // Its left half green, so a part of it shows differently from the whole.
    for (int y = 0; y < rawTexture->Height(); ++y)
      for (int x = 0; x < rawTexture->Width() / 2; ++x) rawTexture->SetPixel(x, y, Color::FromColor32(kGreen));
    rawTexture->Apply();
    raw->SetTexture(rawTexture);
    rich = Rect(root, {0, -35}, {150, 30})->AddComponent<UI::RichText>();
    // The text names an image before one is set under that name; SetImage supplies it afterwards,
    // and later changes swap it or take it away with null.
    rich->SetText("x<color=#00ff00>yz</color><img=dot>");
    rich->SetFontSize(14);
    rich->SetImage("dot", Sprite::Whole(SolidTexture(kWhite)));
  }

  Node* Rect(Node* parent, Vector2 position, Vector2 size) {
    Node* node = engine.CreateNode("rect", parent);
    auto* rect = node->AddComponent<UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
  }
};

// The picture of one frame drawn by target.
std::string Picture(HeadlessTarget& target, Engine& engine) {
  // The same scene is drawn in turn by a kept target and by new ones, so the engine is pointed at
  // the right renderer for each picture.
  engine.SetRenderer(&target.Renderer());
  target.Renderer().Render(engine);
  target.Renderer().Present();
  SDL_Surface* surface = target.Surface();
  std::string pixels;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are copied one at a time without the padding that pitch may add, whose bytes could
    // differ between equal pictures. At four bytes a pixel a row gives 640 bytes and the whole
    // picture 76800.
    pixels.append(static_cast<const char*>(surface->pixels) + y * surface->pitch,
                  static_cast<std::size_t>(surface->w) * 4);
  }
  return pixels;
}

struct Change {
  const char* what;
  std::function<void(CacheScene&)> apply;
};

// Runs each test on both drawing paths: the parameter becomes settings.softwareRaster. A target
// takes the settings when it is made, so a test that alters them must do so before calling Target.
class CanvasCacheTest : public ::testing::TestWithParam<bool> {
protected:
  CanvasCacheTest() { settings.softwareRaster = GetParam(); }

  std::unique_ptr<HeadlessTarget> Target() const {
    return std::make_unique<HeadlessTarget>(kCacheWidth, kCacheHeight, settings);
  }
  // Whether a renderer that never drew the scene before draws picture.
  bool AsAFreshRendererDrawsIt(CacheScene& scene, const std::string& picture) const {
    // The new target has the same size and settings but nothing kept from earlier frames, so its
    // picture is the reference; the comparison is exact to the byte.
    return Picture(*Target(), scene.engine) == picture;
  }

  RenderSettings settings;
};

// Each change gets three frames from one renderer: the first fills the cache, the second must
// rebuild nothing, and the third must show the change.
TEST_P(CanvasCacheTest, EveryChangeShowsInTheNextFrameAsAFreshRendererDrawsIt) {
  const Change changes[] = {
      {"text", [](CacheScene& s) { s.text->SetText("Cd"); }},
      {"font size", [](CacheScene& s) { s.text->SetFontSize(20); }},
      {"alignment", [](CacheScene& s) { s.text->SetAlignment(UI::Text::Alignment::Right); }},
      {"text colour", [](CacheScene& s) { s.text->SetColor(Color::FromColor32(kGreen)); }},
      {"image colour", [](CacheScene& s) { s.image->SetColor({1, 1, 1, 0.5f}); }},
      {"image alpha", [](CacheScene& s) { s.image->SetAlpha(0.0f); }},
      {"sprite", [](CacheScene& s) { s.image->SetSprite(Sprite::Whole(SolidTexture(kGreen))); }},
      {"texture pixels",
       [](CacheScene& s) {
         // The raw image still holds the same texture object, so comparing pointers would not
         // reveal that its pixels changed.
         s.rawTexture->SetPixel(0, 0, Color::White());
         s.rawTexture->Apply();
       }},
      {"uv rect", [](CacheScene& s) { s.raw->SetUvRect({0.5f, 0.5f, 0.5f, 0.5f}); }},
      {"raw texture", [](CacheScene& s) { s.raw->SetTexture(SolidTexture(kGreen)); }},
      {"material",
       [](CacheScene& s) {
         auto material = std::make_shared<Material>();
         material->SetColor("_Color", {0, 1, 0, 1});
         s.image->SetMaterial(material);
       }},
      {"material colour",
       [](CacheScene& s) {
         // Unlike the case above, the colour is set after the image took the material, so the
         // frame has to use the material's state at drawing time, not at assignment.
         auto material = std::make_shared<Material>();
         s.image->SetMaterial(material);
         material->SetColor("_Color", {0, 1, 0, 1});
       }},
      {"rectangle size", [](CacheScene& s) { s.panel->GetComponent<UI::RectTransform>()->SetSizeDelta({30, 50}); }},
      {"pivot", [](CacheScene& s) { s.panel->GetComponent<UI::RectTransform>()->SetPivot({0, 0}); }},
      {"parent moved", [](CacheScene& s) { s.panel->GetComponent<UI::RectTransform>()->SetAnchoredPosition({-20, 30}); }},
      {"moved by a fraction of a pixel", [](CacheScene& s) { s.panel->SetLocalPosition({50.6f, 80.7f, 0}); }},
      {"moved off the target", [](CacheScene& s) { s.panel->SetLocalPosition({-500, 20, 0}); }},
      {"parent turned", [](CacheScene& s) { s.panel->SetLocalEulerAngles({0, 0, 90}); }},
      {"parent scaled", [](CacheScene& s) { s.panel->SetLocalScale({0.5f, 1, 1}); }},
      {"canvas scale", [](CacheScene& s) { s.canvas->SetScaleFactor(0.5f); }},
      // Texts still render at the same pixel sizes: kept, placed anew.
      {"zoomed a little", [](CacheScene& s) { s.canvas->SetScaleFactor(1.02f); }},
      {"text widened", [](CacheScene& s) { s.text->GetNode().SetLocalScale({1.5f, 1, 1}); }},
      {"deactivated", [](CacheScene& s) { s.panel->SetActive(false); }},
      {"disabled", [](CacheScene& s) { s.text->SetEnabled(false); }},
      {"destroyed", [](CacheScene& s) { s.panel->DestroyNow(); }},
      {"reparented", [](CacheScene& s) { s.text->GetNode().SetParent(s.other, false); }},
      {"rectangle replaced",
       [](CacheScene& s) {
         s.text->GetNode().RemoveComponent<UI::RectTransform>();
         // Made as the first was, so its revision is the same, but narrower.
         auto* rect = s.text->GetNode().AddComponent<UI::RectTransform>();
         // Left-aligned text starts at the rectangle's left edge: 30 left of the centre at a width
         // of 60, but 20 at a width of 40. The text therefore moves by 10 units, and quads kept
         // from the old rectangle would show.
         rect->SetSizeDelta({40, 20});
         rect->SetAnchoredPosition({0, 0});
       }},
      {"scrolled under a mask", [](CacheScene& s) { s.raw->GetNode().SetLocalPosition({12.5f, -9, 0}); }},
      {"mask narrowed", [](CacheScene& s) { s.other->GetComponent<UI::RectTransform>()->SetSizeDelta({16, 40}); }},
      {"rich text", [](CacheScene& s) { s.rich->SetText("<color=#ff0000>q</color>"); }},
      {"rich image", [](CacheScene& s) { s.rich->SetImage("dot", Sprite::Whole(SolidTexture(kRed))); }},
      {"rich image removed", [](CacheScene& s) { s.rich->SetImage("dot", nullptr); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // A new scene for each change keeps the changes apart; some of them, such as destroying the
    // panel, could not be undone.
    CacheScene scene;
    const auto cached = Target();
    const std::string before = Picture(*cached, scene.engine);
    Picture(*cached, scene.engine);
    EXPECT_EQ(cached->Renderer().Stats().uiElementsRebuilt, 0u);
    change.apply(scene);
    const std::string after = Picture(*cached, scene.engine);
    // Without this, a change that shows nothing would pass even with stale quads. EXPECT_TRUE on
    // the comparison keeps a failure from printing both pictures in full.
    EXPECT_TRUE(after != before);
    EXPECT_TRUE(AsAFreshRendererDrawsIt(scene, after));
  }
}

// Each image setting alone, from a start where it shows: a radial fill part
// way round, or a hollow nine-slice.
TEST_P(CanvasCacheTest, EveryImageSettingShowsInTheNextFrame) {
  using Type = UI::Image::Type;
  using Method = UI::Image::FillMethod;
  const auto radial = [](CacheScene& s) {
    // A partial fill makes method, origin and direction visible; at an amount of 1 they would all
    // fill the same area.
    s.image->SetType(Type::Filled);
    s.image->SetFillAmount(0.3f);
  };
  const auto hollow = [](CacheScene& s) {
    // Borders of 3 on a 10 x 10 sprite leave a 4 x 4 middle, left out here so that turning the
    // fill centre on shows.
    s.image->SetSprite(std::make_shared<Sprite>("framed", SolidTexture(kRed), coil::Rect{0, 0, 10, 10},
                                                Vector2{0.5f, 0.5f}, 100.0f, SpriteBorder{3, 3, 3, 3}));
    s.image->SetType(Type::Sliced);
    s.image->SetFillCenter(false);
  };
  struct ImageChange {
    const char* what;
    std::function<void(CacheScene&)> start;
    std::function<void(UI::Image&)> apply;
  };
  const ImageChange changes[] = {
      {"type", radial, [](UI::Image& i) { i.SetType(Type::Simple); }},
      {"fill amount", radial, [](UI::Image& i) { i.SetFillAmount(0.6f); }},
      {"fill method", radial, [](UI::Image& i) { i.SetFillMethod(Method::Horizontal); }},
      {"fill origin", radial, [](UI::Image& i) { i.SetFillOrigin(2); }},
      {"fill direction", radial, [](UI::Image& i) { i.SetFillClockwise(false); }},
      {"preserve aspect", radial, [](UI::Image& i) { i.SetPreserveAspect(true); }},
      {"fill centre", hollow, [](UI::Image& i) { i.SetFillCenter(true); }},
  };
  for (const ImageChange& change : changes) {
    SCOPED_TRACE(change.what);
    CacheScene scene;
    // The starting state goes in before the first frame, so the cache holds quads made with it and
    // the one setting under test is all that changes afterwards.
    change.start(scene);
    const auto cached = Target();
    const std::string before = Picture(*cached, scene.engine);
    Picture(*cached, scene.engine);
    EXPECT_EQ(cached->Renderer().Stats().uiElementsRebuilt, 0u);
    change.apply(*scene.image);
    const std::string after = Picture(*cached, scene.engine);
    EXPECT_TRUE(after != before);
    EXPECT_TRUE(AsAFreshRendererDrawsIt(scene, after));
  }
}

TEST_P(CanvasCacheTest, ChangesWhileHiddenShowWhenShownAgain) {
  CacheScene scene;
  const auto cached = Target();
  const std::string shown = Picture(*cached, scene.engine);
  scene.panel->SetActive(false);
  // This frame lets the renderer see the panel gone. The changes then come with no frame between
  // them, so the next one must pick up all three together with the reactivation.
  Picture(*cached, scene.engine);
  scene.text->SetText("Zz");
  scene.image->SetColor(Color::FromColor32(kGreen));
  scene.panel->GetComponent<UI::RectTransform>()->SetAnchoredPosition({-10, 10});
  scene.panel->SetActive(true);
  const std::string again = Picture(*cached, scene.engine);
  EXPECT_TRUE(again != shown);
  EXPECT_TRUE(AsAFreshRendererDrawsIt(scene, again));
}

// Quads kept while off the target (culled, so not drawn) are placed again
// when the graphic comes back.
TEST_P(CanvasCacheTest, AGraphicKeptWhileOffTheTargetShowsWhenItComesBack) {
  CacheScene scene;
  // The panel is 60 wide, so its right edge is at -470 and nothing of it reaches the target, yet
  // its quads are laid out in this first frame.
  scene.panel->SetLocalPosition({-500, 20, 0});
  const auto cached = Target();
  const std::string away = Picture(*cached, scene.engine);
  scene.panel->SetLocalPosition({50.25f, 80.5f, 0});
  const std::string back = Picture(*cached, scene.engine);
  EXPECT_EQ(cached->Renderer().Stats().uiElementsRebuilt, 0u);
  EXPECT_TRUE(back != away);
  EXPECT_TRUE(AsAFreshRendererDrawsIt(scene, back));
}

TEST_P(CanvasCacheTest, OnlyWhatChangedIsLaidOutAgain) {
  CacheScene scene;
  const auto owned = Target();
  HeadlessTarget& target = *owned;
  Picture(target, scene.engine);
  // Copied, since the next frame replaces the counts. The cache starts empty, so every element
  // drawn had to be laid out.
  const RenderStats first = target.Renderer().Stats();
  EXPECT_EQ(first.uiElementsRebuilt, first.uiElementsDrawn);
  scene.text->SetText("Cd");
  Picture(target, scene.engine);
  EXPECT_EQ(target.Renderer().Stats().uiElementsRebuilt, 1u);
  // A move places the kept quads anew; so does a zoom for the image, while the
  // text, rendered at the size it shows, is laid out again.
  scene.panel->GetComponent<UI::RectTransform>()->SetAnchoredPosition({-20, 30});
  scene.canvas->GetNode().SetLocalPosition({3.5f, -2.25f, 0});
  Picture(target, scene.engine);
  EXPECT_EQ(target.Renderer().Stats().uiElementsRebuilt, 0u);
  scene.panel->SetLocalScale({0.5f, 0.5f, 1});
  Picture(target, scene.engine);
  EXPECT_EQ(target.Renderer().Stats().uiElementsRebuilt, 1u);
  Picture(target, scene.engine);
  EXPECT_EQ(target.Renderer().Stats().uiElementsRebuilt, 0u);
}

TEST_P(CanvasCacheTest, LinesKeptOnlyByTheCacheAreNotFreed) {
  settings.textIdleFrames = 2;
  CacheScene scene;
  const auto target = Target();
  const std::string first = Picture(*target, scene.engine);
  // Lines go after two frames unused, looked at every 32 frames: drawn from
  // the cache they count as used, so nothing is laid out again.
  std::uint32_t rebuilt = 0;
  // A hundred frames span three of the 32-frame checks, so lines not counted as used would be gone
  // well before the end. The rebuilt count covers one frame, hence the sum.
  for (int i = 0; i < 100; ++i) {
    Picture(*target, scene.engine);
    rebuilt += target->Renderer().Stats().uiElementsRebuilt;
  }
  EXPECT_EQ(rebuilt, 0u);
  EXPECT_TRUE(Picture(*target, scene.engine) == first);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, CanvasCacheTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Raster" : "Sdl"; });

}  // namespace
}  // namespace coil::test
