#include "platform/lua/RecordVoiceClassLua.h"

#include "bind/Bind.h"
#include "platform/RecordVoiceClass.h"

namespace coil::Lua {

void BindRecordVoiceClass(Script::Binder& b) {
  b.Class<RecordVoiceClass>("RecordVoiceClass", "Records a voice message from the default microphone to a WAV file.")
      .Constructor<>("A recorder; nothing records until StartRecord.")
      .StaticProperty(
          "RecordFileName", [] { return std::string(RecordVoiceClass::RecordFileName); },
          "The file name pattern, \"recordFile{0}.mp3\" with {0} the user id.")
      .Method("StartRecord", &RecordVoiceClass::StartRecord,
              "Starts recording into a looping buffer of maxRecordTime seconds (1 to 600); false without a microphone.",
              Script::Params{"maxRecordTime"})
      .Method(
          "StopRecord", &RecordVoiceClass::StopRecord,
          "Stops; with isSave writes recordFile{uid}.mp3 (WAV data) into the folder and returns its seconds, else 0.",
          Script::Params{"uid", "recordLoclPath", "isSave"})
      .Method("ClearClipCache", &RecordVoiceClass::ClearClipCache, "Deletes the folder with everything in it.",
              Script::Params{"recordLoclPath"})
      .Property("isRecording", &RecordVoiceClass::IsRecording, "Whether the microphone records.")
      .Property("samplePosition", &RecordVoiceClass::SamplePosition,
                "Where the microphone writes next in its looping buffer, in samples; 0 when not recording.");
}

}  // namespace coil::Lua
