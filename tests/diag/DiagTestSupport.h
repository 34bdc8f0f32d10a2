#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "diag/Console.h"
#include "diag/DiagComponents.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/IRenderer.h"
#include "engine/Node.h"

namespace coil::test {

// An overlay canvas that records what is drawn on it; text is 0.5 times its
// size wide per byte.
class RecordingCanvas final : public OverlayCanvas {
public:
  struct Text {
    Vector2 position;
    std::string text;
    Color color;
    float size;
  };
  struct Fill {
    Rect rect;
    Color color;
  };

  explicit RecordingCanvas(Vector2 size) : m_size(size) {}
  Vector2 Size() const override { return m_size; }
  void FillRect(const Rect& pixels, const Color& color) override { fills.push_back({pixels, color}); }
  void DrawText(Vector2 position, std::string_view text, const Color& color, float size) override {
    texts.push_back({position, std::string(text), color, size});
  }
  Vector2 MeasureText(std::string_view text, float size) const override {
    return {static_cast<float>(text.size()) * size * 0.5f, size};
  }
  void Reset() {
    texts.clear();
    fills.clear();
  }
  const Text* FindText(std::string_view text) const {
    for (const Text& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  }

  std::vector<Text> texts;
  std::vector<Fill> fills;

private:
  Vector2 m_size;
};

class RecordingRenderer final : public IRenderer {
public:
  explicit RecordingRenderer(Vector2 size) : canvas(size) {}
  void Render(Engine&) override {}
  OverlayCanvas& Overlay() override { return canvas; }
  void Present() override {}
  RecordingCanvas canvas;
};

// An engine with the persistent root "RUV", a screen of 1000 x 800 pixels
// drawn by a recording renderer, and the console's static state reset.
class DiagFixture : public ::testing::Test {
protected:
  static constexpr float kWidth = 1000.0f;
  static constexpr float kHeight = 800.0f;

  DiagFixture() : renderer(Vector2{kWidth, kHeight}) {
    EngineLog::SetDefaultSinkEnabled(false);
    Halden::RegisterDiagComponents();
    ResetConsoleStatics();
    engine = std::make_unique<Engine>();
    engine->GetInput().SetScreenSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
    engine->SetRenderer(&renderer);
    ruv = engine->CreateNode("RUV");
    ruv->SetPersistent();
  }
  ~DiagFixture() override {
    engine.reset();
    ResetConsoleStatics();
    EngineLog::SetDefaultSinkEnabled(true);
  }

  static void ResetConsoleStatics() {
    Halden::Console::Clear();
    Halden::Console::ClearCachedLog();
    Halden::Console::IsOn = true;
    Halden::Console::maxLogs = 1000;
  }

  // The console, with the entries captured so far (its own creation's) cleared.
  Halden::Console& MakeConsole() {
    Halden::Console* console = Halden::Console::GetInstance();
    EXPECT_NE(console, nullptr);
    Halden::Console::Clear();
    return *console;
  }

  // A GUI-space point (top left, y down) as the input sees it (bottom left, y up).
  static Vector2 ScreenPoint(Vector2 gui) { return {gui.x, kHeight - gui.y}; }

  RecordingRenderer renderer;
  std::unique_ptr<Engine> engine;
  Node* ruv = nullptr;
};

}  // namespace coil::test
