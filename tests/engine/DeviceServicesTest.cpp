/*
 * Checks the process-wide services for application settings, system information and location. The
 * values set on them outlive a single test, so the fixture resets the application and location
 * services both before and after each one. The setters turn values without meaning into defined
 * ones, and the location tests walk through the service's states in order, since the effect of a
 * reading depends on the state it arrives in.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/LocationService.h"
#include "engine/SystemInfo.h"

namespace coil {
namespace {

class DeviceServicesTest : public ::testing::Test {
protected:
  DeviceServicesTest() {
    Application::Instance().Reset();
    LocationService::Instance().Reset();
  }
  ~DeviceServicesTest() override {
    Application::Instance().Reset();
    LocationService::Instance().Reset();
  }
  Application& app = Application::Instance();
  LocationService& location = LocationService::Instance();
};

TEST_F(DeviceServicesTest, ApplicationSettingsKeepOnlyMeaningfulValues) {
  EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::IsMobilePlatform());
  // The same number goes to both setters. A frame rate below 1 becomes -1, while a sleep timeout
  // keeps 0 and maps values below -1 to the system setting.
  struct Case {
    int given;
    int frameRate;
    int sleepTimeout;
  } cases[] = {
      {60, 60, 60}, {1, 1, 1}, {0, -1, 0}, {-1, -1, SleepTimeout::NeverSleep}, {-2, -1, SleepTimeout::SystemSetting},
      {-7, -1, SleepTimeout::SystemSetting},
  };
  for (const Case& c : cases) {
    app.SetTargetFrameRate(c.given);
    app.SetScreenSleepTimeout(c.given);
    EXPECT_EQ(app.TargetFrameRate(), c.frameRate) << c.given;
    EXPECT_EQ(app.ScreenSleepTimeout(), c.sleepTimeout) << c.given;
  }
  EXPECT_FALSE(app.QuitRequested());
  app.Quit(3);
  EXPECT_EQ(app.QuitRequested(), 3);
  app.Reset();
  EXPECT_FALSE(app.QuitRequested());
}

TEST_F(DeviceServicesTest, SystemInfoReadsTheMachine) {
  SystemInfo& info = SystemInfo::Instance();
  EXPECT_GE(info.ProcessorCount(), 1);
  EXPECT_GT(info.SystemMemorySize(), 0);
  // rfind with position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(info.OperatingSystem().rfind("Linux ", 0), 0u) << info.OperatingSystem();
  EXPECT_FALSE(info.DeviceUniqueIdentifier().empty());
  EXPECT_EQ(info.BatteryLevel(), -1.0f);
  info.SetBatteryLevel(0.5f);
  EXPECT_EQ(info.BatteryLevel(), 0.5f);
  info.SetBatteryLevel(1.5f);  // not a charge: no battery
  EXPECT_EQ(info.BatteryLevel(), -1.0f);
  info.SetDeviceModel("Phone");
  // Refresh reads the machine again and so replaces the model set by hand.
  info.Refresh();
  EXPECT_NE(info.DeviceModel(), "Phone");
}

TEST_F(DeviceServicesTest, LocationRunsOnlyWithAReadingAndPermission) {
  const LocationInfo home{52.5, 13.4, 34.0, 5.0f, 3.0f, 1.0e9};
  // Without a reading the service stays in Initializing, and LastData gives zeros until one
  // arrives.
  location.Start();
  EXPECT_EQ(location.Status(), LocationServiceStatus::Initializing);
  EXPECT_EQ(location.LastData().latitude, 0.0);
  location.SetFixedLocation(home);  // the reading the service waited for
  EXPECT_EQ(location.Status(), LocationServiceStatus::Running);
  EXPECT_EQ(location.LastData().longitude, 13.4);
  location.Stop();
  EXPECT_EQ(location.LastData().latitude, 0.0);  // nothing is read while stopped
  // A report while stopped neither starts the service nor replaces the fixed location that the
  // next Start uses.
  location.Report({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(location.Status(), LocationServiceStatus::Stopped);
  location.Start();  // the fixed location at once
  EXPECT_EQ(location.LastData().latitude, 52.5);

  location.Stop();
  location.SetEnabledByUser(false);
  location.Start();
  EXPECT_EQ(location.Status(), LocationServiceStatus::Failed);
  // A reading brings a waiting service to Running but does not revive a failed one.
  location.Report(home);
  EXPECT_EQ(location.Status(), LocationServiceStatus::Failed);
}

}  // namespace
}  // namespace coil
