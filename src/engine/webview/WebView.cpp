/*
 * Keeps the load, animation and tool bar state of a web view. Load starts a WebRequest for a
 * loopback web address and merely tests that a local file can be opened; either result waits for
 * Update, which passes it to Complete and the listeners. Show and Hide record an animation that
 * Update then advances in unscaled time. Listeners and the close answer may destroy the view, so a
 * Handle taken beforehand is checked before the code goes on.
 */
#include "engine/webview/WebView.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/web/WebRequest.h"

namespace coil {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kSchemeSeparator = "://";
constexpr std::chrono::milliseconds kLoopbackTimeout{10000};
constexpr int kLoopbackFirstOctet = 127;

bool IsLoopbackIpv4(std::string_view host) {
  int octets = 0;
  int first = -1;
  while (!host.empty()) {
    const std::size_t dot = host.find('.');
    const std::string_view part = host.substr(0, dot);
    int value = -1;
    const auto [end, fault] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Comparing end with the end of the part refuses leftovers such as "1a"; an empty part comes
    // from two dots in a row.
    if (part.empty() || fault != std::errc() || end != part.data() + part.size() || value < 0 || value > 255) {
      return false;
    }
    if (octets == 0) first = value;
    ++octets;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
    if (host.empty()) return false;
  }
  return octets == 4 && first == kLoopbackFirstOctet;
}

bool IsLoopbackHost(std::string_view host) {
  std::string lower(host);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "localhost" || lower == "[::1]" || IsLoopbackIpv4(lower);
}

// The host of an http(s) address without its port; empty when there is none
// or the address carries user information (which could hide the real host).
std::string_view HostOf(std::string_view url) {
  // Needs an address that contains "://", which IsWebAddress has established before the call.
  std::string_view rest = url.substr(url.find(kSchemeSeparator) + kSchemeSeparator.size());
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find('@') != std::string_view::npos) return {};
  // An IPv6 host contains colons, so it is cut after its bracket: "[::1]:8080" gives "[::1]". With
  // no closing bracket, npos + 1 wraps to 0 and the host is empty.
  if (rest.starts_with('[')) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

// The file a local address names, or empty for an address with a scheme.
std::string LocalPath(const std::string& url) {
  if (url.starts_with(kFileScheme)) return url.substr(kFileScheme.size());
  if (url.find(kSchemeSeparator) != std::string::npos) return {};
  return url;
}

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

std::string LocalFileRefusal(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return "no file '" + path + "'";
  // Opening the file shows whether it can be read, which its existence alone does not.
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot read the file '" + path + "'";
  return {};
}

}  // namespace

WebView::WebView() = default;
WebView::~WebView() = default;

std::string WebView::DesktopLoadRefusal(const std::string& url) {
  if (IsWebAddress(url)) {
    if (IsLoopbackHost(HostOf(url))) return {};
    return "the desktop web view loads only local files and loopback addresses, not '" + url + "'";
  }
  const std::string path = LocalPath(url);
  if (path.empty()) return "the desktop web view loads only local files and loopback addresses, not '" + url + "'";
  return LocalFileRefusal(path);
}

void WebView::Load(const std::string& url) {
  m_url = url;
  // Destroying the earlier request disposes of it, so a load replaced before Update has reported
  // it stays unreported.
  m_request.reset();
  m_loadPending = true;
  m_localResultReady = false;
  const std::string refusal = DesktopLoadRefusal(url);
  if (refusal.empty() && IsWebAddress(url)) {
    WebRequestOptions options;
    options.timeout = kLoopbackTimeout;
    // A redirect could lead away from the loopback host just checked. The redirect response
    // itself, being below 400, counts as a successful load.
    options.followRedirects = false;
    m_request = std::make_unique<WebRequest>(url, std::move(options));
    return;
  }
  // The result of a refusal or a local file is known already but held for Update, so listeners
  // added right after Load still hear of it.
  m_localResultReady = true;
  m_localSucceeded = refusal.empty();
  m_localError = refusal;
}

WebView::ListenerId WebView::AddLoadCompleteListener(LoadComplete listener) {
  const ListenerId id = m_nextListener++;
  m_loadListeners.emplace_back(id, std::move(listener));
  return id;
}

