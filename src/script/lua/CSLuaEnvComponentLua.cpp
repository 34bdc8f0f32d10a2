#include "bind/Bind.h"
#include "script/host/CSLuaEnvComponent.h"
#include "script/lua/ScriptHostBindings.h"

namespace coil::Lua {

void BindCSLuaEnvComponent(Script::Binder& b) {
  b.Class<CSLuaEnvComponent>("CSLuaEnvComponent", "Ticks the script environment and resets it with a scene change.")
      .Base<Component>()
      .Static("Create", &CSLuaEnvComponent::Create,
              "The component on the persistent node \"CSLuaEnvGo\", made on first use.")
      .StaticField("gcInterval", &CSLuaEnvComponent::gcInterval,
                   "Minimum game time in seconds between two environment ticks (0.5 at start).")
      .Field("param", &CSLuaEnvComponent::param, "The parameter of the most recent ResetLuaEnvAndLoadScene.")
      .Method("ResetLuaEnvAndLoadScene", &CSLuaEnvComponent::ResetLuaEnvAndLoadScene,
              "At the end of the frame: destroys the script components under \"RUV\", rebuilds the environment, "
              "then loads the scene; param stays readable.", Script::Params{"sceneName", "param"});
}

}  // namespace coil::Lua
