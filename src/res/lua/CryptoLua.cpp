#include "bind/Bind.h"
#include "res/Crypto.h"
#include "res/lua/ResBindings.h"

namespace coil::Lua {

void BindCrypto(Script::Binder& b) {
  b.Class<Crypto>("Crypto", "MD5 digests as 32 lower-case hexadecimal digits.")
      .Static("MD5ByStrLen", &Crypto::MD5ByStrLen, "The digest of the first count bytes.",
              Script::Params{"inputBytes", "count"})
      .Static("MD5File", &Crypto::MD5File, "The digest of a whole file; nil (logged) when it cannot be read.",
              Script::Params{"filePath"});
}

}  // namespace coil::Lua
