#include "net/NetWebSocketComp.h"

#include <cstdint>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "diag/Log.h"
#include "engine/ComponentRegistry.h"
#include "net/tcp/Errors.h"
#include "res/Common.h"

namespace coil {
namespace {

constexpr char kWebSocketModule[] = "NetWebSocketComp";


void LogWebSocketFailure(const char* operation, const std::exception_ptr& failure) {
  Halden::Log::Error(std::string("[NetWebSocketComp.") + operation + "]: " + Zephcore::DescribeException(failure),
                     kWebSocketModule);
}

}  // namespace

// The locked queue between the connection's handlers and the main thread.
// Records are taken only from the connection currently attached; once the
// component lets go of a connection, whatever it still raises is turned away
// under the same lock, so nothing slips in after.
class NetWebSocketComp::EventQueue {
public:
  using SourceId = std::uint64_t;

  // Attaches a new connection; what earlier ones queued and was not taken
  // out yet is dropped with them.
  SourceId Attach() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
    m_attached = ++m_lastSource;
    return m_attached;
  }
  void Detach() {
    std::lock_guard lock(m_mutex);
    m_attached = 0;
  }
  void Push(SourceId source, NetEventMessage record) {
    std::lock_guard lock(m_mutex);
    if (source == m_attached) m_records.push_back(std::move(record));
  }
  // Swaps storage with `into` (empty), so that drained capacity is reused.
  void TakeAll(std::vector<NetEventMessage>& into) {
    std::lock_guard lock(m_mutex);
    into.swap(m_records);
  }
  std::size_t Count() const {
    std::lock_guard lock(m_mutex);
    return m_records.size();
  }

private:
  mutable std::mutex m_mutex;
  std::vector<NetEventMessage> m_records;
  SourceId m_lastSource = 0;
  SourceId m_attached = 0;
};

NetWebSocketComp::NetWebSocketComp() : m_msgQueue(std::make_shared<EventQueue>()) {}

NetWebSocketComp::~NetWebSocketComp() { TearDown(); }

NetWebSocketComp* NetWebSocketComp::CreateSocket() {
  if (NetWebSocketComp* live = Instance()) {
    live->DestroyNow();
    // Destruction waits while a node is being activated; the old component
    // must let go of its connection and records now all the same.
    live->TearDown();
  }
  ComponentRegistry::Instance().Register<NetWebSocketComp>(kClassName);
  auto* component = dynamic_cast<NetWebSocketComp*>(Common::AddRUVGameObject(kClassName, kClassName));
  if (component == nullptr) return nullptr;
  if (component->m_tornDown) component = component->GetNode().AddComponent<NetWebSocketComp>();
  m_instance = Handle<NetWebSocketComp>(component);
  component->Reset();
  return component;
}

void NetWebSocketComp::Reset() {
  m_msgQueue->Detach();
  m_msgQueue = std::make_shared<EventQueue>();
  m_pump.Clear();
  m_onOpen.Clear();
  m_onClose.Clear();
  m_onError.Clear();
  m_onMessage.Clear();
  m_onData.Clear();
  DropConnection();
}

std::string NetWebSocketComp::ErrorRecordText(const Web::WebSocketFailure& failure) {
  std::string status;
  if (failure.response) {
    status = "Status Code from Server: " + std::to_string(failure.response->statusCode) +
             " and Message: " + failure.response->statusMessage;
  }
  std::string text;
  if (failure.error) {
    try {
      std::rethrow_exception(failure.error);
    } catch (const std::exception& error) {
      text = error.what();
    } catch (...) {
      text = kUnknownError;
    }
  } else {
    text = kUnknownError + status;
  }
  if (!text.empty()) Halden::Log::Info(kLogPrefix + text, kWebSocketModule);
  return text;
}

