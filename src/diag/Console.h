#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>

#include "diag/ConsoleTextLayout.h"
#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/Handle.h"
#include "engine/IRenderer.h"
#include "engine/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil {
class Engine;
class Input;
}

namespace coil::Halden {

struct ConsoleWindowModel;

// The in-game log console for testers: captures every engine log message
// while enabled and shows the entries in an on-screen window that a key or a
// shake of the phone opens and closes. The window is drawn as an overlay
// while visible; its content comes from ConsoleWindow. The entries are static
// and outlive the component. Main thread only.
class Console final : public Component, public IOverlay {
public:
  static constexpr std::string_view kClassName = "Halden.Console";

  // One captured log message.
  struct Log {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
  };

  // The label of a button or toggle and its tooltip.
  struct GuiContent {
    std::string text;
    std::string tooltip;
  };

  // The console may be opened at all.
  static inline bool IsOn = true;
  KeyCode toggleKey = KeyCode::BackQuote;
  KeyCode toggleKey2 = KeyCode::Escape;
  bool shakeToOpen = true;
  // Squared acceleration (in g squared) above which the device counts as shaken.
  float shakeAcceleration = 4.0f;
  // Keep at most maxLogs entries (a negative maxLogs keeps none).
  bool restrictLogCount = true;
  static inline int maxLogs = 1000;
  // The window can be dragged by its title bar.
  bool enableDrag = false;

  Console() = default;
  ~Console() override;

  // The console: the one already made, else the component "Halden.Console"
  // on "RUV/Console", creating the node and the component when missing.
  // Null, with a logged error, when there is no "RUV".
  static Console* GetInstance();
  // Adds an entry without going through the engine log, making the console
  // first when there is none. moduleType is not used.
  static void AddLog(std::string_view message, std::string_view stackTrace, LogType type, int moduleType = 0);
  // "#### GameUin:####" and a line per cached string, NUL characters trimmed
  // from both ends; empty when nothing is cached.
  static std::string CachedLogString();
  // Queues a string for CachedLogString; at most maxLogs are kept.
  static void CacheLog(std::string_view text);
  static void ClearCachedLog() { s_cachedLog.clear(); }
  // The captured entries, oldest first.
  static const std::deque<Log>& Logs() { return s_logs; }
  // Empties the entries (the "Clear" button).
  static void Clear();

  static Color LogTypeColor(LogType type);
  static const GuiContent& ClearLabel() { return s_clearLabel; }
  static const GuiContent& CollapseLabel() { return s_collapseLabel; }
  static constexpr std::string_view WindowTitle() { return m_windowTitle; }
  static constexpr int Margin() { return m_margin; }

  bool IsVisible() const { return m_isVisible; }
  void SetVisible(bool visible);
  bool IsCollapse() const { return m_isCollapse; }
  void SetCollapse(bool collapse) { m_isCollapse = collapse; }
  const Rect& WindowRect() const { return m_windowRect; }
  void SetWindowRect(const Rect& rect) { m_windowRect = rect; }
  const Rect& TitleBarRect() const { return m_titleBarRect; }
  Vector2 ScrollPosition() const { return m_scrollPosition; }
  void SetScrollPosition(Vector2 position) { m_scrollPosition = position; }

  // Appends an entry, jumps the list to its end and trims (the engine log's
  // listener while enabled).
  void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);

  // The window for the canvas's size: handles a click or touch on its
  // controls, then draws it.
  void DrawOverlay(OverlayCanvas& canvas) override;

  // What the window shows for a screen of that size, measuring text with measurer.
  ConsoleWindowModel BuildWindow(Vector2 screenSize, const OverlayCanvas& measurer);

private:
  // The press that a pointer drag or release belongs to.
  enum class Press { None, Clear, Collapse, TitleBar, List, ScrollBar };
  struct Pointer {
    bool down = false;
    bool held = false;
    bool up = false;
    Vector2 position;  // GUI space
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  static void Append(std::string_view message, std::string_view stackTrace, LogType type, bool restrict);
  static Pointer ReadPointer(const Input& input, float screenHeight);
  void RefreshOverlay();
  // True when the press changed what the window shows.
  bool HandlePointer(const ConsoleWindowModel& model, const Pointer& pointer, Vector2 wheel, Vector2 screenSize);
  void ScrollToThumb(const ConsoleWindowModel& model, float pointerY);
  void MoveWindow(Vector2 delta, Vector2 screenSize);

  static constexpr std::string_view m_windowTitle = "Console";
  static constexpr int m_margin = 5;
  static constexpr std::array<Color, 5> s_logTypeColors = {
      Color::Red(),                 // Error
      Color::White(),               // Assert
      Color(1.0f, 0.92f, 0.016f),   // Warning
      Color::White(),               // Log
      Color::Red(),                 // Exception
  };
  static const GuiContent s_clearLabel;
  static const GuiContent s_collapseLabel;
  static std::deque<Log> s_logs;
  static std::deque<std::string> s_cachedLog;
  static std::string s_cachedLogStringBuilder;
  static Handle<Console> s_instance;

  Vector2 m_scrollPosition;
  bool m_isCollapse = false;
  bool m_isVisible = false;
  Rect m_titleBarRect{0, 0, 10000, 20};
  Rect m_windowRect{m_margin, m_margin, 1280 - 2 * m_margin, 720 - 2 * m_margin};

  EngineLog::ListenerId m_listener = 0;
  Engine* m_overlayEngine = nullptr;
  bool m_shaking = false;
  Press m_press = Press::None;
  Vector2 m_lastPointer;
  ConsoleTextLayout m_layout;
};

}  // namespace coil::Halden
