/*
 * Runs a small HTTP server on a thread of its own, so client code can be tested over real sockets.
 * The constructor binds and listens before it starts Serve, which accepts one connection at a time
 * and passes it to Handle. Handle reads the request, records it, asks the test's handler for a
 * response and then answers, closes or holds the connection. The request list is shared with the
 * test thread under m_mutex, and the destructor stops and joins the thread before it closes the
 * remaining sockets.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <strings.h>

namespace coil::test {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Keeps the status line complete for other codes.
    default: return "Status";
  }
}

// send may take just part of the data, so this loops until all is sent. It gives up quietly if the
// client has gone.
void SendAll(int socket, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the test
    // process.
    const auto n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Reads until the header block is complete, then the body by Content-Length.
bool ReadRequest(int socket, LoopbackHttpServer::Request& request) {
  std::string data;
  char buffer[4096];
  std::size_t headerEnd = std::string::npos;
  // Searches the whole text again after each read, since the blank line may be split between two
  // of them.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    pollfd waiting{socket, POLLIN, 0};
    // Waits at most 5 seconds for more data, so a silent client cannot hold the only server thread
    // forever.
    if (::poll(&waiting, 1, 5000) <= 0) return false;
    const auto n = ::recv(socket, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  std::istringstream head(data.substr(0, headerEnd));
  std::string line;
  std::getline(head, line);
  // getline splits at the line feed and leaves the carriage return behind.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream requestLine(line);
  requestLine >> request.method >> request.target;
  std::size_t contentLength = 0;
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    request.headers.push_back(line);
    // 15 is the length of "content-length:". Header names ignore case, and stoul skips the space
    // before the number. Without this header the expected length stays 0.
    if (::strncasecmp(line.c_str(), "content-length:", 15) == 0) contentLength = std::stoul(line.substr(15));
  }
  // The last read may already have brought part of the body along. The 4 skips the blank line's
  // "\r\n\r\n".
  request.body = data.substr(headerEnd + 4);
  while (request.body.size() < contentLength) {
    pollfd waiting{socket, POLLIN, 0};
    if (::poll(&waiting, 1, 5000) <= 0) return false;
    const auto n = ::recv(socket, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    request.body.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_handler(std::move(handler)) {
  m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (m_listener < 0) throw std::runtime_error("socket failed");
  const int yes = 1;
  ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which getsockname reports below, so tests running side
  // by side do not collide.
  address.sin_port = 0;
  // The destructor does not run when a constructor throws, so the socket is closed here by hand.
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, 16) != 0) {
    ::close(m_listener);
    throw std::runtime_error("cannot listen on loopback");
  }
  socklen_t length = sizeof address;
  ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
  // Started last, because Serve uses the listener at once.
  m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The order matters. Serve polls the listener and Handle fills m_hanging without a lock, so
  // neither may be touched here until the thread has ended.
  m_stop.store(true);
  m_thread.join();
  ::close(m_listener);
  for (int socket : m_hanging) ::close(socket);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  // The server thread may be appending, so the caller gets a copy made under the lock.
  std::lock_guard lock(m_mutex);
  return m_requests;
}

std::size_t LoopbackHttpServer::RequestCount() const {
  std::lock_guard lock(m_mutex);
  return m_requests.size();
}

void LoopbackHttpServer::Serve() {
  while (!m_stop.load()) {
    pollfd waiting{m_listener, POLLIN, 0};
    // The 20 ms timeout is how often an idle server notices m_stop.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int client = ::accept(m_listener, nullptr, nullptr);
    if (client < 0) continue;
    Handle(client);
  }
}

void LoopbackHttpServer::Handle(int client) {
  Request request;
  if (!ReadRequest(client, request)) {
    ::close(client);
    return;
  }
  int index = 0;
  {
    // Recorded before the handler runs and before any reply, so a client that has its answer finds
    // its request in Requests(). The index counts from 0 and skips requests that could not be read
    // in full.
    std::lock_guard lock(m_mutex);
    index = static_cast<int>(m_requests.size());
    m_requests.push_back(request);
  }
  // Called without the lock, so a handler may itself call Requests() or RequestCount().
  const Response response = m_handler(request, index);
  switch (response.kind) {
    case Response::Kind::Hang:
      // The descriptor is kept so that the client sees an open connection until the destructor
      // closes it.
      m_hanging.push_back(client);
      return;
    case Response::Kind::CloseWithoutReply:
      ::close(client);
      return;
    case Response::Kind::Answer: break;
  }
  std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  // When the length is left out, the client learns the end of the body from the connection
  // closing.
  if (!response.closeDelimited) reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  for (const auto& header : response.headers) reply += header + "\r\n";
  reply += "Connection: close\r\n\r\n";
  reply += response.body;
  SendAll(client, reply);
  ::shutdown(client, SHUT_WR);
  ::close(client);
}

}  // namespace coil::test
