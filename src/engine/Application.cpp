/*
 * Picks the platform at compile time and normalises the sleep time-out.
 */
#include "engine/Application.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace coil {

Application& Application::Instance() {
  static Application application;
  return application;
}

// The iPhone test must precede the plain Apple one, since __APPLE__ is defined on both.
RuntimePlatform Application::Platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::IsMobilePlatform() {
  const RuntimePlatform platform = Platform();
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

void Application::SetScreenSleepTimeout(int seconds) {
  // Zero and up pass through, as does NeverSleep (-1); -5, for example, becomes SystemSetting
  // (-2).
  m_sleepTimeout = seconds >= 0 || seconds == SleepTimeout::NeverSleep ? seconds : SleepTimeout::SystemSetting;
}

}  // namespace coil
