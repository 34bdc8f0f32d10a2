#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace coil::test {

// A minimal HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests
// that need a real peer. One thread accepts and answers connections one at a
// time; every response closes its connection.
class LoopbackHttpServer {
public:
  struct Request {
    std::string method;
    std::string target;  // the request line's target, such as "/a.lua?v=1"
    std::vector<std::string> headers;
    std::string body;
  };

  struct Response {
    enum class Kind { Answer, CloseWithoutReply, Hang };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    // Without a Content-Length: the body ends where the connection closes.
    bool closeDelimited = false;

    static Response Ok(std::string body) { return {Kind::Answer, 200, std::move(body), {}, false}; }
    static Response Status(int status, std::string body = {}) {
      return {Kind::Answer, status, std::move(body), {}, false};
    }
    static Response Close() { return {Kind::CloseWithoutReply, 0, {}, {}, false}; }
    // Reads the request and never answers; the connection stays open until the server stops.
    static Response Hang() { return {Kind::Hang, 0, {}, {}, false}; }
  };

  using Handler = std::function<Response(const Request& request, int index)>;

  explicit LoopbackHttpServer(Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(const std::string& path) const;

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;

private:
  void Serve();
  void Handle(int client);

  Handler m_handler;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::vector<Request> m_requests;
  std::vector<int> m_hanging;
  std::thread m_thread;
};

}  // namespace coil::test
