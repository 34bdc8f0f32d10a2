#include "net/SocketComp.h"

#include <exception>
#include <utility>

#include "diag/Log.h"
#include "engine/ComponentRegistry.h"
#include "net/tcp/Errors.h"
#include "res/Common.h"

namespace coil {
namespace {

constexpr char kModule[] = "SocketComp";

using Zephcore::Bytes;
using Zephcore::SharedBytes;
using Type = NetEventMessage::Type;

// The error's own message ("Connection refused"), as the scripts see it.
std::string ErrorText(const std::exception_ptr& error) {
  if (!error) return SocketComp::kUnknownError;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return SocketComp::kUnknownError;
  }
}

void LogFailure(const char* operation, const std::exception_ptr& failure) {
  Halden::Log::Error(std::string("[SocketComp.") + operation + "]: " + Zephcore::DescribeException(failure), kModule);
}

}  // namespace

SocketComp::SocketComp() : m_msgQueue(std::make_shared<NetEventQueue>()) {}

SocketComp::~SocketComp() { TearDown(); }

SocketComp* SocketComp::CreateSocket() {
  if (SocketComp* live = Instance()) {
    live->DestroyNow();
    // Destruction waits while a node is being activated; the old component
    // must let go of its connection and records now all the same.
    live->TearDown();
  }
  // Found by its class name, so the class must be registered first.
  ComponentRegistry::Instance().Register<SocketComp>(kClassName);
  auto* component = dynamic_cast<SocketComp*>(Common::AddRUVGameObject(kClassName, kClassName));
  if (component == nullptr) return nullptr;
  // Only an instance whose destruction is still waiting is found torn down.
  if (component->m_tornDown) component = component->GetNode().AddComponent<SocketComp>();
  m_instance = Handle<SocketComp>(component);
  component->Reset();
  return component;
}

void SocketComp::Reset() {
  m_msgQueue = std::make_shared<NetEventQueue>();
  m_pump.Clear();
  m_onConnecting.Clear();
  m_onConnected.Clear();
  m_onDisconnected.Clear();
  m_onError.Clear();
  m_onSendMessage.Clear();
  m_onReceiveMessage.Clear();
  DropConnection(true);
}

template <class ConnectCall>
void SocketComp::ConnectWith(ConnectCall connect) {
  if (m_socket && m_socket->IsConnected()) return;
  // A previous attempt still connecting would otherwise keep queueing its events.
  DropConnection(false);
  m_socket = Zephly::Tcp::TcpConnection::Create(m_package);
  m_socket->SetSendBacklogLimit(m_sendBacklogLimit);
  m_socketQueue = m_msgQueue;
  m_source = m_msgQueue->Open();
  Subscribe(*m_socket);
  connect(*m_socket);
}

void SocketComp::Connect(const std::string& ip, int port) {
  ConnectWith([&](Zephly::Tcp::TcpConnection& connection) { connection.Connect(ip, port); });
}

void SocketComp::ConnectWWW(const std::string& www, int port) {
  ConnectWith([&](Zephly::Tcp::TcpConnection& connection) { connection.ConnectWWW(www, port); });
}

void SocketComp::Subscribe(Zephly::Tcp::TcpConnection& connection) {
  // The handlers hold the queue, not the component: an I/O thread may still
  // be raising an event after the component is gone.
  auto push = [queue = m_msgQueue, source = m_source](Type type, std::string msg, SharedBytes data) {
    queue->Push(source, NetEventMessage(type, std::move(msg), std::move(data)));
  };
  connection.OnConnecting().Add([push] { push(Type::OnConnecting, {}, {}); });
  connection.OnConnected().Add([push] { push(Type::OnConnected, {}, {}); });
  connection.OnDisconnected().Add([push] { push(Type::OnDisconnected, {}, {}); });
  connection.OnError().Add([push](const std::exception_ptr& error) {
    std::string text = ErrorText(error);
    if (!text.empty()) Halden::Log::Info("##### OnSocketTollandError :" + text, kModule);
    push(Type::onError, std::move(text), {});
  });
  // A sent message is the caller's array, so its record keeps a copy.
  connection.OnSendMessage().Add([push](const Bytes& bytes) { push(Type::OnSendMessage, {}, SharedBytes(bytes)); });
  connection.OnReceiveMessage().Add(
      [push](const SharedBytes& bytes) { push(Type::OnReceiveMessage, {}, bytes); });
}

void SocketComp::DropConnection(bool keepDisconnectRecord) {
  if (!m_socket) return;
  const std::shared_ptr<Zephly::Tcp::TcpConnection> connection = std::exchange(m_socket, nullptr);
  const std::shared_ptr<NetEventQueue> queue = std::exchange(m_socketQueue, nullptr);
  const NetEventQueue::SourceId source = std::exchange(m_source, 0);
  // A failed send or receive reports the end of the connection on an I/O
  // thread, and the close may turn its records away; the consumer then gets
  // an OnDisconnected in their place, so that it sees the end once.
  const std::shared_ptr<Zephly::Tcp::StreamSocket> stream = connection->Socket();
  const auto endedByFailure = [&stream] { return stream && stream->End().Failed(); };
  // Closed before the disconnect, or, to keep the OnDisconnected that the
  // disconnect raises on this thread, closed to other threads until it is done.
  if (keepDisconnectRecord) {
    queue->BeginClose(source);
  } else {
    queue->Close(source, endedByFailure());
  }
  std::exception_ptr failure;
  try {
    // Dispose disconnects first and then waits for any completion still
    // raising a send or receive event.
    connection->Dispose();
  } catch (...) {
    failure = std::current_exception();
  }
  if (keepDisconnectRecord) queue->Close(source, endedByFailure());
  if (failure) std::rethrow_exception(failure);
}

void SocketComp::Disconnect() { DropConnection(true); }

void SocketComp::Send(const Bytes& bytes) {
  if (m_socket) m_socket->Send(bytes);
}

void SocketComp::SetSendBacklogLimit(int limit) {
  m_sendBacklogLimit = Zephly::Tcp::TcpSocket::CheckedSendBacklogLimit(limit);
  if (m_socket) m_socket->SetSendBacklogLimit(limit);
}

std::size_t SocketComp::PendingCount() const { return m_pump.Held() + m_msgQueue->Count(); }

void SocketComp::Update() {
  try {
    // The queue is looked up for every batch: a consumer may reset the component.
    m_pump.Run([this](std::vector<NetEventMessage>& into) { m_msgQueue->TakeAll(into); },
               [this](const NetEventMessage& record) { Deliver(record); }, [this] { return m_isPause; },
               [this] { return IsDestroying(); });
  } catch (...) {
    LogFailure("Update", std::current_exception());
  }
}

void SocketComp::Deliver(const NetEventMessage& record) {
  switch (record.type) {
    case Type::OnConnecting:
      m_onConnecting();
      break;
    case Type::OnConnected:
      m_onConnected();
      break;
    case Type::OnDisconnected:
      m_onDisconnected();
      break;
    case Type::onError:
      m_onError(record.msg);
      break;
    case Type::OnSendMessage:
      m_onSendMessage(record.data);
      break;
    case Type::OnReceiveMessage:
      m_onReceiveMessage(record.data);
      break;
  }
}

void SocketComp::OnDestroy() { TearDown(); }

void SocketComp::TearDown() {
  if (m_tornDown) return;
  m_tornDown = true;
  try {
    Reset();
  } catch (...) {
    LogFailure("OnDestroy", std::current_exception());
  }
  if (m_instance.Get() == this || m_instance.IsDestroyed()) m_instance.Reset();
}

}  // namespace coil
