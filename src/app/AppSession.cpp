/*
 * Keeps the live sessions in creation order, so the newest is current and, once it is destroyed,
 * the one made before it takes over again.
 */
#include "app/AppSession.h"

#include <utility>
#include <vector>

#include "engine/Application.h"

namespace coil {
namespace {

std::vector<AppSession*>& LiveSessions() {
  static std::vector<AppSession*> sessions;
  return sessions;
}

}  // namespace

AppSession::AppSession(std::string gameName, std::string gameOptions)
    : m_gameName(std::move(gameName)), m_gameOptions(std::move(gameOptions)) {
  LiveSessions().push_back(this);
  Application::Instance().ClearQuitRequest();
  Application::Instance().SetProductName(m_gameName);
}

std::optional<int> AppSession::QuitRequested() const {
  // Tests whether a request is set, not its value, so Quit(0) still wins over Application's
  // request.
  return m_quit ? m_quit : Application::Instance().QuitRequested();
}

AppSession::~AppSession() { std::erase(LiveSessions(), this); }

AppSession* AppSession::Current() {
  const std::vector<AppSession*>& sessions = LiveSessions();
  return sessions.empty() ? nullptr : sessions.back();
}

}  // namespace coil
