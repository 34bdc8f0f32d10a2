#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "events/CallbackSlot.h"
#include "net/SocketComp.h"
#include "net/http/HttpRequestOperations.h"
#include "net/tcp/Bytes.h"
#include "net/tcp/PackageExample.h"

namespace coil {

// The scripts' object over the socket component: they make one, register
// their callbacks on it, connect, send and disconnect through it, and can
// pause delivery. Every callback runs on the main thread, during the
// component's per-frame delivery.
//
// Making a manager replaces the live SocketComp (SocketComp::CreateSocket),
// so the newest manager owns the connection: an older manager's component
// is gone, nothing reaches its callbacks any more, and its operations only
// log a warning. The component keeps the callbacks registered here for as
// long as it lives, also when the manager itself is destroyed first.
// Main thread only.
class NetManagerZephlyCS {
public:
  using Callback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string&)>;
  using BytesCallback = std::function<void(const Zephcore::Bytes&)>;
  using PackCallback = PackageExample::PackCallback;

  // Fails with std::runtime_error when the component cannot be made (no
  // engine or no "RUV" node).
  NetManagerZephlyCS();
  NetManagerZephlyCS(const NetManagerZephlyCS&) = delete;
  NetManagerZephlyCS& operator=(const NetManagerZephlyCS&) = delete;

  // Each stores the callback of one kind; an empty callable removes it.
  void RegConnectingCallback(Callback cb);
  void RegConnectedCallback(Callback cb);
  void RegDisconnectedCallback(Callback cb);
  void RegOnErrorallback(ErrorCallback cb);
  void RegOnSendMessageMessage(BytesCallback cb);
  void RegOnReceiveMessageMessage(BytesCallback cb);
  // Stored on the pass-through package, which does not call them.
  void RegOnPack(PackCallback cb);
  void RegOnUnpack(PackCallback cb);
  void RegResetCallback(Callback cb);

  // Calls the reset callback; the connection and the queue are untouched.
  void Reset();

  void ConnectIPPort(const std::string& ip, int port);
  void ConnectWWW(const std::string& ip, int port);
  void Disconnect();
  void Send(const Zephcore::Bytes& bytes);

  // The request operations (HttpRequestOperations), whose web request tasks
  // run on the socket component: replacing it stops them.
  void TesselGetRequest(const std::string& url, const std::optional<HttpRequestOperations::HeaderMap>& headerCntr,
                        HttpRequestOperations::TextCallback requestFinished,
                        HttpRequestOperations::TextCallback errorFinished) {
    m_requests.TesselGetRequest(url, headerCntr, std::move(requestFinished), std::move(errorFinished));
  }
  void HttpGetRequest(const std::string& url, HttpRequestOperations::WebRequestCallback cb) {
    m_requests.HttpGetRequest(url, std::move(cb));
  }
  void HttpPostRequest(const std::string& url, const WebForm* form, HttpRequestOperations::WebRequestCallback cb) {
    m_requests.HttpPostRequest(url, form, std::move(cb));
  }
  void HttpPostRequest(const std::string& url, const std::optional<HttpRequestOperations::Bytes>& dataCntr,
                       const std::optional<HttpRequestOperations::HeaderMap>& headerCntr,
                       HttpRequestOperations::WebRequestCallback cb) {
    m_requests.HttpPostRequest(url, dataCntr, headerCntr, std::move(cb));
  }

  // The component's Pause; false, and not settable, once the component is gone.
  bool Pause() const;
  void SetPause(bool pause);
  // The component's send backlog limit (SocketComp::SetSendBacklogLimit); the
  // default, and not settable, once the component is gone.
  int SendBacklogLimit() const;
  void SetSendBacklogLimit(int limit);

  // The component this manager made, or null once it has been replaced or destroyed.
  SocketComp* SocketComponent() const { return m_socketComp.Get(); }
  const std::shared_ptr<PackageExample>& Package() const { return m_pack; }

private:
  struct Callbacks;
  using PackSlot = CallbackSlot<const Zephcore::Bytes&, const Zephcore::BytesCallback&>;

  // What the package stores for a pack or unpack callback: a call through
  // this manager's callbacks. The package may be released last by a
  // connection on an I/O thread, where a script function must never be released.
  explicit NetManagerZephlyCS(SocketComp& socketComp);
  PackCallback Relay(PackSlot Callbacks::*slot) const;
  SocketComp* LiveComponent(const char* operation) const;

  Handle<SocketComp> m_socketComp;
  std::shared_ptr<PackageExample> m_pack;
  // Shared with the forwarders registered on the component.
  std::shared_ptr<Callbacks> m_callbacks;
  HttpRequestOperations m_requests;
};

}  // namespace coil
