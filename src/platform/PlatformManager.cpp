/*
 * Chooses and keeps the platform binding, and puts a few host requests behind plain methods. Init
 * turns text into sdktype through ParseSdk, and the first CurPlatform call reads it to build the
 * binding that later calls return, so Init has to come before that call to influence the choice.
 * UpdatePackage and IsRecrodPermission go straight to HostBridge and need no binding;
 * CreateWebView works on the engine's nodes instead.
 */
#include "platform/PlatformManager.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "diag/Log.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/webview/WebView.h"
#include "platform/AndPlatform.h"
#include "platform/HostApi.h"
#include "platform/HostBridge.h"
#include "platform/IosPlatform.h"
#include "res/Common.h"

namespace coil {
namespace {

constexpr const char* kLoadSuccess = "Loading success";
constexpr const char* kLoadFailed = "Loading failed: ";
constexpr const char* kHideFinished = "Hide Finished.";
constexpr float kHideSeconds = 0.4f;
constexpr int kWebViewInset = 5;

constexpr std::pair<std::string_view, PlatformManager::SDKs> kSdkNames[] = {
    {"and", PlatformManager::SDKs::and_},
    {"ios", PlatformManager::SDKs::ios},
    {"iosjdz", PlatformManager::SDKs::iosjdz},
    {"andjdz", PlatformManager::SDKs::andjdz},
};

}  // namespace

PlatformManager::PlatformManager() { Common::AddRUVGameObject(HostApi::kResponseNode, Response::kClassName); }

bool PlatformManager::ParseSdk(const std::string& text, SDKs& out, std::string& error) {
  for (const auto& [name, value] : kSdkNames) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  int number = 0;
  const char* end = text.data() + text.size();
  if (!text.empty()) {
    const auto [ptr, fault] = std::from_chars(text.data(), end, number);
    // The number must take up the whole text, so "2" gives iosjdz while "2x" is refused. A number
    // without a named member, such as 7, is accepted too, and CurPlatform then makes an
    // AndPlatform.
    if (fault == std::errc() && ptr == end) {
      out = static_cast<SDKs>(number);
      return true;
    }
  }
  error = "'" + text + "' is no SDKs member (and, ios, iosjdz, andjdz) nor a number";
  return false;
}

void PlatformManager::Init(const std::string& type) {
  Halden::Log::Debug("sdktype ==" + type, kModule);
  std::string error;
  if (!ParseSdk(type, sdktype, error)) Halden::Log::Debug(error, kModule);
}

std::shared_ptr<BasePlatform> PlatformManager::CurPlatform() {
  if (!m_curPlatform) {
    if (sdktype == SDKs::ios || sdktype == SDKs::iosjdz) {
      m_curPlatform = std::make_shared<IosPlatform>();
    } else {
      m_curPlatform = std::make_shared<AndPlatform>();
    }
    // The binding is stored before its Init runs, so a CurPlatform call made during Init gets this
    // object and not a second one.
    m_curPlatform->Init();
  }
  return m_curPlatform;
}

void PlatformManager::UpdatePackage(const std::string& url, const std::string& version, const std::string&) {
  HostBridge::CallActivity<void>(HostApi::kUpdateApk, url, version);
}

bool PlatformManager::IsRecrodPermission() {
  // With no host installed this throws HostCallError rather than answering false.
  return HostBridge::CallStatic<bool>(HostApi::kPermissionClass, HostApi::kHasRecordPermission);
}

WebView* PlatformManager::CreateWebView() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) throw std::logic_error("PlatformManager.CreateWebView: there is no engine");
  Node* node = engine->Find(kWebViewNode);
  if (node == nullptr) node = engine->CreateNode(kWebViewNode);
  if (node == nullptr) throw std::logic_error("PlatformManager.CreateWebView: the node WebView cannot be made");
  WebView* view = node->AddComponent<WebView>();
  view->AddLoadCompleteListener([](bool success, const std::string& errorMessage) {
    if (success) {
      Halden::Log::Info(kLoadSuccess);
    } else {
      Halden::Log::Error(kLoadFailed + errorMessage);
    }
  });
  // The view answers through a handle: it may be gone when the answer is asked for.
  view->SetShouldClose([handle = Handle<WebView>(view)] {
    // A close request gets false as its answer and starts a 0.4 second hide instead, so this
    // callback hides the view and its toolbar but does not close it.
    if (WebView* shown = handle.Get()) {
      shown->Hide(true, WebView::Edge::Top, kHideSeconds, [] { Halden::Log::Info(kHideFinished); });
      shown->HideToolBar(true);
    }
    return false;
  });
  view->SetInsets({kWebViewInset, kWebViewInset, kWebViewInset, kWebViewInset});
  return view;
}

}  // namespace coil
