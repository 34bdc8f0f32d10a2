#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "script/host/YieldInstruction.h"

namespace coil::test {
namespace {

using ::testing::HasSubstr;

// An HTTP peer on loopback, driven by the test between frames on the test's
// own thread: it takes one request and answers it when told to, not before.
class SteppedHttpPeer {
public:
  SteppedHttpPeer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no loopback listener";
    }
    m_port = ntohs(address.sin_port);
  }
  ~SteppedHttpPeer() {
    if (m_client >= 0) ::close(m_client);
    ::close(m_listener);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

  // Takes the connection and reads the request as far as it has come; true once it is whole.
  bool Poll() {
    if (m_client < 0) m_client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (m_client < 0) return false;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(m_client, buffer, sizeof buffer, 0)) > 0;) m_request.append(buffer, got);
    return m_request.find("\r\n\r\n") != std::string::npos;
  }

  void Answer(const std::string& body) {
    const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body;
    EXPECT_EQ(::send(m_client, response.data(), response.size(), MSG_NOSIGNAL), static_cast<ssize_t>(response.size()));
    ::close(m_client);
    m_client = -1;
  }

private:
  int m_listener = -1;
  int m_client = -1;
  int m_port = 0;
  std::string m_request;
};

class ScriptEnumeratorTest : public HostFixture {
protected:
  void SetUp() override {
    component = AddComponentHolder("runner");
    node = &component->GetNode();
  }

  // The notes so far, then those of each of `frames` frames of 0.1 s, "|" between frames.
  std::string NotesOverFrames(int frames) {
    std::string all = Recorder::Joined();
    Recorder::notes.clear();
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(0.1);
      all += " |" + std::string(Recorder::notes.empty() ? "" : " ") + Recorder::Joined();
      Recorder::notes.clear();
    }
    return all;
  }

  Node* node = nullptr;
  LuaComponent* component = nullptr;
};

TEST_F(ScriptEnumeratorTest, BodyRunsAtOnceThenAfterEachWaitItYields) {
  struct Case {
    const char* body;
    const char* notes;
  };
  const Case cases[] = {
      {"function() N('a') coroutine.yield() N('b') coroutine.yield(Native.WaitForSeconds(0.25)) N('c') end",
       "a | b | | | c |"},
      {"coroutine.create(function() N('a') coroutine.yield(function() coroutine.yield() N('in') end) N('b') end)",
       "a | in b | | | |"},
      {"function() for i = 1, 3 do coroutine.yield() N(tostring(i)) end end", " | 1 | 2 | 3 | |"},
  };
  for (const Case& c : cases) {
    Recorder::notes.clear();
    ASSERT_TRUE(Run(std::string("N = Native.Test.Recorder.Note\nco = comp:StartCoroutine(") + c.body + ")"));
    EXPECT_EQ(NotesOverFrames(5), c.notes) << c.body;
    EXPECT_FALSE(Eval<bool>("comp:IsCoroutineRunning(co)")) << c.body;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScriptEnumeratorTest, AnErrorIsReportedWithItsTracebackAndEndsOnlyThatTask) {
  ASSERT_TRUE(Run("N = Native.Test.Recorder.Note\n"
                  "steady = comp:StartCoroutine(function() while true do coroutine.yield() N('tick') end end)\n"
                  "local function explode() error('body broke') end\n"
                  "broken = comp:StartCoroutine(function() coroutine.yield() explode() N('never') end)"));
  EXPECT_EQ(NotesOverFrames(2), " | tick | tick");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("test:3: body broke"));
  EXPECT_THAT(errors[0], HasSubstr("in upvalue 'explode'"));
  EXPECT_THAT(errors[0], HasSubstr("stack traceback:"));
  EXPECT_FALSE(Eval<bool>("comp:IsCoroutineRunning(broken)"));
  EXPECT_TRUE(Eval<bool>("comp:IsCoroutineRunning(steady)"));
}