void NetWebSocketComp::Open(const std::string& url) {
  if (m_webSocket && m_webSocket->IsOpen()) return;
  // Parsed before anything changes: a malformed address leaves the old connection in place.
  Web::WebSocketAddress::Parse(url);
  DropConnection();
  // Nothing of a connection let go reaches the callbacks, not even what it
  // raised before: a Close followed by an Open delivers the new one's events only.
  m_pump.Clear();
  // The handlers hold the queue, not the component: an I/O thread may still
  // be raising an event after the component is gone. The connection is
  // attached before it starts, so that its first event is taken.
  auto push = [queue = m_msgQueue, source = m_msgQueue->Attach()](NetEventMessage::Type type, std::string msg, Zephcore::SharedBytes data) {
    queue->Push(source, NetEventMessage(type, std::move(msg), std::move(data)));
  };
  Web::WebSocketHandlers handlers;
  handlers.onOpen = [push] { push(NetEventMessage::Type::onOpen, {}, {}); };
  handlers.onClose = [push](int, std::string reason) { push(NetEventMessage::Type::onClose, std::move(reason), {}); };
  handlers.onError = [push](const Web::WebSocketFailure& failure) {
    push(NetEventMessage::Type::onError, ErrorRecordText(failure), {});
  };
  handlers.onMessage = [push](std::string text) { push(NetEventMessage::Type::onMessage, std::move(text), {}); };
  handlers.onData = [push](Zephcore::SharedBytes data) { push(NetEventMessage::Type::onData, {}, std::move(data)); };
  m_webSocket = std::make_shared<Web::WebSocket>(url, std::move(handlers), m_settings);
  m_webSocket->Open();
}

void NetWebSocketComp::Close() {
  if (!m_webSocket) return;
  m_webSocket->Close();
  m_webSocket.reset();
}

void NetWebSocketComp::DropConnection() {
  m_msgQueue->Detach();
  if (!m_webSocket) return;
  m_webSocket->Close(Web::WebSocket::kGoingAway);
  m_webSocket.reset();
}

void NetWebSocketComp::Send(const std::string& message) {
  if (m_webSocket) m_webSocket->Send(message);
}

void NetWebSocketComp::Send(const Zephcore::Bytes& data) {
  if (m_webSocket) m_webSocket->Send(data);
}

void NetWebSocketComp::SetMaxMessageSize(std::size_t bytes) {
  if (bytes == 0) throw std::invalid_argument("NetWebSocketComp.MaxMessageSize: must be at least 1 byte");
  m_settings.maxMessageSize = bytes;
}

void NetWebSocketComp::AddTrustedRoot(const std::string& pem) { m_settings.trustedRoots.push_back(pem); }

std::size_t NetWebSocketComp::PendingCount() const {
  return m_pump.Held() + m_msgQueue->Count();
}

void NetWebSocketComp::Update() {
  try {
    // The queue is looked up for every batch: a consumer may reset the component.
    m_pump.Run([this](std::vector<NetEventMessage>& into) { m_msgQueue->TakeAll(into); },
               [this](const NetEventMessage& record) { Deliver(record); }, [this] { return m_isPause; },
               [this] { return IsDestroying(); });
  } catch (...) {
    LogWebSocketFailure("Update", std::current_exception());
  }
}

void NetWebSocketComp::Deliver(const NetEventMessage& record) {
  switch (record.type) {
    case NetEventMessage::Type::onOpen:
      m_onOpen(record.msg);
      break;
    case NetEventMessage::Type::onClose:
      m_onClose(record.msg);
      break;
    case NetEventMessage::Type::onError:
      m_onError(record.msg);
      break;
    case NetEventMessage::Type::onMessage:
      m_onMessage(record.msg);
      break;
    case NetEventMessage::Type::onData:
      m_onData(record.data);
      break;
  }
}

void NetWebSocketComp::OnDestroy() { TearDown(); }

void NetWebSocketComp::TearDown() {
  if (m_tornDown) return;
  m_tornDown = true;
  try {
    Reset();
  } catch (...) {
    LogWebSocketFailure("OnDestroy", std::current_exception());
  }
  if (m_instance.Get() == this || m_instance.IsDestroyed()) m_instance.Reset();
}

}  // namespace coil
