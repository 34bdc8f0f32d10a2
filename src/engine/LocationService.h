#pragma once

#include <optional>

namespace coil {

// One reading of the device's position.
struct LocationInfo {
  double latitude = 0.0;
  double longitude = 0.0;
  double altitude = 0.0;
  float horizontalAccuracy = 0.0f;
  float verticalAccuracy = 0.0f;
  // Seconds since 1970 when the reading was taken.
  double timestamp = 0.0;
};

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

// The device's position for scripts. A phone host feeds readings with
// Report; on the desktop a fixed location set by the host or a test stands in
// for the sensor. Start runs the service when a location is known (the fixed
// one, or once a host reports one) and fails when the user has not allowed it.
// Process-wide; main thread only.
class LocationService {
public:
  static LocationService& Instance();

  bool IsEnabledByUser() const { return m_enabledByUser; }
  void SetEnabledByUser(bool enabled) { m_enabledByUser = enabled; }
  LocationServiceStatus Status() const { return m_status; }
  // The latest reading; zero values until the service runs.
  LocationInfo LastData() const { return m_status == LocationServiceStatus::Running ? m_last : LocationInfo{}; }

  // Running at once with a fixed location, Initializing until a report
  // without one, Failed when not enabled by the user.
  void Start();
  void Stop() { m_status = LocationServiceStatus::Stopped; }

  // The desktop's stand-in for the sensor; none clears it.
  void SetFixedLocation(std::optional<LocationInfo> location);
  // A reading from the host's sensor; a service waiting for one starts running.
  void Report(const LocationInfo& reading);

  // Stopped, enabled, no fixed location.
  void Reset() { *this = LocationService(); }

private:
  bool m_enabledByUser = true;
  LocationServiceStatus m_status = LocationServiceStatus::Stopped;
  std::optional<LocationInfo> m_fixed;
  LocationInfo m_last;
};

}  // namespace coil
