/*
 * Connects a component's life cycle to a script table. Awake obtains the table and caches its
 * callbacks, each notification then calls its cached function if there is one, and OnDestroy ends
 * by releasing everything through Dispose. YieldAndCallback and StartCoroutine check their
 * argument first and then run the wait as a task of the component.
 */
#include "script/host/LuaComponent.h"

#include <stdexcept>
#include <utility>

#include "diag/Log.h"
#include "engine/Node.h"
#include "script/host/CSLuaBridge.h"
#include "script/host/GameObjectLuaCompExt.h"
#include "script/host/YieldInstruction.h"

namespace coil {
namespace {

// The ledger's name for the component's table and the functions looked up in it.
constexpr Script::Site kComponentTableOwner{"LuaComponent", "luaScriptObj"};

// Both parameters are by value: the task outlives the call that started it and must own them.
Task WaitThenCall(Script::LuaRef toYield, std::function<void()> callback) {
  co_await YieldInstruction::WaitFor(std::move(toYield));
  if (callback) callback();
}

}  // namespace

LuaComponent::LuaComponent() = default;
LuaComponent::~LuaComponent() = default;

void LuaComponent::Awake() {
  // A name already set by scene data wins and leaves the slot untouched. Otherwise the exchange
  // empties the slot, so the next component cannot pick up the same name.
  if (luaScriptName.empty()) luaScriptName = std::exchange(GameObjectLuaCompExt::g_scripName, std::string());
  // Set before the table is requested, so script code run by the entry point can already reach the
  // component; it is also set when the name is empty.
  m_csCompObj = this;
  if (luaScriptName.empty()) {
    Halden::Log::Error("Lua script name is empty. gameobject name:" + Name(), "LuaComponent");
    return;
  }
  if (const CSLuaBridge::NewLuaComponentDelegate& create = CSLuaBridge::NewLuaComponent()) {
    m_luaScriptObj = create(luaScriptName, this);
  }
  // Without a table the OnAwake hook is skipped too, although OnStart still runs later.
  if (!m_luaScriptObj.IsSet()) return;
  m_luaScriptObj.SetOwner(kComponentTableOwner);

  // Everything is looked up before any of it runs: "Awake" may change the table.
  Script::LuaFunctionRef awake = m_luaScriptObj.Method("Awake");
  // The functions are cached, so replacing "Update" in the table afterwards does not change what
  // Update calls.
  m_luaStart = m_luaScriptObj.Method("Start");
  m_luaUpdate = m_luaScriptObj.Method("Update");
  m_luaFixedUpdate = m_luaScriptObj.Method("FixedUpdate");
  m_luaOnDestroy = m_luaScriptObj.Method("OnDestroy");
  m_luaOnEnable = m_luaScriptObj.Method("OnEnable");
  m_luaOnDisable = m_luaScriptObj.Method("OnDisable");
  m_luaOnApplicationPause = m_luaScriptObj.Method("OnApplicationPause");
  m_luaLateUpdate = m_luaScriptObj.Method("LateUpdate");
  OnAwake();
  // Held in a local rather than a member because it runs just once.
  if (awake.IsSet()) awake.Call();
}

void LuaComponent::OnEnable() {
  if (m_luaOnEnable.IsSet()) m_luaOnEnable.Call();
}

void LuaComponent::Start() {
  OnStart();
  if (m_luaStart.IsSet()) m_luaStart.Call();
}

void LuaComponent::Update() {
  if (m_luaUpdate.IsSet()) m_luaUpdate.Call();
}

void LuaComponent::FixedUpdate() {
  if (m_luaFixedUpdate.IsSet()) m_luaFixedUpdate.Call();
}

void LuaComponent::LateUpdate() {
  if (m_luaLateUpdate.IsSet()) m_luaLateUpdate.Call();
}

void LuaComponent::OnDisable() {
  if (m_luaOnDisable.IsSet()) m_luaOnDisable.Call();
}

void LuaComponent::OnApplicationPause(bool paused) {
  if (m_luaOnApplicationPause.IsSet()) m_luaOnApplicationPause.Call(paused);
}

void LuaComponent::OnDestroy() {
  if (m_luaOnDestroy.IsSet()) m_luaOnDestroy.Call();
  // Comes after the callback, which still needs the table. The call is virtual, so a subclass that
  // overrides Dispose must call this version to release the references.
  Dispose();
}

void LuaComponent::Dispose() {
  // Once these are reset, every forwarding method finds its callback unset and does nothing.
  m_luaStart.Reset();
  m_luaUpdate.Reset();
  m_luaFixedUpdate.Reset();
  m_luaLateUpdate.Reset();
  m_luaOnDestroy.Reset();
  m_luaOnEnable.Reset();
  m_luaOnDisable.Reset();
  m_luaOnApplicationPause.Reset();
  m_luaScriptObj.Reset();
}

void LuaComponent::YieldAndCallback(const Script::LuaRef& toYield, std::function<void()> callback) {
  // Checked before the task starts, so the caller gets the exception instead of the task failing
  // later.
  if (std::string fault = YieldInstruction::Check(toYield); !fault.empty()) throw std::invalid_argument(fault);
  StartTask(WaitThenCall(toYield, std::move(callback)));
}

TaskHandle LuaComponent::StartCoroutine(const Script::LuaRef& body) {
  // The body is checked before the node, so an unsuitable value gives std::invalid_argument even
  // on an inactive node.
  if (std::string fault = YieldInstruction::CheckBody(body); !fault.empty()) throw std::invalid_argument(fault);
  if (IsDestroying() || !GetNode().ActiveInHierarchy()) {
    throw std::logic_error("the coroutine cannot start: the node \"" + Name() + "\" is inactive or being destroyed");
  }
  return StartTask(YieldInstruction::WaitFor(body));
}

}  // namespace coil
