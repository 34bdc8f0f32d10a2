#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace coil::test {

constexpr double kFrame = 1.0 / 60.0;

// A screen overlay canvas over a 1280 x 720 screen at scale 1, so that canvas
// units are screen pixels and the canvas's local origin is the screen's
// centre; an event system; helpers to make rectangles and to touch.
class UiFixture : public ::testing::Test {
protected:
  static constexpr float kScreenWidth = 1280.0f;
  static constexpr float kScreenHeight = 720.0f;

  UiFixture() {
    engine.GetInput().SetScreenSize(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    canvasNode = engine.CreateNode("Canvas");
    canvasNode->AddComponent<UI::RectTransform>();
    canvas = canvasNode->AddComponent<Canvas>();
    canvas->SetMode(Canvas::RenderMode::ScreenSpaceOverlay);
    scaler = canvasNode->AddComponent<UI::CanvasScaler>();
    events = engine.CreateNode("EventSystem")->AddComponent<UI::EventSystem>();
  }

  // A rectangle under parent (the canvas by default) centred at (x, y)
  // relative to the parent's centre.
  UI::RectTransform* MakeRect(const std::string& name, float x, float y, float width, float height,
                              Node* parent = nullptr) {
    Node* node = engine.CreateNode(name, parent != nullptr ? parent : canvasNode);
    auto* rect = node->AddComponent<UI::RectTransform>();
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({x, y});
    return rect;
  }
  // The same with an image that takes pointer hits.
  UI::RectTransform* MakeTarget(const std::string& name, float x, float y, float width, float height,
                                Node* parent = nullptr) {
    UI::RectTransform* rect = MakeRect(name, x, y, width, height, parent);
    rect->GetNode().AddComponent<UI::Image>();
    return rect;
  }
  // Screen pixels of a point given relative to the screen's centre.
  static Vector2 Screen(float x, float y) { return {kScreenWidth * 0.5f + x, kScreenHeight * 0.5f + y}; }

  void Down(Vector2 at, int finger = 0) {
    engine.GetInput().BeginTouch(finger, at);
    engine.RunFrame(kFrame);
  }
  void MoveTo(Vector2 at, int finger = 0) {
    engine.GetInput().MoveTouch(finger, at);
    engine.RunFrame(kFrame);
  }
  void Up(Vector2 at, int finger = 0) {
    engine.GetInput().EndTouch(finger, at);
    engine.RunFrame(kFrame);
  }
  void Tap(Vector2 at, int finger = 0) {
    Down(at, finger);
    Up(at, finger);
  }

  Engine engine;
  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
  UI::CanvasScaler* scaler = nullptr;
  UI::EventSystem* events = nullptr;
};

}  // namespace coil::test
