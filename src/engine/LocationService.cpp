/*
 * Keeps one process-wide status and reading: Start chooses the state, and readings come in through
 * Report, which drops them while the service is stopped or failed.
 */
#include "engine/LocationService.h"

namespace coil {

LocationService& LocationService::Instance() {
  static LocationService service;
  return service;
}

void LocationService::Start() {
  if (!m_enabledByUser) {
    m_status = LocationServiceStatus::Failed;
    return;
  }
  if (m_fixed) {
    m_last = *m_fixed;
    m_status = LocationServiceStatus::Running;
    return;
  }
  m_status = LocationServiceStatus::Initializing;
}

void LocationService::SetFixedLocation(std::optional<LocationInfo> location) {
  m_fixed = location;
  // While stopped this only stores the location; the next permitted Start publishes it.
  if (location) Report(*location);
}

void LocationService::Report(const LocationInfo& reading) {
  if (m_status == LocationServiceStatus::Stopped || m_status == LocationServiceStatus::Failed) return;
  m_last = reading;
  m_status = LocationServiceStatus::Running;
}

}  // namespace coil
