#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "EventLog.h"
#include "LoopbackServer.h"
#include "net/tcp/IoService.h"
#include "net/tcp/PackageExample.h"
#include "net/tcp/TcpConnection.h"

namespace coil::test {

// A pass-through connection whose events are recorded. TearDown disposes it
// and joins the completion threads, so that no subscriber outlives the test.
class ConnectionFixture : public testing::Test {
protected:
  void SetUp() override {
    connection = Zephly::Tcp::TcpConnection::Create(std::make_shared<PackageExample>());
    log.Watch(*connection);
  }

  void TearDown() override {
    try {
      connection->Dispose();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "Dispose failed: " << error.what();
    }
    Zephly::Tcp::IoService::Stop();
  }

  // Connects to the server, waits for OnConnected and returns the accepted peer.
  std::unique_ptr<PeerSocket> ConnectTo(LoopbackServer& server) {
    connection->Connect(server.Address(), server.Port());
    auto peer = server.Accept();
    EXPECT_TRUE(log.WaitForName("OnConnected"));
    return peer;
  }

  EventLog log;
  std::shared_ptr<Zephly::Tcp::TcpConnection> connection;
};

}  // namespace coil::test
