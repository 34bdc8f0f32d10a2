/*
 * Keeps the log entries and shows them in an overlay window that can be dragged, scrolled,
 * collapsed and cleared. Entries arrive from the engine log while the component is enabled, or
 * through AddLog, and both ways end in Append. The entries are static, so they do not depend on a
 * particular Console object. Update opens and closes the window, RefreshOverlay keeps the engine's
 * overlay list in step with that, and DrawOverlay lays the window out, handles the pointer and
 * draws.
 */
#include "diag/Console.h"

#include <algorithm>
#include <limits>

#include "diag/ConsoleWindow.h"
#include "diag/GuiSpace.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/NodeSingleton.h"

namespace coil::Halden {
namespace {

// Words of the tooltips are joined by non-breaking spaces (U+00A0) so that a
// tooltip never wraps.
constexpr const char* kClearTooltip = "Clear\u00A0the\u00A0contents\u00A0of\u00A0the\u00A0console.";
constexpr const char* kCollapseTooltip = "Hide\u00A0repeated\u00A0messages.";

constexpr float kWheelLines = 3.0f;
// How much of the title bar stays on the screen when the window is dragged.
constexpr float kDragGrip = 40.0f;

// A limit of zero or less keeps nothing. Cast directly, a negative limit would become a huge count
// and trimming would stop.
std::size_t KeptCount(int max) { return max > 0 ? static_cast<std::size_t>(max) : 0; }

}  // namespace

const Console::GuiContent Console::s_clearLabel{"Clear", kClearTooltip};
const Console::GuiContent Console::s_collapseLabel{"Collapse", kCollapseTooltip};
std::deque<Console::Log> Console::s_logs;
std::deque<std::string> Console::s_cachedLog;
std::string Console::s_cachedLogStringBuilder = [] {
  std::string builder;
  builder.reserve(1000);
  return builder;
}();
Handle<Console> Console::s_instance;

Console::~Console() {
  // The listener holds this object's address, so it must not outlive the object, even if OnDisable
  // did not run.
  if (m_listener != 0) EngineLog::Unsubscribe(m_listener);
}

Console* Console::GetInstance() {
  if (Console* console = s_instance.Get(); console != nullptr && !console->IsDestroying()) return console;
  ComponentRegistry::Instance().Register<Console>(kClassName);
  std::string error;
  Component* component = FindOrAddChildComponent("RUV", "Console", kClassName, &error);
  // A null component and one of another class both end as null here; the error text tells them
  // apart.
  auto* console = dynamic_cast<Console*>(component);
  if (console == nullptr) {
    EngineLog::Error("[Console.GetInstance]: " + (error.empty() ? "\"RUV/Console\" holds another class" : error));
    return nullptr;
  }
  s_instance = console;
  return console;
}

void Console::AddLog(std::string_view message, std::string_view stackTrace, LogType type, int) {
  Console* console = GetInstance();
  // The entry is stored even when no console can be made, and the limit then applies, as there is
  // no restrictLogCount to ask.
  if (console == nullptr) {
    Append(message, stackTrace, type, true);
    return;
  }
  console->m_scrollPosition.y = std::numeric_limits<float>::max();
  Append(message, stackTrace, type, console->restrictLogCount);
}

void Console::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
  // The view jumps to the newest entry.
  m_scrollPosition.y = std::numeric_limits<float>::max();
  Append(message, stackTrace, type, restrictLogCount);
}

void Console::Append(std::string_view message, std::string_view stackTrace, LogType type, bool restrict) {
  // Added before trimming, so the oldest entries go first: with a limit of 3, adding d to a, b, c
  // leaves b, c, d.
  s_logs.push_back({std::string(message), std::string(stackTrace), type});
  if (!restrict) return;
  const std::size_t keep = KeptCount(maxLogs);
  while (s_logs.size() > keep) s_logs.pop_front();
}

void Console::Clear() { s_logs.clear(); }

std::string Console::CachedLogString() {
  // With nothing cached the result is empty, without the header lines.
  if (s_cachedLog.empty()) return {};
  s_cachedLogStringBuilder.clear();
  s_cachedLogStringBuilder += "#### GameUin:";
  s_cachedLogStringBuilder += "####\n";
  for (const std::string& cached : s_cachedLog) {
    const std::string_view text = cached;
    // Strips zero characters from both ends but not from the middle. For two zeros, "ab" and one
    // zero, first is 2 and last is 3, so the length is 3 - 2 + 1 = 2. A text of zeros alone leaves
    // an empty line.
    const std::size_t first = text.find_first_not_of('\0');
    if (first != std::string_view::npos) {
      s_cachedLogStringBuilder += text.substr(first, text.find_last_not_of('\0') - first + 1);
    }
    s_cachedLogStringBuilder += '\n';
  }
  return s_cachedLogStringBuilder;
}

