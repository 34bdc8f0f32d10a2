/*
 * Holds the bindings to a written list of the classes and members that scripts rely on, so that
 * one dropped or renamed by accident fails a test. ProgramClasses is the list and Reaches looks a
 * member up; a name that is not reached must be declared withheld. Two more tests read the
 * signature texts that the bindings give of themselves: one looks for chosen callback parameters,
 * the other for C++ type names showing through. They work on the class descriptions in a script
 * environment's Context, and none of them runs a chunk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BindingsFixture.h"
#include "bind/ClassInfo.h"
#include "bind/Context.h"
#include "bind/WithheldMembers.h"

namespace coil::test {
namespace {

// The program's own classes that scripts reach, each with the members that
// its description names. A member is reached on the class or one of its bases; one that is not
// must be declared withheld, with its reason, in bind/WithheldMembers.cpp.
struct ScriptClass {
  // The name as scripts write it after "Native.", dots included, as in Snake.GameCS. It must match
  // the bound name.
  const char* name;
  // Views of string literals, which live as long as the program. Inherited members may be listed,
  // since the lookup follows the bases.
  std::vector<std::string_view> members;
};

// The visual node's members, which the head and tail nodes inherit.
const std::vector<std::string_view> kVNodeMembers{"SetSortingOrder", "Play",     "PlayAndCB", "DoPlayAndCB",
                                                  "RegSlot",         "AddSlot", "RemoveSlot"};

// The host operations that both platform bindings override.
const std::vector<std::string_view> kPlatformOperations{
    "Init",           "StartGameFromApp",          "BeforeEndGameToApp", "EndGameToApp",
    "ToRefreshToken", "GetProtocolVersion",        "GameShareSystem",    "GetQRCode",
    "ShareCircle",    "OpenGame",                  "PreLoadVedioAd",     "IsHasVideoAd",
    "PlayVideoAd",    "PlayVideoAdOnline",         "RegisterVideoAdAllCallback", "ClickGameAdByPos",
    "NativeBattery",  "NativeDeviceSignalStatus",  "NativeDeviceSignalLevel",    "NativeDeviceVibrate"};

// Appends the shared list to a class's own names. first is taken by value, so the caller's list
// does not change, and more is only read: joining one name to the 20 platform operations gives 21.
std::vector<std::string_view> Joined(std::vector<std::string_view> first, const std::vector<std::string_view>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// The list the first test walks, built once at the first call, when the shared member lists above
// are already initialised. Spellings such as Testure2DResize, RemotLuaUrl and Waring are matched
// letter for letter; tidying one here makes the test look for a member of another name. Adding or
// removing a class also changes the total that the test expects.
const std::vector<ScriptClass>& ProgramClasses() {
  static const std::vector<ScriptClass> classes{
      {"CSLuaEnvComponent", {"gcInterval", "param", "ResetLuaEnvAndLoadScene"}},
      {"LuaComponent", {"scriptName", "luaScriptObj", "csCompObj", "IsKindOf", "YieldAndCallback", "Dispose"}},
      {"GameObjectLuaCompExt",
       {"AddComponentLua", "GetComponentLua", "RemoveComponentLua", "isNull", "GetAnimationState",
        "PlayFullScreenMovie"}},
      {"LuaHandComponent",
       {"OnStartStart",      "OnStart_Start",    "OnStartAnCallBack", "OnStart_An",       "OnStartEnd",
        "OnStart_End",       "OnLiPaiStartUp",   "OnLiPaiStart_Up",   "OnLiPaiStartEnd",  "OnLiPaiStart_End",
        "OnLiPaiEndEnd",     "OnLiPaiEnd_End",   "OnPutStart",        "OnPut_Start",      "OnPutHitTable",
        "OnPut_HitTable",    "OnPutToPos",       "OnPut_ToPos",       "OnCardToFinalPos", "OnCPG_ToPos",
        "OnPutEnd",          "OnPut_End",        "OnCPGStart",        "OnCPG_Start",      "OnCPGEffectStart",
        "OnCPG_EffectStart", "OnCPGEnd",         "OnCPG_End",         "OnHuDongStart",    "OnHuDong_Start",
        "OnHuDongAudio",     "OnHuDong_Audio",   "OnHuDongEnd",       "OnHuDong_End",     "OnEvent1CallBack",
        "OnExt_Event1",      "OnEvent20CallBack", "OnExt_Event20",    "Dispose"}},
      {"LuaInputGestureComponent",
       {"OnFingerHover", "OnFingerDown", "OnFingerUp", "OnFingerClick", "OnFingerMove", "OnFingerStationary"}},
      {"LuaStateMachineComp", {"luaScriptName", "luaScriptObj"}},
      {"ResManager",
       {"GetInstance", "LoadLua", "LoadText", "LoadBytes", "Load", "LoadUI", "LoadTexture", "LoadSprite", "LoadFont",
        "LoadFromBundleImmediate", "DoInstantiate", "GetType", "LoadAssetBundle", "LoadAB", "_UnLoadAB", "UnLoadAB",
        "UnLoadAllAB", "GetAllABList", "GetBundlePath", "GetStreamAssetsBundlePath", "UnloadUnusedAssets",
        "DoUnloadUnusedAssets", "RemotLuaUrl", "UnloadDirectly", "m_BigAB"}},
      {"ResType",
       {"GameObject", "Prefab", "Texture", "Sprite", "Font", "Audio", "Text", "Bytes", "Lua", "Material", "Animation",
        "Controller", "Atlas", "MaxNum"}},
      {"ZipUtility", {"Zip", "ZipByLua", "ZipDirectory", "ZipFile", "UnzipFile", "UnzipFileByLua"}},
      {"Crypto", {"MD5ByStrLen", "MD5File"}},
      {"Common",
       {"AddRUVGameObject", "GetBytesUTF8", "RemoveBOMRetByte", "RemoveBOMRetString", "Escape", "Unescape",
        "IsHexString", "SetPixelTexture2D", "Testure2DResize", "DOLookAt", "QuitGame"}},
      {"Snake.GameCS",
       {"GetInstance", "Init", "SetHeroID", "SetOnEnterFrame", "SetFrameIndex", "SetPause", "SetMapData",
        "SetLogicFrameFrequency", "mapSize", "mapType", "heroID", "frameIndex"}},
      {"Snake.SnakeManagerCS",
       {"GetInstance", "Init", "Reg", "Add", "Find", "Remove", "RemoveImmediate", "SnakeGC", "Clear", "Destroy",
        "OnUpdate", "OnEnterFrame", "RefreshMaxSnakeSize", "GetMaxSnakeSize", "zOrder", "tipZorder", "coverZorder",
        "flashZorder"}},
      {"Snake.SnakeCS",
       {"Init", "SetStatus", "SetPCoverEnable", "SetFlash", "SetTargetID", "SetObstacleProbeDistance",
        "SetOnFoodDir", "SetOnCollide", "SetOnEate1", "SetOnEate4", "AddLogicNodeToHead", "AddLogicNodeToHeads",
        "AddLogicNodeToTail", "RemoveLogicNode", "MoveTo", "FindWay", "OnEnterFrame", "TryCollideBound",
        "TryCollideFood", "TryCollideItem", "RemoveFromGride", "Die", "BecomeFood", "DropFood", "IsNearSelfNode",
        "FindSurroundRotate", "SetSkin", "SetSize", "OnUpdate", "IsCutSnake", "status", "size", "id"}},
      {"Snake.SnakeCommon", {"IsCircleIntersectRectangle"}},
      {"Snake.FoodManagerCS",
       {"GetInstance", "Init", "Reg", "Add", "AddByList", "Remove", "RemoveByList", "Clear", "Destroy",
        "SetFoodAniTargetTF", "SetAniMiddlePostion", "RemoveAndPlayAnimation", "FindAndRemove", "GetFoodStaticID"}},
      {"Snake.ItemManagerCS",
       {"GetInstance", "Init", "Reg", "Add", "Find", "Remove", "RemoveByList", "RemoveAndPlayAnimation", "FindItems",
        "FindAndRemove", "SetItemAniTargetTF", "SetAniMiddlePostion", "Clear", "Destroy"}},
      {"Snake.ItemCS", {"Init", "SetSize", "SetMask", "SetOnDie", "MoveTo", "MoveToAndCB", "Play", "Release"}},
      {"Snake.PrefabCache", {"Reg", "Get", "Back", "Arrange", "Clear"}},
      {"Snake.PrefabCacheManager", {"GetInstance", "Get", "Clear"}},
      {"Snake.VNodeCS", kVNodeMembers},
      {"Snake.VSnakeNodeHeadCS", {"GetSprite", "SetTipSortingOrder", "SetName", "SetIconByID", "SetIconByString"}},
      {"Snake.VSnakeNodeTailCS", kVNodeMembers},
      {"Zephly.Tcp.TcpSocket", {"Connect", "ConnectWWW", "Send", "Disconnect", "Dispose"}},
      {"Zephly.Tcp.TcpConnection",
       {"Send", "SocketReceiveHandler", "AddPlugin", "GetPlugin", "IsPluginExist", "RemovePlugin"}},
      {"Zephly.Tcp.IPackage", {"Pack", "Unpack"}},
      {"Zephly.Tcp.IPlugin", {"Name", "TcpConnection"}},
      {"NetManagerZephlyCS",
       {"RegConnectingCallback", "RegOnPack", "RegResetCallback", "Reset", "ConnectIPPort", "ConnectWWW",
        "Disconnect", "Send", "Pause"}},
      {"NetManagerCS",
       {"RegResetCallback", "ProcessMessage", "Disconnect", "Reset", "TesselGetRequest", "_HttpGetRequest",
        "_HttpPostRequest"}},
      {"PlatformManager",
       {"Init", "CurPlatform", "UpdatePackage", "IsRecrodPermission", "CreateWebView", "sdktype",
        "PlatformSdkResponse"}},
      {"PlatformManager.SDKs", {"and", "andjdz", "ios", "iosjdz"}},
      {"BasePlatform", Joined({"registeredAction", "Register", "UnRegister", "InvokeCallback"}, kPlatformOperations)},
      {"AndPlatform", Joined({"adMethodNameDic"}, kPlatformOperations)},
      {"IosPlatform", kPlatformOperations},
      {"RecordVoiceClass", {"StartRecord", "StopRecord", "ClearClipCache"}},
      {"Components.ScrollList",
       {"ItemRender", "ViewRowOrCol", "DefaultViewRowOrCol", "ItemCount", "mItemCount", "DataProvider",
        "SetDataProvider", "StartDoInitChildren", "ResetAll", "RefreshByNewData", "ContentSize", "ScrollSize",
        "SelectedIndex", "SelectedItem", "SetSelectIndex", "StartGoToIndex", "OnChange", "luaScriptName",
        "luaScriptObj", "scriptName", "csCompObj", "IsKindOf"}},
      {"Assets.Scripts.Components.ScrollListItem",
       {"Initialize", "Index", "Data", "IsSelected", "luaScriptName", "luaScriptObj", "scriptName", "csCompObj",
        "IsKindOf"}},
      {"ItemGroup",
       {"orderType", "cantianInactive", "onlyRunOnce", "posType", "targetGraphic", "offset", "gap", "totalSize",
        "haveDivide", "divideName", "RefreshPos"}},
      {"HorizontalGraphicTable", {"orderType", "onlyRunOnce", "gap", "RefreshPos"}},
      {"Joystick",
       {"control", "touchArea", "LayLeft", "LayRight", "OnTouchBegan", "OnTouchMoved", "onTouchEnded",
        "OnTouchCanceled", "Reset", "ReplaceImmediate", "OnDisable", "OnTouchDown", "OnTouchMove", "OnTouchUp",
        "OnTouchCancel"}},
      {"JButton",
       {"touchArea", "LayLeft", "LayRight", "OnTouchBegan", "OnTouchMoved", "OnTouchEnded", "OnTouchCanceled",
        "Reset", "OnDisable", "OnTouchDown", "OnTouchMove", "OnTouchUp", "OnTouchCancel"}},
      {"ButtonEffect", {"label", "SetLabel", "SetInteractable"}},
      {"UIFocusHelper", {"target", "FocusOn", "canvas", "UICamera", "WordToCanvasPos"}},
      {"ParticleMask", {"rectTrans", "mt"}},
      {"Halden.GameObjectExt",
       {"FindGO", "FindGOInChild", "FindComp", "FindCompInChild", "DestroyAllChild", "ForeachChild",
        "SetLocalPosition2D", "SetPosition2D", "SetLocalEulerAngles2DZ", "SetEulerAngles2DZ", "SetLocalScale2DX",
        "SetLocalScale2D", "SetParent", "SetSnakeTRS"}},
      {"Halden.GraphicExt",
       {"SetColor", "PlayColor", "PlayColorAll", "PlayFade", "PlayFadeAll", "PlayBlendableColor",
        "PlayBlendableColorAll"}},
      {"Halden.UIExtent", {"GetUIListener"}},
      {"Halden.UIEventListener", {"Get"}},
      {"TrackCamera", {"targetGO", "SetTargetGO"}},
      {"Halden.AudioManager",
       {"GetInstance", "Music", "MusicVolume", "Sound", "SoundVolume", "Mute", "soundVolumeFactor", "Play",
        "PlayInSlot", "PlayOneShot", "PlayBackground", "PauseBackground", "PauseAllSlot", "ResumeAllSlot", "PauseAll",
        "ResumeAll", "ModifyBackgroundVolume", "RestoreBackgroundVolume", "StopSoundEffect", "StopBySlot",
        "StopAllSlot", "StopBackground", "StopAll", "MuteSound", "GetSlotAudioLength", "forceMute"}},
      {"Halden.Console",
       {"GetInstance", "AddLog", "CachedLogString", "IsOn", "toggleKey", "toggleKey2", "shakeToOpen",
        "shakeAcceleration", "restrictLogCount", "maxLogs", "enableDrag"}},
      {"Halden.Console.Log", {"message", "stackTrace", "type"}},
      {"Halden.Log", {"Debug", "Info", "Waring", "Error", "deviceName", "logLevel"}},
      {"VInt", {"i", "scalar", "Min", "Max", "ToString", "Equals"}},
      {"VInt2", {"x", "y", "zero", "Rotations"}},
      {"VInt3",
       {"x", "y", "z", "Precision", "FloatPrecision", "PrecisionFactor", "zero", "one", "half", "forward", "up",
        "right"}},
      {"VFactor",
       {"nom", "den", "roundInt", "integer", "single", "IsPositive", "IsNegative", "IsZero", "Inverse", "strip",
        "ToString", "Equals"}},
      {"IntMath",
       {"Divide", "Sqrt32", "Sqrt64", "SqrtLong", "Sqrt", "Clamp", "Max", "Lerp", "IsPowerOfTwo", "CeilPowerOfTwo",
        "sin", "cos", "sincos", "acos", "atan2"}},
  };
  return classes;
}

// Classes that may not be bound yet while they are being built: the test
// passes without them and checks them, members included, once they are. A
// class bound since must be taken off this list. None are pending now.
constexpr std::array<std::string_view, 0> kPendingClasses{};

// False for any name while the array is empty, so a listed class that is not bound then fails the
// test.
bool IsPending(std::string_view name) {
  return std::find(kPendingClasses.begin(), kPendingClasses.end(), name) != kPendingClasses.end();
}

// Whether scripts reach `member` on the class: a member of it or of a base,
// an enumeration value, or an event that scripts join and leave with
// Add<member> and Remove<member>.
bool Reaches(const Script::ClassInfo& cls, std::string_view member) {
  const std::string name(member);
  // Instance and static members are held apart, and the list does not say which kind a name is.
  if (cls.instanceMembers.count(name) || cls.staticMembers.count(name)) return true;
  // Both halves are required: OnChange counts as an event if AddOnChange and RemoveOnChange are
  // both there, and one without the other does not count.
  if (cls.instanceMembers.count("Add" + name) && cls.instanceMembers.count("Remove" + name)) return true;
  // Enumeration values are kept in a list of their own, so a name such as Prefab of ResType is
  // looked for here as well.
  for (const Script::EnumValue& value : cls.enumValues) {
    if (value.name == member) return true;
  }
  // The same search is made in each base, and through it in that base's own bases, so a member
  // counts however far up it is declared. An event's two halves must be on the same class.
  for (const Script::BaseLink& link : cls.bases) {
    if (Reaches(*link.base, member)) return true;
  }
  return false;
}

// Checks the list and the bindings against each other. The checks are not fatal, so one run
// reports the gaps of the whole list instead of stopping at the first.
TEST(ScriptApiClassList, EveryProgramClassIsBoundWithTheMembersItsDescriptionNames) {
  ScriptEnvironment environment;
  // The context is that of the environment's Lua state, so environment must stay alive as long as
  // this reference is used.
  const Script::Context& context = Script::Context::Of(environment.L());
  std::set<std::string_view> names;
  for (const ScriptClass& listed : ProgramClasses()) {
    // insert answers false in second for a name that is already present.
    EXPECT_TRUE(names.insert(listed.name).second) << listed.name << " is listed twice";
    const Script::ClassInfo* cls = context.FindByName(listed.name);
    // An unbound class is tolerated if it is pending. Either way there are no members to look at,
    // and the continue keeps the null pointer from being used below.
    if (cls == nullptr) {
      EXPECT_TRUE(IsPending(listed.name)) << "Native." << listed.name << " is missing from the bindings";
      continue;
    }
    // The other direction: a pending class that has been bound must leave the list, or its
    // disappearance later on would go unnoticed.
    EXPECT_FALSE(IsPending(listed.name)) << "Native." << listed.name
                                         << " is bound now: take it off kPendingClasses";
    for (std::string_view member : listed.members) {
      if (Reaches(*cls, member)) continue;
      // The declaration is looked up under the listed class's name, so an unreached name that
      // several classes share, such as a platform operation, is asked about separately for each of
      // them.
      EXPECT_TRUE(Script::FindWithheld(Script::WithheldMembers(), listed.name, member, {}))
          << "Native." << listed.name << "." << member
          << " is missing from the bindings and not declared withheld in bind/WithheldMembers.cpp";
    }
  }
  // Guards the list itself: a class deleted from it would otherwise take its checks along
  // unnoticed. The set holds distinct names, so a duplicate entry does not raise the number.
  // Change it together with the list.
  EXPECT_EQ(names.size(), 58u);
  // A misspelt pending name would match no listed class and excuse nothing, so it is reported.
  // With the array empty the loop has no turns.
  for (std::string_view pending : kPendingClasses) {
    EXPECT_TRUE(names.count(pending)) << pending << " is pending but not one of the program's classes";
  }
}

// What a member takes or holds, as the reference describes it: every
// overload's signature, a field's type; those of the bases' members too.
std::vector<std::string> Described(const Script::Context& context, const Script::ClassInfo& cls,
                                   const std::string& member) {
  // The class's own texts come first and those of its bases after them, in the order the bases are
  // linked. An empty result means that no overload of that name was found on the way up.
  std::vector<std::string> texts;
  for (const auto& candidate : cls.memberList) {
    if (candidate->name != member) continue;
    for (const auto& overload : candidate->overloads) texts.push_back(overload->describe(context));
  }
  for (const Script::BaseLink& link : cls.bases) {
    // The call returns a fresh vector that lives until the loop ends, so its strings can be moved
    // out instead of copied.
    for (std::string& text : Described(context, *link.base, member)) texts.push_back(std::move(text));
  }
  return texts;
}

// The callback signatures the program's classes declare, and members of the
// general ones, each taking a script function of that signature.
TEST(ScriptApiClassList, DeclaredCallbackSignaturesTakeScriptFunctions) {
  struct Case {
    const char* className;
    const char* member;
    const char* signature;
  };
  // Signatures are matched as parts of a longer text. The closing bracket fixes the number of
  // parameters, so fun(integer, integer) is not found in fun(integer, integer, integer). A result
  // type written after the bracket is not ruled out by a case that omits it; the zip callbacks
  // state theirs, so there the boolean is checked too.
  const Case cases[] = {
      {"ZipUtility.ZipLuaCallback", "OnPreZipCB", "fun(ZipEntry): boolean"},
      {"ZipUtility.UnzipLuaCallback", "OnPreUnzipCB", "fun(ZipEntry): boolean"},
      {"LuaInputGestureComponent", "OnFingerHover", "fun(Gesture.FingerHoverEvent)"},
      {"LuaInputGestureComponent", "OnFingerDown", "fun(Gesture.FingerDownEvent)"},
      {"LuaInputGestureComponent", "OnFingerUp", "fun(Gesture.FingerUpEvent)"},
      {"LuaInputGestureComponent", "OnFingerClick", "fun(Gesture.TapGesture)"},
      {"LuaInputGestureComponent", "OnFingerMove", "fun(Gesture.FingerMotionEvent)"},
      {"Gesture.TouchJoystick", "AddOnMove", "fun(Gesture.JoystickMove)"},
      {"Assets.Scripts.Components.ScrollListItem", "Initialize", "fun(integer)"},
      {"LuaHandComponent", "OnStart_Start", "fun()"},
      {"Snake.GameCS", "SetOnEnterFrame", "fun(integer)"},
      {"Snake.SnakeCS", "SetOnFoodDir", "fun(number, number)"},
      {"Snake.SnakeCS", "SetOnEate2", "fun(integer, integer)"},
      {"Snake.SnakeCS", "SetOnEate3", "fun(integer, integer, integer)"},
      {"Snake.SnakeCS", "SetOnEate4", "fun(integer, integer, integer, integer)"},
      {"Snake.SnakeCS", "SetOnObstacle", "fun(integer, integer, number, number)"},
      {"NetManagerCS", "RegProcessMessage", "fun(integer, integer, string, string)"},
      {"NetManagerZephlyCS", "RegOnPack", "fun(bytes, fun(bytes))"},
      {"NetManagerZephlyCS", "RegOnReceiveMessageMessage", "fun(bytes)"},
  };
  ScriptEnvironment environment;
  const Script::Context& context = Script::Context::Of(environment.L());
  for (const Case& c : cases) {
    const Script::ClassInfo* cls = context.FindByName(c.className);
    // Fatal, unlike the check below, since cls is dereferenced next.
    ASSERT_NE(cls, nullptr) << c.className;
    const std::vector<std::string> texts = Described(context, *cls, c.member);
    // One matching overload is enough, whatever the others take. On failure the message shows the
    // first description found, or says that there is none.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&c](const std::string& text) { return text.find(c.signature) != std::string::npos; }))
        << c.className << "." << c.member << " takes no " << c.signature << ": "
        << (texts.empty() ? std::string("no such member") : texts.front());
  }
}

// A C++ type name in a signature (a parameter, result or callback argument
// of a type that is not bound) is a value scripts can neither pass nor use.
TEST(ScriptApiClassList, EverySignatureNamesOnlyTypesScriptsKnow) {
  ScriptEnvironment environment;
  const Script::Context& context = Script::Context::Of(environment.L());
  // Goes through the classes bound in the context, not just those of ProgramClasses, so a new
  // binding is checked without being listed.
  for (const auto& cls : context.Classes()) {
    for (const auto& member : cls->memberList) {
      // Raw members are passed over, so the rule is not applied to their descriptions.
      if (member->kind == Script::MemberKind::Raw) continue;
      for (const auto& overload : member->overloads) {
        const std::string text = overload->describe(context);
        // Two marks give a C++ name away: the scope operator, as in std::string, and the opening
        // angle bracket of a template, which also catches one written without a namespace.
        EXPECT_TRUE(text.find("::") == std::string::npos && text.find('<') == std::string::npos)
            << cls->name << "." << member->name << " " << text;
      }
    }
  }
}

}  // namespace
}  // namespace coil::test
