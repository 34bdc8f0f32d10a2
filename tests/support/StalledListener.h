#pragma once

#include <string>
#include <vector>

namespace coil::test {

// A loopback listener that never accepts, with its accept queue filled by
// connections of its own: Linux then drops further SYNs, so a connect to it
// neither completes nor fails until the connector gives up.
class StalledListener {
public:
  StalledListener();
  ~StalledListener();
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;

  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(const std::string& path) const;

private:
  int m_listener = -1;
  int m_port = 0;
  std::vector<int> m_fillers;
};

}  // namespace coil::test