void Console::CacheLog(std::string_view text) {
  s_cachedLog.emplace_back(text);
  const std::size_t keep = KeptCount(maxLogs);
  while (s_cachedLog.size() > keep) s_cachedLog.pop_front();
}

Color Console::LogTypeColor(LogType type) {
  const auto index = static_cast<std::size_t>(type);
  // A type outside the colour table is shown in white instead of reading past its end.
  return index < s_logTypeColors.size() ? s_logTypeColors[index] : Color::White();
}

void Console::SetVisible(bool visible) {
  m_isVisible = visible;
  RefreshOverlay();
}

void Console::Awake() {
  // A live console keeps its place as the instance; a further one does not displace it.
  if (Console* current = s_instance.Get(); current == nullptr || current->IsDestroying()) s_instance = this;
  const Input& input = GetEngine().GetInput();
  m_windowRect = {m_margin, m_margin, static_cast<float>(input.ScreenWidth() - 2 * m_margin),
                  static_cast<float>(input.ScreenHeight() - 2 * m_margin)};
}

void Console::OnEnable() {
  // Zero means not subscribed. The check prevents a second subscription, which would log each
  // message twice.
  if (m_listener == 0) {
    m_listener = EngineLog::Subscribe(
        [this](const std::string& message, const std::string& stackTrace, LogType type) {
          HandleLog(message, stackTrace, type);
        });
  }
  RefreshOverlay();
}

void Console::OnDisable() {
  if (m_listener != 0) EngineLog::Unsubscribe(m_listener);
  m_listener = 0;
  // A press begun before disabling must not be completed after the console is enabled again.
  m_press = Press::None;
  RefreshOverlay();
}

void Console::OnDestroy() {
  // Another console may be the instance by now, so only its own entry is cleared.
  if (s_instance.Get() == this) s_instance.Reset();
}

void Console::Update() {
  if (!IsOn) {
    // Forgotten while switched off, so a shake still going on when the console is switched on
    // counts as a new one.
    m_shaking = false;
    return;
  }
  const Input& input = GetEngine().GetInput();
  if (input.GetKeyDown(toggleKey) || input.GetKeyDown(toggleKey2)) SetVisible(!m_isVisible);
  // A shake flips the window once, when it begins, rather than on every
  // frame it lasts.
  const bool shaking = shakeToOpen && input.Acceleration().SqrMagnitude() > shakeAcceleration;
  if (shaking && !m_shaking) SetVisible(!m_isVisible);
  m_shaking = shaking;
}

// m_overlayEngine is both the engine to deregister from and the mark that the overlay is
// registered, so repeated calls add or remove it only once.
void Console::RefreshOverlay() {
  const bool wanted = m_isVisible && IsActiveAndEnabled();
  if (wanted && m_overlayEngine == nullptr) {
    m_overlayEngine = &GetEngine();
    m_overlayEngine->AddOverlay(*this);
  } else if (!wanted && m_overlayEngine != nullptr) {
    m_overlayEngine->RemoveOverlay(*this);
    m_overlayEngine = nullptr;
    m_press = Press::None;
  }
}

ConsoleWindowModel Console::BuildWindow(Vector2 screenSize, const OverlayCanvas& measurer) {
  return ConsoleWindow::Build(*this, screenSize, measurer, m_layout);
}

void Console::DrawOverlay(OverlayCanvas& canvas) {
  if (!m_isVisible) return;
  const Vector2 screen = canvas.Size();
  ConsoleWindowModel model = BuildWindow(screen, canvas);
  const Input& input = GetEngine().GetInput();
  // The pointer is tested against the layout just built. If it changed something, the window is
  // built again so that this frame already shows the result.
  if (HandlePointer(model, ReadPointer(input, screen.y), input.MouseScroll(), screen)) {
    model = BuildWindow(screen, canvas);
  }
  ConsoleWindow::Draw(model, canvas);
}

Console::Pointer Console::ReadPointer(const Input& input, float screenHeight) {
  Pointer pointer;
  // The first touch takes precedence over the mouse, which is read only when there are no touches.
  if (input.TouchCount() > 0) {
    const Touch touch = input.GetTouch(0);
    pointer.down = touch.phase == TouchPhase::Began;
    pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    pointer.held = !pointer.up;
    pointer.position = GuiSpace::FromScreen(touch.position, screenHeight);
  } else {
    pointer.down = input.GetMouseButtonDown(0);
    pointer.held = input.GetMouseButton(0);
    pointer.up = input.GetMouseButtonUp(0);
    pointer.position = GuiSpace::FromScreen(input.MousePosition(), screenHeight);
  }
  return pointer;
}

