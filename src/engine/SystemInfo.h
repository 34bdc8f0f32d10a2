#pragma once

#include <string>

namespace coil {

// What scripts may learn about the device: read from the operating system
// on the desktop; a host may override the model and name with what the
// phone reports. Process-wide; main thread only.
class SystemInfo {
public:
  static SystemInfo& Instance();

  const std::string& DeviceModel() const { return m_deviceModel; }
  void SetDeviceModel(std::string model) { m_deviceModel = std::move(model); }
  const std::string& DeviceName() const { return m_deviceName; }
  void SetDeviceName(std::string name) { m_deviceName = std::move(name); }
  // A stable identifier of this device: on the desktop the machine id of the
  // operating system, else "unknown".
  const std::string& DeviceUniqueIdentifier() const { return m_deviceId; }
  // The operating system's name and release ("Linux 6.1.0").
  const std::string& OperatingSystem() const { return m_operatingSystem; }
  int ProcessorCount() const { return m_processorCount; }
  // Physical memory in MiB (0 when unknown).
  int SystemMemorySize() const { return m_memoryMiB; }
  // The battery's charge from 0 to 1, or -1 without a battery (the desktop).
  float BatteryLevel() const { return m_batteryLevel; }
  void SetBatteryLevel(float level) { m_batteryLevel = level >= 0.0f && level <= 1.0f ? level : -1.0f; }

  // Reads the device's values again, dropping overrides.
  void Refresh();

private:
  SystemInfo() { Refresh(); }

  std::string m_deviceModel;
  std::string m_deviceName;
  std::string m_deviceId;
  std::string m_operatingSystem;
  int m_processorCount = 1;
  int m_memoryMiB = 0;
  float m_batteryLevel = -1.0f;
};

}  // namespace coil
