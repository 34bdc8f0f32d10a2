-- The standard library as scripts use it: the base object, conversions, dates, URIs,
-- patterns, byte streams, files in the data folder, the collector and
-- integer lists.

local Std = Native.Std

local function fails(fn, expected)
  local ok, message = pcall(fn)
  assert(not ok, "expected an error containing '" .. expected .. "'")
  assert(tostring(message):find(expected, 1, true), "error '" .. tostring(message) .. "' lacks '" .. expected .. "'")
end

-- The base object: every native object answers its members.
local Object = Std.Object
local node = Native.Node.Create("StdlibObjectNode", nil)
local again = Native.Node.Find("StdlibObjectNode")
assert(node:GetType() == "Node" and Object.GetType(Std.IntList()) == "Std.IntList")
assert(node:Equals(again) and node:ReferenceEquals(again) and node:GetHashCode() == again:GetHashCode())
assert(Native.Vector3(1, 2, 3):Equals(Native.Vector3(1, 2, 3)), "values compare by value")
assert(not Object.ReferenceEquals(Native.Vector3(1, 2, 3), Native.Vector3(1, 2, 3)), "but are two objects")
assert(Native.isKindOf(node, Std.Object) and node:IsAlive() and not Object.IsAlive("node"))
assert(Std.DateTime(2024, 1, 1):ToString() == tostring(Std.DateTime(2024, 1, 1)))
fails(function() return Object.GetType(42) end, "expected a native object, got number")
local nodeHash = node:GetHashCode()
node:Destroy()
Native.App.SetOnFrame(function(frame)
  if frame == 2 then
    assert(not node:IsAlive() and Native.isNull(node), "a destroyed node is no longer alive")
    assert(node:GetType() == "Node" and node:GetHashCode() == nodeHash, "but keeps its type and identity")
  end
end)

-- Conversions: base64, hex, integers in a base, number text, UTF-8 and packing.
local C = Std.Convert
assert(C.ToBase64String("\0\255hi") == "AP9oaQ==" and C.FromBase64String("AP9o\naQ==") == "\0\255hi")
fails(function() return C.FromBase64String("AP9o!") end, "byte 4 is not a base64 character")
assert(C.ToHexString("\1\171") == "01AB" and C.FromHexString("01ab") == "\1\171")
assert(C.ToInt32("-0x1F", 16) == -31 and C.ToInt64("9007199254740993") == 9007199254740993)
assert(math.type(C.ToInt32("7")) == "integer")
fails(function() return C.ToInt32("2147483648") end, "outside -2147483648..2147483647")
fails(function() return C.ToInt32("12abc") end, "is not an integer in base 10")
assert(C.ToDouble("1.25e2") == 125 and C.ToString(0.1) == "0.1" and C.ToString(2 ^ 53) == "9007199254740992")
assert(C.ToString(255, 16) == "ff" and C.ToString(true) == "true" and C.ToFixed(1 / 3, 3) == "0.333")
assert(C.ToBoolean(" False ") == false)
assert(C.GetUtf8String(C.GetUtf8Bytes("snake é")) == "snake é" and not C.IsValidUtf8("\xC0\xAF"))
fails(function() return C.GetUtf8String("ok\xED\xA0\x80") end, "byte 2 starts no well-formed UTF-8 sequence")
local packed = C.Int32ToBytes(-2, Std.ByteOrder.BigEndian) .. C.FloatToBytes(1.5) .. C.DoubleToBytes(-0.25)
assert(packed:sub(1, 4) == "\255\255\255\254" and C.BytesToInt32(packed, 1, Std.ByteOrder.BigEndian) == -2)
assert(C.BytesToFloat(packed, 5) == 1.5 and C.BytesToDouble(packed, 9) == -0.25)
assert(C.BytesToUInt32(packed) == 0xFEFFFFFF, "little-endian from position 1 by default")
assert(C.BytesToInt64(C.Int64ToBytes(math.mininteger)) == math.mininteger)
fails(function() return C.BytesToDouble(packed, 10) end, "pass the end of 16 bytes")
fails(function() return C.UInt32ToBytes(-1) end, "outside 0..4294967295")

