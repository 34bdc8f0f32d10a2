#include "bind/Bind.h"
#include "engine/LegacyAnimation.h"
#include "script/host/GameObjectLuaCompExt.h"
#include "script/lua/ScriptHostBindings.h"

namespace coil::Lua {

void BindGameObjectLuaCompExt(Script::Binder& b) {
  b.Class<GameObjectLuaCompExt>("GameObjectLuaCompExt",
                                "Adds, finds and removes script-backed components by script name.")
      .StaticField("g_scripName", &GameObjectLuaCompExt::g_scripName,
                   "The script-name hand-over slot of AddComponentLua.")
      .Static(
          "AddComponentLua",
          [](Node* go, const std::string& luaScriptName) {
            return GameObjectLuaCompExt::AddComponentLua(go, luaScriptName);
          },
          "Adds the component class that \"CSCallLua_GetCompName\" names for the script; its table, or nil.",
          Script::Params{"go", "luaScriptName"})
      .Static(
          "GetComponentLua",
          [](Node* go, const std::string& luaScriptName) {
            return GameObjectLuaCompExt::GetComponentLua(go, luaScriptName);
          },
          "The table of the first script component of that name or kind on go, or nil.",
          Script::Params{"go", "luaScriptName"})
      .Static("RemoveComponentLua", &GameObjectLuaCompExt::RemoveComponentLua,
              "Destroys every script component of that name or kind on go at the end of the frame.",
              Script::Params{"go", "luaScriptName"})
      .RawStatic("isNull", &Script::LuaIsNull, "(object) -> boolean", "True for nil and for destroyed objects.")
      .Static("GetAnimationState", &GameObjectLuaCompExt::GetAnimationState,
              "The named state of a legacy animation, or nil.", Script::Params{"ani", "name"})
      .Static(
          "PlayFullScreenMovie",
          [](const std::string& path, const Script::LuaRef&, int controlModeLua, int scalingModeLua) {
            return GameObjectLuaCompExt::PlayFullScreenMovie(path, Color{}, controlModeLua, scalingModeLua);
          },
          "Plays a movie full screen: Coil has no movie player, so this logs and answers false.",
          Script::Params{"path", "bgColor", "controlModeLua", "scalingModeLua"});
}

}  // namespace coil::Lua
