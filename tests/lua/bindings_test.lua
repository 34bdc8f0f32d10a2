-- What scripts see of the native layer: values, helpers and the log.

local VInt2 = Native.VInt2
local a, b = VInt2(3, 4), VInt2(1, 2)
assert(tostring(a + b) == tostring(VInt2(4, 6)), "VInt2 addition")
assert(a - b == VInt2(2, 2), "VInt2 subtraction")
assert(-b == VInt2(-1, -2), "VInt2 negation")
assert(a.x == 3 and a.y == 4, "VInt2 fields")
local ok, err = pcall(function() return Native.VFactor(1, 0).roundInt end)
assert(not ok and tostring(err):find("division by zero"), "division by zero is a script error: " .. tostring(err))

local Common = Native.Common
assert(Common.Escape("a b") == "a%20b", "Escape")
assert(Common.Unescape("%u4E2D%41") == "\u{4E2D}A", "Unescape")
assert(Common.Unescape("100%") == "100%", "Unescape keeps a trailing percent")
assert(Common.IsHexString("0aF") and not Common.IsHexString("0x1"), "IsHexString")

assert(Native.Crypto.MD5ByStrLen("abc", 3) == "900150983cd24fb0d6963f7d28e17f72", "MD5")

local json = require("rapidjson")
local decoded = json.decode(json.encode({name = "coil", list = {1, 2, 3}}))
assert(decoded.name == "coil" and #decoded.list == 3, "rapidjson round trip")
local bad, message = json.decode("{\"a\": }")
assert(bad == nil and message, "rapidjson reports bad input")

Native.Halden.Log.Info("bindings test passed", "LuaTest")
