/*
 * Fills the process-wide device record from the operating system. The first call of Instance()
 * constructs the object, whose constructor runs Refresh(), so callers never see values that have
 * not been read.
 */
#include "engine/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace coil {
namespace {

constexpr const char* kUnknown = "unknown";
// Enough for any machine id; a longer first line is not one.
constexpr std::size_t kMaxMachineIdLength = 64;

std::string MachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream file(path);
    std::string line;
    if (std::getline(file, line) && !line.empty() && line.size() <= kMaxMachineIdLength) return line;
  }
  return kUnknown;
}

}  // namespace

SystemInfo& SystemInfo::Instance() {
  static SystemInfo info;
  return info;
}

void SystemInfo::Refresh() {
  utsname names{};
  if (uname(&names) == 0) {
    m_operatingSystem = std::string(names.sysname) + " " + names.release;
    m_deviceModel = names.machine;
    m_deviceName = names.nodename;
  } else {
    m_operatingSystem = m_deviceModel = m_deviceName = kUnknown;
  }
  m_deviceId = MachineId();
  const unsigned threads = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when the count cannot be determined, so the result is kept
  // at 1 or more.
  m_processorCount = threads > 0 ? static_cast<int>(threads) : 1;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // Multiplying as long long keeps the byte count whole before the division: 4194304 pages of 4096
  // bytes give 16384 MiB.
  m_memoryMiB = pages > 0 && pageSize > 0 ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024)) : 0;
  m_batteryLevel = -1.0f;
}

}  // namespace coil
