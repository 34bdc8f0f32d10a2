#pragma once

// The host app's classes and methods that the bridge calls, by the names the
// host app gives them.
namespace coil::HostApi {

inline constexpr const char* kActivityClass = "com.morvane.ambergate.tollandgame.TollandPlayerActivity";
inline constexpr const char* kAdvertClass = "com.morvane.ambergate.tollandgame.TollandADInterface";
inline constexpr const char* kPermissionClass = "com.kelp.haspermission.KelpPermissionManager";

// Static methods of the activity class.
inline constexpr const char* kGetGameStartJson = "getGameStartJson";
inline constexpr const char* kSetGameEndJson = "setGameEndJson";
inline constexpr const char* kEndGame = "endGame";
inline constexpr const char* kRefreshToken = "refreshToken";
inline constexpr const char* kGetProtocolVersion = "getProtocolVersion";
inline constexpr const char* kNativeBattery = "nativeBattery";
inline constexpr const char* kNativeDeviceSignalStatus = "nativeDeviceSignalStatus";
inline constexpr const char* kNativeDeviceSignalLevel = "nativeDeviceSignalLevel";
inline constexpr const char* kNativeDeviceVibrate = "nativeDeviceVibrate";

// Static methods of the advert class (and the registration methods of
// AndPlatform::adMethodNameDic).
inline constexpr const char* kPreLoadVideoAd = "preLoadVideoAD";
inline constexpr const char* kIsHasVideoAd = "isHasVideoAd";
inline constexpr const char* kPlayVideoAd = "playVideoAd";
inline constexpr const char* kPlayVideoAdOnline = "playVideoAdOnline";
inline constexpr const char* kRegisterVideoAdRewardCallback = "registerVideoAdRewardCallback";
inline constexpr const char* kRegisterVideoAdCacheFinish = "registerVideoAdCacheFinish";
inline constexpr const char* kRegisterVideoAdLimited = "registerVideoAdLimited";
inline constexpr const char* kRegisterVideoAdClose = "registerVideoAdClose";
inline constexpr const char* kRegisterVideoAdNoAd = "registerVideoAdNoAd";
inline constexpr const char* kRegisterVideoAdComplete = "registerVideoAdComplete";
inline constexpr const char* kRegisterVideoAdonShow = "registerVideoAdonShow";
inline constexpr const char* kRegisterVideoAdonBarClick = "registerVideoAdonBarClick";

// The permission class's static method.
inline constexpr const char* kHasRecordPermission = "HasRecordPermission";

// Instance method of the current activity.
inline constexpr const char* kUpdateApk = "UpdateApk";

// The node the host app sends its messages to, and the messages.
inline constexpr const char* kResponseNode = "Response";
inline constexpr const char* kOnAppLaunched = "OnAppLaunched";
inline constexpr const char* kOnGetProtocolVersion = "OnGetProtocolVersion";
inline constexpr const char* kOnTokenRefresh = "OnTokenRefresh";
inline constexpr const char* kOnClickBack = "OnClickBack";
inline constexpr const char* kOnGetQRCode = "OnGetQRCode";
inline constexpr const char* kOnShareCircleCompleted = "OnShareCircleCompleted";
inline constexpr const char* kOnAdCallback = "OnAdCallback";

}  // namespace coil::HostApi