-- Dates: calendar arithmetic, formatting and the Unix clock.
local leap = Std.DateTime(2024, 1, 31, 23, 59, 30)
local feb = leap:AddMonths(1)
assert(feb.Month == 2 and feb.Day == 29, "January 31st plus a month clamps to " .. tostring(feb))
assert(tostring(leap:AddSeconds(45)) == "2024-02-01 00:00:15", tostring(leap:AddSeconds(45)))
assert(leap:ToString("dd/MM/yy HH'h'mm") == "31/01/24 23h59", leap:ToString("dd/MM/yy HH'h'mm"))
local epoch = Std.DateTime.FromUnixSeconds(0)
assert(epoch.IsUtc and epoch.Year == 1970 and epoch.DayOfWeek == 4, "1970-01-01 was a Thursday")
assert(Std.DateTime.Parse("2027-01-03T12:00:00Z"):ToUnixSeconds() == 1798977600)
local span = Std.DateTime(2024, 3, 1) - Std.DateTime(2024, 2, 1)
assert(span.TotalDays == 29 and tostring(span) == "29.00:00:00", tostring(span))
assert(Std.TimeSpan.Parse(tostring(Std.TimeSpan.FromMilliseconds(-1500))).TotalSeconds == -1.5)
assert(Std.DateTime(2024, 1, 1) < Std.DateTime(2024, 1, 2))
fails(function() return Std.DateTime(2023, 2, 29) end, "day 29 is outside 1..28")
fails(function() return Std.DateTime(9999, 12, 31):AddDays(1) end, "outside years 1 to 9999")
local now = Std.DateTime.UtcNow
assert(math.abs(now:ToUnixSeconds() - os.time()) <= 2, "UtcNow follows the system clock")

-- URIs: parts, relative references and escaping.
local uri = Std.Uri.Parse("https://user:pw@Example.com/a/b/c.json?x=1&y=2#top")
assert(uri.Scheme == "https" and uri.Host == "example.com" and uri.Port == 443 and uri.IsDefaultPort)
assert(uri.UserInfo == "user:pw" and uri.AbsolutePath == "/a/b/c.json" and uri.Query == "?x=1&y=2")
assert(uri.Fragment == "#top" and uri.PathAndQuery == "/a/b/c.json?x=1&y=2")
local sibling = Std.Uri.Combine(uri, "../d.json")
assert(sibling.AbsolutePath == "/a/d.json" and sibling.Query == "", sibling.AbsoluteUri)
local live = Std.Uri.Parse("ws://host:8080/live")
assert(live.Port == 8080 and not live.IsDefaultPort)
assert(Std.Uri.TryCreate("no scheme here") == nil and not Std.Uri.IsWellFormed("/relative"))
assert(Std.Uri.EscapeDataString("a b&c/é") == "a%20b%26c%2F%C3%A9")
assert(Std.Uri.UnescapeDataString("a%20b%26c%2F%C3%A9") == "a b&c/é")
fails(function() return Std.Uri.UnescapeDataString("100%") end, "not followed by two hex digits")