void WebView::RemoveLoadCompleteListener(ListenerId id) {
  std::erase_if(m_loadListeners, [id](const auto& entry) { return entry.first == id; });
}

bool WebView::RequestClose() {
  // A copy: the answer may replace itself.
  const ShouldClose answer = m_shouldClose;
  const Handle<Component> self = GetHandle();
  // With no answer set, closing is allowed.
  const bool close = !answer || answer();
  if (close && self.Get() != nullptr && !IsDestroying()) Destroy();
  return close;
}

void WebView::Show(bool fade, Edge edge, float duration, Completion completion) {
  StartAnimation(true, fade, edge, duration, std::move(completion));
}

void WebView::Hide(bool fade, Edge edge, float duration, Completion completion) {
  StartAnimation(false, fade, edge, duration, std::move(completion));
}

void WebView::StartAnimation(bool showing, bool fade, Edge edge, float duration, Completion completion) {
  m_lastAnimation = {showing, fade, edge, std::max(duration, 0.0f)};
  // Replaces the completion of an animation still running, which is then never called.
  m_animationDone = std::move(completion);
  m_animationElapsed = 0.0f;
  m_animating = true;
  // A view being shown is visible from the start so that a fade can be seen; one being hidden
  // stays visible until AdvanceAnimation finishes.
  if (showing) {
    m_visible = true;
    if (!fade) m_alpha = 1.0f;
  }
}

void WebView::ShowToolBar(bool animated) {
  m_toolBarShown = true;
  m_toolBarAnimated = animated;
}

void WebView::HideToolBar(bool animated) {
  m_toolBarShown = false;
  m_toolBarAnimated = animated;
}

void WebView::Complete(bool success, std::string error) {
  // Cleared before the listeners run, so that a Load made by one of them stays pending for the
  // next Update.
  m_loadPending = false;
  m_lastLoadSucceeded = success;
  m_lastLoadError = std::move(error);
  const Handle<Component> self = GetHandle();
  // Copies: listeners may add or remove listeners, or destroy the view.
  const auto listeners = m_loadListeners;
  const std::string message = m_lastLoadError;
  for (const auto& [id, listener] : listeners) {
    if (self.Get() == nullptr || IsDestroying()) return;
    if (listener) listener(success, message);
  }
}

void WebView::AdvanceAnimation() {
  if (!m_animating) return;
  m_animationElapsed += GetEngine().UnscaledDeltaTime();
  const float duration = m_lastAnimation.duration;
  // With a duration of 0.5 and 0.2 elapsed, progress is 0.4, so a fade has alpha 0.4 when showing
  // and 0.6 when hiding. A zero duration finishes at once and avoids the division.
  const float progress = duration > 0.0f ? std::min(m_animationElapsed / duration, 1.0f) : 1.0f;
  if (m_lastAnimation.fade) m_alpha = m_lastAnimation.showing ? progress : 1.0f - progress;
  if (progress < 1.0f) return;
  m_animating = false;
  // Needed for hiding without a fade too, where alpha has not changed on the way.
  m_alpha = m_lastAnimation.showing ? 1.0f : 0.0f;
  m_visible = m_lastAnimation.showing;
  // Moved out first because the completion may start another animation and store its own. No
  // member is touched after the call, as the view may be gone.
  const Completion done = std::move(m_animationDone);
  m_animationDone = nullptr;
  if (done) done();
}

void WebView::Update() {
  const Handle<Component> self = GetHandle();
  if (m_loadPending) {
    if (m_request) {
      if (m_request->IsDone()) {
        const bool ok = m_request->Succeeded();
        std::string error = m_request->Error();
        // The result is taken and the request released before Complete, since a listener may call
        // Load; a reset afterwards would destroy the new request.
        m_request.reset();
        Complete(ok, std::move(error));
      }
    } else if (m_localResultReady) {
      // Cleared first for the same reason: a Load from a listener may set it again.
      m_localResultReady = false;
      Complete(m_localSucceeded, m_localError);
    }
  }
  if (self.Get() != nullptr && !IsDestroying()) AdvanceAnimation();
}

}  // namespace coil
