-- What scripts see of the voice recorder. Headless, the microphone is SDL's
-- dummy driver: it records silence.
local recorder = Native.RecordVoiceClass.new()
assert(Native.RecordVoiceClass.RecordFileName == "recordFile{0}.mp3", "the file name pattern")
assert(recorder:StopRecord(1, "unused", true) == 0, "no recording: 0")
assert(not recorder:StartRecord(0), "a buffer of 0 s is refused")

local folder = os.tmpname()
os.remove(folder)
assert(recorder:StartRecord(2) and recorder.isRecording, "the dummy microphone records")
local ok, err = pcall(recorder.StopRecord, recorder, 7, folder, true)
assert(not ok and tostring(err):find("does not exist"), "a missing folder is an error: " .. tostring(err))
assert(not recorder.isRecording, "the microphone stopped")
recorder:ClearClipCache(folder)
print("voice test: the recorder answered")
