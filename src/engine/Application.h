#pragma once

#include <optional>
#include <string>

namespace coil {

// The kind of device the game runs on.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// Whether and how the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Screen sleep settings: a time-out in seconds, or one of these.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// What the game knows of the running application: the platform it was built
// for, its identity (set by the host from the game's description), the frame
// rate it asks for, the screen sleep time-out, the reachability of the
// network (the host reports it; the desktop reports a local network), and a
// request to quit that the host loop honours. Process-wide; main thread only.
class Application {
public:
  static Application& Instance();

  // The platform this build runs on.
  static RuntimePlatform Platform();
  static bool IsMobilePlatform();

  const std::string& Version() const { return m_version; }
  void SetVersion(std::string version) { m_version = std::move(version); }
  const std::string& Identifier() const { return m_identifier; }
  void SetIdentifier(std::string identifier) { m_identifier = std::move(identifier); }
  const std::string& ProductName() const { return m_productName; }
  void SetProductName(std::string name) { m_productName = std::move(name); }

  // Frames per second the host loop aims at; -1 for as fast as the display
  // allows. Other values below 1 are taken as -1.
  int TargetFrameRate() const { return m_targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : -1; }
  bool RunInBackground() const { return m_runInBackground; }
  void SetRunInBackground(bool run) { m_runInBackground = run; }

  // Seconds without input before the screen may dim, or a SleepTimeout value;
  // other negative values are taken as SystemSetting.
  int ScreenSleepTimeout() const { return m_sleepTimeout; }
  void SetScreenSleepTimeout(int seconds);

  NetworkReachability InternetReachability() const { return m_reachability; }
  void SetInternetReachability(NetworkReachability reachability) { m_reachability = reachability; }

  // Asks the host loop to end the run with an exit code after this frame.
  void Quit(int exitCode = 0) { m_quit = exitCode; }
  std::optional<int> QuitRequested() const { return m_quit; }
  void ClearQuitRequest() { m_quit.reset(); }

  // Addresses handed to OpenURL, the latest last; the desktop opens nothing.
  void OpenURL(std::string url) { m_openedUrl = std::move(url); }
  const std::string& LastOpenedURL() const { return m_openedUrl; }

  // Back to the defaults.
  void Reset() { *this = Application(); }

private:
  std::string m_version = "1.0";
  std::string m_identifier;
  std::string m_productName;
  int m_targetFrameRate = -1;
  bool m_runInBackground = false;
  int m_sleepTimeout = SleepTimeout::SystemSetting;
  NetworkReachability m_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::optional<int> m_quit;
  std::string m_openedUrl;
};

}  // namespace coil
