#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "events/CallbackSlot.h"
#include "net/NetManagerCoroutine.h"
#include "net/http/HttpRequestOperations.h"
#include "net/protocol/ProtocolClient.h"

namespace coil {

// The scripts' game-server client: the protocol client with the scripts'
// three callbacks in place of its own handling. Every callback runs on the
// main thread, in the per-frame delivery that a task on "RUV/NetCoroutine"
// runs:
//
//   RegResetCallback(fn())                         the server's Welcome: a new session
//   RegProcessMessage(fn(type, id, route, json))   every message received
//   RegDisconnect(fn(err))                         the connection ended (Protocol::ErrorCode)
//
// Messages are written in the binary encoding unless EncodingMode is set to 0.
class NetManagerCS : public Protocol::ProtocolClient {
public:
  using Callback = std::function<void()>;
  using MessageCallback = std::function<void(int, unsigned int, const std::string&, const std::string&)>;
  using DisconnectCallback = std::function<void(int)>;

  // Finds or makes the task host on "RUV/NetCoroutine" and starts the
  // per-frame delivery on it. Fails with std::runtime_error without an
  // engine or a "RUV" node.
  static std::shared_ptr<NetManagerCS> Create();

  void RegResetCallback(Callback cb) { m_onReset.Set(std::move(cb)); }
  void RegProcessMessage(MessageCallback cb) { m_onProcessMessage.Set(std::move(cb)); }
  void RegDisconnect(DisconnectCallback cb) { m_onDisconnect.Set(std::move(cb)); }

  // Calls the message callback with the type as int, the id, the route and the data as JSON text.
  void ProcessMessage(const Protocol::ProtocolMessage& message) override;
  // Calls the disconnect callback with err; nothing else.
  void Disconnect(int err) override;
  // Calls the reset callback; nothing else.
  void Reset() override;

  // The request operations (HttpRequestOperations), whose web request tasks
  // run on "RUV/NetCoroutine": destroying it stops them.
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

  // The task host, or null once it has been destroyed.
  NetManagerCoroutine* CoroutineManager() const { return m_coroutineManager.Get(); }

private:
  explicit NetManagerCS(NetManagerCoroutine& host);

  Handle<NetManagerCoroutine> m_coroutineManager;
  HttpRequestOperations m_requests;
  CallbackSlot<> m_onReset;
  CallbackSlot<int, unsigned int, const std::string&, const std::string&> m_onProcessMessage;
  CallbackSlot<int> m_onDisconnect;
};

}  // namespace coil