bool Console::HandlePointer(const ConsoleWindowModel& model, const Pointer& pointer, Vector2 wheel,
                            Vector2 screenSize) {
  bool changed = false;
  const Vector2 at = pointer.position;
  if (wheel.y != 0.0f && model.window.Contains(at)) {
    // Starts from the model's position, as m_scrollPosition may still hold the float maximum set
    // by a new entry. A wheel step of 1 moves three lines towards the top.
    m_scrollPosition.y = std::clamp(model.scrollPosition.y - wheel.y * kWheelLines * ConsoleWindow::kLineHeight,
                                    0.0f, model.maxScroll);
    changed = true;
  }
  if (pointer.down) {
    // The first area hit decides what the whole press does, so the buttons are tested before the
    // title bar's drag area.
    if (model.clearButton.rect.Contains(at)) {
      m_press = Press::Clear;
    } else if (model.collapseToggle.rect.Contains(at)) {
      m_press = Press::Collapse;
    } else if (model.scrollBar.Contains(at)) {
      m_press = Press::ScrollBar;
    } else if (model.list.Contains(at)) {
      m_press = Press::List;
      // Replaces a possible float maximum, from which subtracting a few pixels would change
      // nothing.
      m_scrollPosition = model.scrollPosition;
    } else if (model.dragArea.width > 0.0f && model.dragArea.Contains(at)) {
      m_press = Press::TitleBar;
    } else {
      m_press = Press::None;
    }
    // Makes the movement zero on the frame of the press, so a drag does not begin with a jump from
    // the pointer's previous place.
    m_lastPointer = at;
  }
  const Vector2 delta = at - m_lastPointer;
  m_lastPointer = at;
  switch (m_press) {
    // Applied without waiting for movement, so pressing anywhere on the bar already brings the
    // thumb there.
    case Press::ScrollBar:
      ScrollToThumb(model, at.y);
      changed = true;
      break;
    case Press::List:
      if (delta.y != 0.0f) {
        // The list follows the finger.
        m_scrollPosition.y = std::clamp(m_scrollPosition.y - delta.y, 0.0f, model.maxScroll);
        changed = true;
      }
      break;
    case Press::TitleBar:
      if (delta.x != 0.0f || delta.y != 0.0f) {
        MoveWindow(delta, screenSize);
        changed = true;
      }
      break;
    default:
      break;
  }
  // Buttons act on release, and only if the pointer is still over the one it pressed; sliding off
  // cancels. A press whose release was not seen is dropped without acting.
  if (pointer.up || !pointer.held) {
    if (pointer.up && m_press == Press::Clear && model.clearButton.rect.Contains(at)) {
      Clear();
      changed = true;
    } else if (pointer.up && m_press == Press::Collapse && model.collapseToggle.rect.Contains(at)) {
      m_isCollapse = !m_isCollapse;
      changed = true;
    }
    m_press = Press::None;
  }
  return changed;
}

void Console::ScrollToThumb(const ConsoleWindowModel& model, float pointerY) {
  const float travel = model.list.height - model.scrollThumb.height;
  if (travel <= 0.0f) return;
  // Puts the thumb's middle under the pointer. With a list 200 high and a thumb of 50, travel is
  // 150; a pointer 100 below the list's top gives (100 - 25) / 150 = 0.5, half of maxScroll.
  const float fraction = std::clamp((pointerY - model.list.y - model.scrollThumb.height * 0.5f) / travel, 0.0f, 1.0f);
  m_scrollPosition.y = fraction * model.maxScroll;
}

void Console::MoveWindow(Vector2 delta, Vector2 screenSize) {
  const float rightmost = screenSize.x - kDragGrip;
  // On a screen 800 wide, a window 600 wide may have x from -560 to 760, which leaves 40 pixels in
  // view. The min keeps the lower bound from passing the upper one, which std::clamp requires.
  const float leftmost = std::min(kDragGrip - m_windowRect.width, rightmost);
  m_windowRect.x = std::clamp(m_windowRect.x + delta.x, leftmost, rightmost);
  m_windowRect.y = std::clamp(m_windowRect.y + delta.y, 0.0f, std::max(0.0f, screenSize.y - m_titleBarRect.height));
}

}  // namespace coil::Halden
