-- Resources as game scripts load them: texts, bytes, sprites and template
-- instances from the built-in resources, names that would leave the
-- resource folder finding nothing, ZIP archives and digests.
local res = assert(Native.ResManager.GetInstance(), "the resource manager")
local Common, Crypto, Zip = Native.Common, Native.Crypto, Native.ZipUtility

local GREETING = "hello from the test game\n"
local BOM = "\xEF\xBB\xBF"

-- Texts drop the byte-order mark, bytes keep it.
assert(res:LoadText("Texts/greeting") == GREETING, "LoadText: " .. tostring(res:LoadText("Texts/greeting")))
local bytes = assert(res:LoadBytes("Texts/greeting.txt"), "LoadBytes by the whole file name")
assert(bytes == BOM .. GREETING, "LoadBytes keeps every byte")
assert(Common.RemoveBOMRetString(bytes) == GREETING, "RemoveBOMRetString")

-- Names that find nothing answer nil, whatever makes them wrong.
for _, name in ipairs({ "Texts/missing", "../game.json", "/etc/hostname", "Texts\\greeting", "" }) do
  assert(res:LoadText(name) == nil, "no text for " .. name)
end

-- Assets come back under their own class; templates as new instances.
local sprite = assert(res:LoadSprite("Sprites/star"), "the sprite")
assert(sprite.name == "star", "a sprite is named after its file: " .. tostring(sprite.name))
local marker = assert(res:Load("Templates/Marker"), "an instance of the template")
assert(marker.name == "Marker" and marker:Find("label") ~= nil, "the instance has the template's children")
assert(marker:GetComponent("SpriteRenderer").sprite.name == "star", "and its sprite")
local second = res:Load("Templates/Marker")
assert(second ~= marker, "each Load makes a new instance")
local parent = Native.Node.Create("ResTestParent", nil)
local child = assert(res:LoadUI("Templates/Marker", parent))
assert(child.parent == parent, "LoadUI puts the instance under the parent")
assert(res:Load("Templates/Missing") == nil and res:LoadSprite("Sprites/missing") == nil, "missing assets are nil")
for _, node in ipairs({ marker, second, parent }) do node:Destroy() end

-- Digests of a file and of bytes agree.
local base = os.tmpname()
local file = assert(io.open(base, "wb"))
file:write("zipped text")
file:close()
assert(Crypto.MD5File(base) == Crypto.MD5ByStrLen("zipped text", 11), "MD5File matches the digest of the bytes")
assert(Crypto.MD5File(base .. "-missing") == nil, "no digest of a missing file")
os.remove(base)

-- A ZIP round trip of the test game's text folder (beside this script),
-- unpacked again from the archive's path and from its bytes.
local function ReadAll(path)
  local handle = io.open(path, "rb")
  if handle == nil then return nil end
  local text = handle:read("a")
  handle:close()
  return text
end
local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$")
local names = {}
local callback = Zip.ZipLuaCallback()
callback.OnPostZipCB = function(entry) names[#names + 1] = entry.Name end
assert(Zip.ZipByLua({ here .. "/game/Resources/Texts" }, base .. ".zip", nil, callback), "Zip")
table.sort(names)
assert(table.concat(names, ",") == "Texts/,Texts/greeting.txt", "entries: " .. table.concat(names, ","))
assert(Zip.UnzipFile(base .. ".zip", base .. "-path"), "UnzipFile from a path")
assert(Zip.UnzipFile(ReadAll(base .. ".zip"), base .. "-bytes"), "UnzipFile from bytes")
for _, folder in ipairs({ base .. "-path", base .. "-bytes" }) do
  assert(ReadAll(folder .. "/Texts/greeting.txt") == BOM .. GREETING, "the same bytes come back in " .. folder)
  os.remove(folder .. "/Texts/greeting.txt")
  os.remove(folder .. "/Texts")
  os.remove(folder)
end
os.remove(base .. ".zip")

local finished
local unzipCallback = Zip.UnzipLuaCallback()
unzipCallback.OnFinishedCB = function(result) finished = result end
assert(Zip.UnzipFileByLua("PK\3\4 not really an archive", base .. "-bad", nil, unzipCallback) == false,
  "a broken archive is refused")
assert(finished == false, "and OnFinished says so")
