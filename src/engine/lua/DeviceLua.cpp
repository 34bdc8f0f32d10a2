/*
 * Binds what scripts may know and change about the device and the running application. Three local
 * helpers cover the application, the system information and the location service, and the public
 * function runs them and adds the sleep timeout values. Application and SystemInfo are single
 * instances in C++, so scripts see them as classes with static members, and the lambdas fetch the
 * instance on every call. The location service is bound as an ordinary class whose methods work on
 * an object.
 */
#include <chrono>
#include <optional>
#include <string>

#include "bind/Bind.h"
#include "engine/Application.h"
#include "engine/LocationService.h"
#include "engine/SystemInfo.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

// Script-facing classes with static members only; their C++ types are tags.
struct ApplicationClass {};
struct SystemInfoClass {};
struct SleepTimeoutClass {};

// Looked up on each use, so the bindings keep no reference of their own to the instance.
Application& App() { return Application::Instance(); }
SystemInfo& Info() { return SystemInfo::Instance(); }

void BindApplication(Script::Binder& b) {
  // Scripts compare Application.platform with these names, so a platform added to the C++
  // enumeration needs a line here as well.
  b.Enum<RuntimePlatform>("RuntimePlatform", "The kind of device the game runs on.")
      .Value("LinuxPlayer", RuntimePlatform::LinuxPlayer, "A Linux desktop.")
      .Value("WindowsPlayer", RuntimePlatform::WindowsPlayer, "A Windows desktop.")
      .Value("OSXPlayer", RuntimePlatform::OSXPlayer, "A macOS desktop.")
      .Value("Android", RuntimePlatform::Android, "An Android phone.")
      .Value("IPhonePlayer", RuntimePlatform::IPhonePlayer, "An iPhone.");
  b.Enum<NetworkReachability>("NetworkReachability", "Whether and how the device reaches the internet.")
      .Value("NotReachable", NetworkReachability::NotReachable, "It does not.")
      .Value("ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork,
             "Through the mobile network.")
      .Value("ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork,
             "Through a local network (Wi-Fi, cable).");

  // platform and isMobilePlatform are bound by address, while the members that belong to the
  // instance go through App(), so a script sees a version or name that the host sets after
  // binding. Quit takes an optional argument and so needs only one registration: Quit() ends with
  // code 0 and Quit(3) with code 3. For targetFrameRate, 60 asks for 60 frames per second, while 0
  // and -5 both mean the display's pace. Properties with a single lambda cannot be assigned by
  // scripts.
  b.Class<ApplicationClass>("Application", "The running application: platform, identity, frame rate, quitting.")
      .StaticProperty("platform", &Application::Platform, "The platform this build runs on (RuntimePlatform).")
      .StaticProperty("isMobilePlatform", &Application::IsMobilePlatform, "Android or iPhone.")
      .StaticProperty("isPlaying", [] { return true; }, "Always true: there is no editor.")
      .StaticProperty(
          "version", [] { return App().Version(); }, "The game's version, as the host set it.")
      .StaticProperty(
          "identifier", [] { return App().Identifier(); }, "The game's identifier, as the host set it.")
      .StaticProperty(
          "productName", [] { return App().ProductName(); }, "The game's name, as the host set it.")
      .StaticProperty(
          "targetFrameRate", [] { return App().TargetFrameRate(); },
          [](int frameRate) { App().SetTargetFrameRate(frameRate); },
          "Frames per second the host loop aims at; -1 (any value below 1) for the display's pace.")
      .StaticProperty(
          "runInBackground", [] { return App().RunInBackground(); }, [](bool run) { App().SetRunInBackground(run); },
          "Whether frames go on while the window is in the background.")
      .StaticProperty(
          "internetReachability", [] { return App().InternetReachability(); },
          "How the device reaches the internet (NetworkReachability).")
      .Static(
          "Quit", [](std::optional<int> exitCode) { App().Quit(exitCode.value_or(0)); },
          "Ends the run after this frame, with an exit code (default 0).", Script::Params{"exitCode"})
      .Static(
          "OpenURL", [](const std::string& url) { App().OpenURL(url); },
          "Asks the host to open an address; the desktop only records it.", Script::Params{"url"});
}

