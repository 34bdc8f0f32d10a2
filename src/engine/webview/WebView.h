#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace coil {

class WebRequest;

// The in-app web view as a component: loads a page, tells its listeners when
// the load completed (success flag and error message), asks whether it may
// close when the user wants it closed, shows and hides itself with an
// animation (fade, edge, duration, completion), shows and hides its toolbar,
// and keeps insets from the screen's edges.
//
// The desktop build has no browser: it records that state and reports load
// results for a local file (a path or a "file://" address, which must name a
// readable file) and for http(s) addresses on the loopback interface
// (127.0.0.0/8, "localhost", "[::1]"), which it fetches; any other address
// fails. Results arrive on a later frame, as a device's view reports them.
// Main thread only.
class WebView : public Component {
public:
  static constexpr const char* kClassName = "WebView";

  enum class Edge { None = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };

  struct Insets {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool operator==(const Insets&) const = default;
  };

  // The last show or hide animation asked for.
  struct Animation {
    bool showing = false;
    bool fade = false;
    Edge edge = Edge::None;
    float duration = 0.0f;
  };

  using LoadComplete = std::function<void(bool success, const std::string& errorMessage)>;
  using ShouldClose = std::function<bool()>;
  using Completion = std::function<void()>;
  using ListenerId = std::uint64_t;

  WebView();
  ~WebView() override;

  // Starts loading; a load still running is abandoned without a report.
  void Load(const std::string& url);
  const std::string& Url() const { return m_url; }
  bool IsLoading() const { return m_loadPending; }
  // The outcome of the last completed load.
  bool LastLoadSucceeded() const { return m_lastLoadSucceeded; }
  const std::string& LastLoadError() const { return m_lastLoadError; }

  ListenerId AddLoadCompleteListener(LoadComplete listener);
  void RemoveLoadCompleteListener(ListenerId id);

  // The answer to the user's wish to close; without one the view closes.
  void SetShouldClose(ShouldClose answer) { m_shouldClose = std::move(answer); }
  // What the user does by closing the view: asks, and when the answer is
  // yes destroys the component. Returns whether it closes.
  bool RequestClose();

  // Animations take `duration` seconds of real time (at least one frame);
  // the completion runs when it ends. A new animation replaces the one
  // running, whose completion is dropped.
  void Show(bool fade, Edge edge, float duration, Completion completion = {});
  void Hide(bool fade, Edge edge, float duration, Completion completion = {});
  bool Visible() const { return m_visible; }
  bool IsAnimating() const { return m_animating; }
  // 0 hidden, 1 shown; in between while a fading animation runs.
  float Alpha() const { return m_alpha; }
  const Animation& LastAnimation() const { return m_lastAnimation; }

  void ShowToolBar(bool animated);
  void HideToolBar(bool animated);
  bool ToolBarShown() const { return m_toolBarShown; }
  // Whether the last toolbar change was animated.
  bool ToolBarAnimated() const { return m_toolBarAnimated; }

  void SetInsets(const Insets& insets) { m_insets = insets; }
  const Insets& GetInsets() const { return m_insets; }

  // Why the desktop view cannot load the address, or empty when it can.
  static std::string DesktopLoadRefusal(const std::string& url);

  void Update() override;

private:
  void StartAnimation(bool showing, bool fade, Edge edge, float duration, Completion completion);
  void Complete(bool success, std::string error);
  void AdvanceAnimation();

  std::string m_url;
  bool m_loadPending = false;
  // Set when a local load is decided, reported at the next Update.
  bool m_localResultReady = false;
  bool m_localSucceeded = false;
  std::string m_localError;
  std::unique_ptr<WebRequest> m_request;
  bool m_lastLoadSucceeded = false;
  std::string m_lastLoadError;

  std::vector<std::pair<ListenerId, LoadComplete>> m_loadListeners;
  ListenerId m_nextListener = 1;
  ShouldClose m_shouldClose;

  bool m_visible = false;
  float m_alpha = 0.0f;
  bool m_animating = false;
  float m_animationElapsed = 0.0f;
  Animation m_lastAnimation;
  Completion m_animationDone;

  bool m_toolBarShown = true;
  bool m_toolBarAnimated = false;
  Insets m_insets;
};

}  // namespace coil
