local zipped, finished = {}, nil
local cb = Native.ZipUtility.ZipLuaCallback()
cb.OnPreZipCB = function(entry) return not entry.Name:find("skip") end
cb.OnPostZipCB = function(entry) zipped[#zipped + 1] = entry.Name end
cb.OnFinishedCB = function(result) finished = result end
assert(Native.ZipUtility.ZipByLua({root .. "/in/pack"}, root .. "/out.zip", "", cb))
assert(finished == true)
table.sort(zipped)
zippedNames = table.concat(zipped, ",")

local file = io.open(root .. "/out.zip", "rb")
local bytes = file:read("a")
file:close()
local unzipped = {}
local ucb = Native.ZipUtility.UnzipLuaCallback()
ucb.OnPostUnzipCB = function(entry) unzipped[#unzipped + 1] = entry.Name end
assert(Native.ZipUtility.UnzipFileByLua(bytes, root .. "/fromBytes", "", ucb))
assert(Native.ZipUtility.UnzipFile(root .. "/out.zip", root .. "/fromPath"))
unzippedCount = #unzipped