-- Regular expressions: groups, every match, replacement and splitting.
local score = Std.Regex("(?<name>\\w+)=(\\d+)")
local m = score:Match("hero=12 villain=7")
assert(m.Success and m.Value == "hero=12" and m.Index == 0 and m:Named("name") == "hero" and m:Group(2) == "12")
local all = score:Matches("hero=12 villain=7")
assert(#all == 2 and all[2]:Group(1) == "villain" and all[2].Index == 8)
assert(score:Replace("hero=12 villain=7", "$2:${name}") == "12:hero 7:villain")
assert(table.concat(Std.Regex("\\s*,\\s*"):Split("a , b,c"), "|") == "a|b|c")
assert(Std.Regex("^ABC$", Std.RegexOptions.IgnoreCase + Std.RegexOptions.Multiline):IsMatch("x\nabc\ny"))
assert(not score:Match("nothing").Success and score:Match("nothing").Index == -1)
assert(#Std.Regex("x*"):Matches("aaa") == 4, "empty matches advance one character at a time")
assert(Std.Regex(Std.Regex.Escape("1+1=2?")):IsMatch("is 1+1=2?"))
fails(function() return Std.Regex("(unclosed") end, "does not compile")
fails(function() return Std.Regex("(a+)+$"):IsMatch(string.rep("a", 40) .. "b") end, "match failed")

-- Memory streams: positions, seeking past the end and partial reads.
local stream = Std.MemoryStream("head")
stream:Seek(2, Std.SeekOrigin.End)
stream:Write("tail")
assert(stream.Length == 10 and stream:ToArray() == "head\0\0tail", "the gap is filled with zeros")
stream.Position = 8
assert(stream:Read(100) == "il" and stream:ReadByte() == -1 and stream:Read(5) == "")
stream:SetLength(4)
assert(stream.Position == 4 and stream:ToArray() == "head")
fails(function() stream:Seek(-5, Std.SeekOrigin.Current) end, "outside 0..")

-- Files: inside the data folder only.
local dir = "stdlib_test/saves"
if Std.Directory.Exists("stdlib_test") then Std.Directory.Delete("stdlib_test", true) end
Std.File.WriteAllText(dir .. "/one.json", "{}")
Std.File.AppendAllText(dir .. "/one.json", "\n")
Std.File.WriteAllBytes(dir .. "/two.bin", "\1\0\2")
Std.Directory.CreateDirectory(dir .. "/sub")
assert(Std.File.ReadAllText(dir .. "/one.json") == "{}\n" and Std.File.ReadAllBytes(dir .. "/two.bin") == "\1\0\2")
assert(table.concat(Std.Directory.GetFiles(dir), ",") == dir .. "/one.json," .. dir .. "/two.bin")
assert(table.concat(Std.Directory.GetDirectories(dir), ",") == dir .. "/sub")
local entry = Std.FileSystemEntry(dir .. "/two.bin")
assert(entry.Exists and entry.Length == 3 and entry.Extension == ".bin" and entry.Name == "two.bin")
assert(math.abs(entry.LastWriteTimeUtc:ToUnixSeconds() - os.time()) < 60)
Std.File.Copy(dir .. "/two.bin", dir .. "/three.bin")
fails(function() Std.File.Copy(dir .. "/two.bin", dir .. "/three.bin") end, "cannot be copied")
Std.File.Move(dir .. "/three.bin", dir .. "/sub/three.bin")
assert(Std.File.Exists(dir .. "/sub/three.bin") and not Std.File.Exists(dir .. "/three.bin"))
for _, path in ipairs({"../outside.txt", "/etc/passwd", "stdlib_test/../../x", "C:\\x"}) do
  fails(function() return Std.File.ReadAllText(path) end, "the path '" .. path .. "'")
end
fails(function() Std.Directory.Delete(dir) end, "cannot be deleted")
Std.Directory.Delete("stdlib_test", true)
assert(not Std.Directory.Exists("stdlib_test"))

-- The collector: what a dropped table held is given back.
Std.GC.Collect()
local before = Std.GC.GetTotalMemory(true)
local big = {}
for i = 1, 100000 do big[i] = i end
assert(Std.GC.GetTotalMemory() > before + 500000, "a large table counts")
big = nil
assert(Std.GC.GetTotalMemory(true) < before + 100000, "and is collected")

-- Integer lists, counted from 1.
local list = Std.IntList({5, 3, 9})
list:Add(1)
list:Insert(1, 7)
assert(list.Count == 5 and list:Get(1) == 7 and list:IndexOf(9) == 4 and list:IndexOf(42) == nil)
list:Sort()
assert(table.concat(list:ToTable(), ",") == "1,3,5,7,9")
assert(list:Remove(5) and not list:Remove(5) and list.Count == 4)
fails(function() return list:Get(0) end, "position 0 is outside 1..4")
fails(function() list:Add(2 ^ 31) end, "out of range")