TEST_F(ScriptEnumeratorTest, StoppingTheTaskOrDestroyingTheComponentEndsIt) {
  ASSERT_TRUE(Run("N = Native.Test.Recorder.Note\n"
                  "function Ticker(name) return function() while true do coroutine.yield() N(name) end end end\n"
                  "a = comp:StartCoroutine(Ticker('a'))\n"
                  "b = comp:StartCoroutine(Ticker('b'))"));
  EXPECT_EQ(NotesOverFrames(1), " | a b");
  ASSERT_TRUE(Run("comp:StopCoroutine(a)"));
  EXPECT_EQ(NotesOverFrames(1), " | b");
  ASSERT_TRUE(Run("comp:StopCoroutine(a) comp:StopAllCoroutines()"));
  EXPECT_EQ(NotesOverFrames(1), " |");
  ASSERT_TRUE(Run("c = comp:StartCoroutine(Ticker('c'))"));
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_EQ(NotesOverFrames(1), " |") << "deactivating the node stops its tasks";
  ASSERT_TRUE(Run("d = comp:StartCoroutine(Ticker('d'))"));
  component->DestroyNow();
  EXPECT_EQ(NotesOverFrames(2), " | |");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScriptEnumeratorTest, ABodyThatYieldsItselfNestsOnlySoDeep) {
  ASSERT_TRUE(Run("N = Native.Test.Recorder.Note\n"
                  "depth = 0\n"
                  "function Deeper() depth = depth + 1 coroutine.yield(Deeper) end\n"
                  "co = comp:StartCoroutine(function() coroutine.yield(Deeper) N('out') end)"));
  EXPECT_EQ(Eval<int>("depth"), YieldInstruction::kMaxNesting - 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("nested more than 64 deep"));
  EXPECT_EQ(NotesOverFrames(1), " | out");
  EXPECT_FALSE(Eval<bool>("comp:IsCoroutineRunning(co)"));
}

TEST_F(ScriptEnumeratorTest, BodiesThatStartBodiesAtOnceNestOnlySoDeep) {
  // Each body starts the next before it yields, so each start resumes a body
  // inside the one before it; without a bound the native stack runs out.
  ASSERT_TRUE(Run("starts = 0\n"
                  "function Again() starts = starts + 1 comp:StartCoroutine(Again) end\n"
                  "comp:StartCoroutine(Again)"));
  EXPECT_EQ(Eval<int>("starts"), YieldInstruction::kMaxNesting);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("resumed inside one another more than 64 deep"));
  EXPECT_EQ(component->RunningTaskCount(), 0u);
}

TEST_F(ScriptEnumeratorTest, OnlyFunctionsAndCoroutinesAreTaskBodies) {
  for (const char* body : {"'soon'", "nil", "Native.WaitForSeconds(1)"}) {
    EXPECT_FALSE(CSLuaBridge::luaEnv()->DoString(std::string("comp:StartCoroutine(") + body + ")", "test"));
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.back(), HasSubstr("LuaComponent.StartCoroutine: a task body is a function or a coroutine"))
        << body;
  }
  node->SetActive(false);
  EXPECT_FALSE(CSLuaBridge::luaEnv()->DoString("comp:StartCoroutine(function() end)", "test"));
  EXPECT_THAT(errors.back(), HasSubstr("inactive"));
  EXPECT_EQ(component->RunningTaskCount(), 0u);
}

TEST_F(ScriptEnumeratorTest, AYieldedWebRequestIsWaitedForUntilItIsDone) {
  SteppedHttpPeer peer;
  ASSERT_TRUE(Run("N = Native.Test.Recorder.Note\n"
                  "comp:StartCoroutine(function()\n"
                  "  local request = Native.WebRequest.Get('" + peer.Url("/data") + "', 10)\n"
                  "  N('sent') coroutine.yield(request) N(request.text)\n"
                  "  coroutine.yield(Native.WebRequest.Get('ftp://refused.invalid/')) N('refused')\n"
                  "end)"));
  ASSERT_EQ(Recorder::Joined(), "sent") << (errors.empty() ? std::string() : errors.front());
  Recorder::notes.clear();
  int frames = 0;
  for (; frames < 200 && !peer.Poll(); ++frames) engine.RunFrame(0.01);
  ASSERT_LT(frames, 200) << "the request did not arrive";
  EXPECT_TRUE(Recorder::notes.empty()) << "the body went on before the response: " << Recorder::Joined();
  peer.Answer("payload");
  for (frames = 0; frames < 200 && Recorder::notes.size() < 2; ++frames) engine.RunFrame(0.01);
  EXPECT_EQ(Recorder::Joined(), "payload refused");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace coil::test
