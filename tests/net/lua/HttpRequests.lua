net = Native.NetManagerZephlyCS()
net:TesselGetRequest(base .. "/missing", {["X-Game"] = "snake"},
  function(body) tessel = body end, function(name) tessel = "error " .. name end)
net:_HttpGetRequest(base .. "/get", function(request)
  got = request.method .. " " .. request.responseCode .. " " .. tostring(request.succeeded) .. " [" .. request.text ..
    "] " .. request:GetResponseHeader("x-served-by") .. " " .. request:GetResponseHeaders()["X-Served-By"]
end)
local form = Native.WebForm()
form:AddField("a", "b c")
form:AddField("n", 3)
net:_HttpPostRequest(base .. "/form", form, function(request) posted = request.text end)
net:_HttpPostRequest(base .. "/raw", "r\0w", {["X-Seq"] = "9"}, function(request) raw = request.data end)
net:_HttpPostRequest(base .. "/none", nil, nil, function(request) none = request.method end)
net:_HttpGetRequest(base .. "/missing", function(request) missing = request.responseCode .. " " .. request.error end)
limit = Native.WebRequest.MaxBodyBytes