// Everything here is read-only. Some values have a special meaning that scripts must test before
// calculating: a batteryLevel of 0.5 is half full, but -1 means there is no battery and would
// otherwise show as -100 percent. In the same way a systemMemorySize of 0 says that the amount is
// unknown, not that there is none.
void BindSystemInfo(Script::Binder& b) {
  b.Class<SystemInfoClass>("SystemInfo", "What the game may learn about the device.")
      .StaticProperty(
          "deviceModel", [] { return Info().DeviceModel(); }, "The device's model (the machine type on a desktop).")
      .StaticProperty(
          "deviceName", [] { return Info().DeviceName(); }, "The device's name (the host name on a desktop).")
      .StaticProperty(
          "deviceUniqueIdentifier", [] { return Info().DeviceUniqueIdentifier(); },
          "A stable identifier of the device, or \"unknown\".")
      .StaticProperty(
          "operatingSystem", [] { return Info().OperatingSystem(); }, "The operating system and its release.")
      .StaticProperty(
          "processorCount", [] { return Info().ProcessorCount(); }, "Processor threads; at least 1.")
      .StaticProperty(
          "systemMemorySize", [] { return Info().SystemMemorySize(); }, "Physical memory in MiB; 0 when unknown.")
      .StaticProperty(
          "batteryLevel", [] { return Info().BatteryLevel(); }, "The battery's charge, 0 to 1; -1 without a battery.");
}

// The reading and the status are registered ahead of the service, whose lastData and status
// properties return them.
void BindLocationService(Script::Binder& b) {
  // A reading is plain data, so it is bound through pointers to its data members instead of
  // getters and setters.
  b.Value<LocationInfo>("LocationInfo", "One reading of the device's position.")
      .Field("latitude", &LocationInfo::latitude, "Degrees north.")
      .Field("longitude", &LocationInfo::longitude, "Degrees east.")
      .Field("altitude", &LocationInfo::altitude, "Metres above sea level.")
      .Field("horizontalAccuracy", &LocationInfo::horizontalAccuracy, "Metres.")
      .Field("verticalAccuracy", &LocationInfo::verticalAccuracy, "Metres.")
      .Field("timestamp", &LocationInfo::timestamp, "Seconds since 1970 when it was taken.");
  // Start leads to Running at once if a location is already known, and otherwise to Initializing
  // until the first reading comes in. Scripts that wait for a position should also watch for
  // Failed, or they may wait for a reading that the user has not allowed.
  b.Enum<LocationServiceStatus>("LocationServiceStatus", "Where the location service stands.")
      .Value("Stopped", LocationServiceStatus::Stopped, "Not started, or stopped.")
      .Value("Initializing", LocationServiceStatus::Initializing, "Started, waiting for a first reading.")
      .Value("Running", LocationServiceStatus::Running, "Readings arrive.")
      .Value("Failed", LocationServiceStatus::Failed, "The user has not allowed it.");
  // lastData gives zeros while the service is not running, and latitude 0 with longitude 0 is also
  // a real place. A script can tell the two apart only by checking status first.
  b.Class<LocationService>("LocationService", "The device's position (Input.location).")
      .Property("isEnabledByUser", &LocationService::IsEnabledByUser, "Whether the user allows it.")
      .Property("status", &LocationService::Status, "Where the service stands (LocationServiceStatus).")
      .Property("lastData", &LocationService::LastData, "The latest reading; zeros unless running.")
      .Method("Start", &LocationService::Start, "Starts it: running at once when a location is known.")
      .Method("Stop", &LocationService::Stop, "Stops it.")
      .Method(
          "SetFixedLocation",
          [](LocationService& service, double latitude, double longitude, std::optional<double> altitude) {
            // Only the position and the time are filled in below; the two accuracy fields stay as
            // the construction of LocationInfo leaves them.
            LocationInfo info;
            info.latitude = latitude;
            info.longitude = longitude;
            // A script may leave the altitude out, which places the location at sea level.
            info.altitude = altitude.value_or(0.0);
            // The wall clock is used because the timestamp counts from 1970, which a steady clock
            // does not promise. Converting to duration<double> keeps the fraction of a second:
            // 1500 milliseconds after the epoch would give 1.5.
            info.timestamp =
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            // ClearFixedLocation makes this same call with std::nullopt, so having a value or not
            // is what separates setting the location from removing it.
            service.SetFixedLocation(info);
          },
          "The desktop's stand-in for the sensor: a fixed latitude, longitude and altitude, taken now.",
          Script::Params{"latitude", "longitude", "altitude"})
      .Method(
          "ClearFixedLocation", [](LocationService& service) { service.SetFixedLocation(std::nullopt); },
          "Removes the fixed location.");
}

}  // namespace

// The only function here that other code can call; the helpers above are local to the anonymous
// namespace, so a new group of device bindings has to be added to this list to take effect.
void BindDevice(Script::Binder& b) {
  BindApplication(b);
  BindSystemInfo(b);
  BindLocationService(b);
  // The numbers come from the C++ constants, so scripts can use the names and stay right if a
  // value changes. The lambdas are there because a static property takes a getter, not a constant.
  b.Class<SleepTimeoutClass>("SleepTimeout", "The special values of Screen.sleepTimeout.")
      .StaticProperty("NeverSleep", [] { return SleepTimeout::NeverSleep; }, "The screen never dims (-1).")
      .StaticProperty("SystemSetting", [] { return SleepTimeout::SystemSetting; },
                      "The device's own setting (-2).");
}

}  // namespace coil::Lua
