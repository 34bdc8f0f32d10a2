/*
 * Checks several small UI components, each on a scene built by its own test or fixture. Pointer
 * tests tap targets through the UI fixture, or call the click handler directly, and compare the
 * recorded handler calls and sounds. The button tests read which child looks are active after a
 * press or a change of the interactable flag. The gradient test passes a hand-made mesh through
 * the component and reads the vertex colours, and the particle test reads the clip values written
 * to a shared material.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine_ui/UiTestSupport.h"
#include "ui/ButtonEffect.h"
#include "ui/Gradient.h"
#include "ui/UIEventListener.h"
#include "ui/UIExtent.h"

namespace coil {
namespace {

using Halden::UIEventListener;

class UIEventListenerTest : public test::UiFixture {
protected:
  UIEventListenerTest() {
    // The click sound and the sound player belong to the class, not to one listener, so a value
    // left by an earlier test would show up here.
    UIEventListener::clickSound.clear();
    UIEventListener::SetSoundPlayer([this](const std::string& name, int) { sounds.push_back(name); });
    button = MakeTarget("button", 0, 0, 100, 50);
  }
  ~UIEventListenerTest() override {
    // The player captures this fixture, so it has to go before the fixture does.
    UIEventListener::SetSoundPlayer(nullptr);
    UIEventListener::clickSound.clear();
  }

  UI::RectTransform* button = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> calls;
};

TEST_F(UIEventListenerTest, AnIntHandlerReportsTheListenersIndex) {
  UIEventListener* listener = UIEventListener::Get(button->GetNode(), 7);
  // The index given to Get comes back to the handler: "button" and 7 make "button7".
  listener->onIntClick.Set([this](Node* node, int index) { calls.push_back(node->Name() + std::to_string(index)); });
  listener->onClickSound = [] { return std::string("tick"); };
  Tap(Screen(0, 0));
  EXPECT_EQ(calls, std::vector<std::string>{"button7"});
  EXPECT_EQ(sounds, std::vector<std::string>{"tick"});
  // The sound stays shared for later clicks of every listener.
  UIEventListener* other = UIEventListener::Get(MakeTarget("other", 300, 0, 100, 50)->GetNode(), "b");
  // This listener has no onClickSound of its own, so a second "tick" can only come from the shared
  // name set by the first click.
  other->onStringClick.Set([this](Node*, const std::string& name) { calls.push_back(name); });
  Tap(Screen(300, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"button7", "b"}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(UIEventListenerTest, WithoutAClickHandlerNoSoundPlays) {
  // A sound name is set, so silence here is due to the missing click handler and not to a missing
  // name.
  UIEventListener::clickSound = "tick";
  UIEventListener* listener = UIEventListener::Get(button->GetNode());
  listener->onDown.Set([this](Node*) { calls.push_back("down"); });
  Tap(Screen(0, 0));
  EXPECT_EQ(calls, std::vector<std::string>{"down"});
  EXPECT_TRUE(sounds.empty());
}

TEST_F(UIEventListenerTest, ASecondClickInTheSameFrameIsDropped) {
  UIEventListener* listener = UIEventListener::Get(button->GetNode());
  listener->onClick.Set([this](Node*) { calls.push_back("click"); });
  // Calling the handler directly puts both clicks in one frame with no pointer handling between
  // them.
  listener->OnPointerClick({});
  listener->OnPointerClick({});
  EXPECT_EQ(calls.size(), 1u);
  // The guard is released as the frame runs, so the next click counts again.
  engine.RunFrame(test::kFrame);
  listener->OnPointerClick({});
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UIEventListenerTest, DeactivationDoesNotLeaveTheGuardOn) {
  UIEventListener* listener = UIEventListener::Get(button->GetNode());
  listener->onClick.Set([this](Node*) { calls.push_back("click"); });
  listener->OnPointerClick({});
  button->GetNode().SetActive(false);  // stops the task that re-enables clicks
  button->GetNode().SetActive(true);
  engine.RunFrame(test::kFrame);
  // If the guard were released only by the stopped task, this click would be dropped and the count
  // would stay at 1.
  listener->OnPointerClick({});
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UIEventListenerTest, LookupsByPathFindNothingForAMissingNode) {
  EXPECT_EQ(Halden::UIExtent::GetUIListener(canvasNode, "nothing"), nullptr);
  UIEventListener* found = Halden::UIExtent::GetUIListener(canvasNode, "button", 3);
  ASSERT_NE(found, nullptr);
  // The optional last argument becomes the listener's index.
  EXPECT_EQ(found->m_index, 3);
  EXPECT_EQ(Halden::UIExtent::GetUIComponent<UI::Image>(canvasNode, "button"), button->GetComponent<UI::Image>());
}

// A button with the five looks as children.
class ButtonEffectTest : public test::UiFixture {
protected:
  // The button and the looks are in place before the effect is added, and the first test finds the
  // right looks active without running a frame. Only four looks are made here; "Text_Press" is
  // absent.
  ButtonEffectTest() {
    UI::RectTransform* rect = MakeTarget("ok", 0, 0, 200, 80);
    node = &rect->GetNode();
    button = node->AddComponent<UI::Button>();
    for (const char* name : {"Image_Normal", "Image_Disabled"}) MakeTarget(name, 0, 0, 200, 80, node);
    for (const char* name : {"Text_Normal", "Text_Disabled"}) {
      MakeRect(name, 0, 0, 200, 80, node)->GetNode().AddComponent<UI::Text>();
    }
    effect = node->AddComponent<ButtonEffect>();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
      if (node->Child(i)->ActiveSelf()) shown.push_back(node->Child(i)->Name());
    }
    return shown;
  }

  Node* node = nullptr;
  UI::Button* button = nullptr;
  ButtonEffect* effect = nullptr;
};

TEST_F(ButtonEffectTest, LooksFollowThePointerAndTheInteractableFlag) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Image_Normal", "Text_Normal"}));
  Down(Screen(0, 0));
  // No "Text_Press": no text while pressed.
  EXPECT_EQ(Shown(), std::vector<std::string>{"Image_Normal"});
  Up(Screen(0, 0));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Image_Normal", "Text_Normal"}));
  // The disabled image takes no pointer hits, although it lies over the whole button.
  EXPECT_FALSE(node->Find("Image_Disabled")->GetComponent<UI::Image>()->RaycastTarget());

  effect->SetInteractable(false);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Image_Normal", "Text_Normal"})) << "the look follows next frame";
  engine.RunFrame(test::kFrame);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Image_Disabled", "Text_Disabled"}));
  // Pressing and releasing while not interactable must not bring back the normal or pressed look.
  Down(Screen(0, 0));
  Up(Screen(0, 0));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Image_Disabled", "Text_Disabled"}));
  effect->SetInteractable(true);
  engine.RunFrame(test::kFrame);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Image_Normal", "Text_Normal"}));

  effect->SetLabel("Play");
  // The normal look is showing at this point, so the label also reaches a text that is currently
  // inactive.
  EXPECT_EQ(node->Find("Text_Disabled")->GetComponent<UI::Text>()->GetText(), "Play");
}

TEST(GradientTest, EveryQuadRunsFromBottomToTopOnItsOwn) {
  Engine engine;
  engine.MakeCurrent();
  auto* gradient = engine.CreateNode("text")->AddComponent<Gradient>();
  // The first colour is the top one, red, and the second the bottom one, blue.
  gradient->SetColors({255, 0, 0, 255}, {0, 0, 255, 255});
  // Two quads of a line, the second higher and taller, and two left-over vertices.
  const auto quad = [](float bottom, float top) {
    const Color32 white{255, 255, 255, 255};
    return std::vector<UI::UIVertex>{{{0, bottom}, {}, white}, {{1, bottom}, {}, white}, {{1, top}, {}, white},
                                     {{1, top}, {}, white},    {{0, top}, {}, white},    {{0, bottom}, {}, white}};
  };
  std::vector<UI::UIVertex> mesh = quad(0, 10);
  // The mesh now spans 0 to 45. Measured over that whole span, the first quad's top at 10 would be
  // only 10/45 of the way to red, so a full red there proves that each quad uses its own height.
  for (const auto& v : quad(5, 45)) mesh.push_back(v);
  // Both left-over vertices lie at y 3, which leaves no height to divide by.
  mesh.push_back({{0, 3}, {}, {}});
  mesh.push_back({{0, 3}, {}, {}});
  gradient->ModifyMesh(mesh);
  for (std::size_t q = 0; q < 2; ++q) {
    EXPECT_EQ(mesh[q * 6 + 0].color, (Color32{0, 0, 255, 255})) << "quad " << q << " bottom";
    EXPECT_EQ(mesh[q * 6 + 2].color, (Color32{255, 0, 0, 255})) << "quad " << q << " top";
  }
  EXPECT_EQ(mesh[12].color, (Color32{0, 0, 255, 255})) << "no height: the bottom colour";
  gradient->SetEnabled(false);
  std::vector<UI::UIVertex> untouched = quad(0, 10);
  gradient->ModifyMesh(untouched);
  EXPECT_EQ(untouched[0].color, (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace coil

#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ParticleMask.h"

namespace coil {
namespace {

// An effect in a masked, scrolling list: its particle material gets the
// mask's world rectangle, again whenever the list scrolls.
class ParticleMaskTest : public test::UiFixture {};

TEST_F(ParticleMaskTest, ClipsToTheMaskAndFollowsTheScroll) {
  UI::RectTransform* view = MakeRect("view", 0, 0, 200, 100);
  view->GetNode().AddComponent<UI::Mask>();
  // The content is 300 high in a view of 100, so it has room to scroll.
  UI::RectTransform* content = MakeRect("content", 0, 0, 200, 300, &view->GetNode());
  auto* scroll = view->GetNode().AddComponent<UI::ScrollRect>();
  scroll->SetContent(content);
  Node* effect = engine.CreateNode("sparks", &content->GetNode());
  // The test keeps its own pointer to the material, so it can read what the mask component writes
  // into it.
  auto material = std::make_shared<Material>("sparks");
  effect->AddComponent<ParticleSystem>()->SetMaterial(material);
  effect->AddComponent<ParticleMask>();
  // No frame has run yet, so the rectangle must already have been written when the component was
  // added.
  const auto clip = material->GetVector(ParticleMask::kClipRect);
  const auto corners = view->WorldCorners();
  // Corners 0 and 2 are diagonally opposite, so their x and y values describe the whole rectangle.
  EXPECT_EQ(clip, (Material::Vector4{corners[0].x, corners[0].y, corners[2].x, corners[2].y}));
  EXPECT_EQ(material->GetFloat(ParticleMask::kUseClipRect), 1.0f);

  // With the flag cleared by hand, a 1 afterwards can only come from a new write.
  material->SetFloat(ParticleMask::kUseClipRect, 0.0f);
  content->SetAnchoredPosition({0, 40});
  // The scroll view notices the moved content while the frame runs.
  engine.RunFrame(test::kFrame);
  EXPECT_EQ(material->GetFloat(ParticleMask::kUseClipRect), 1.0f) << "clipped again on the scroll";
}

}  // namespace
}  // namespace coil
