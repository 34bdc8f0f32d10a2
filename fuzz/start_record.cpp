// A start record (--start-record FILE, the host app's JSON text) prepared
// as the coil executable prepares it: valid JSON is handed to the game byte
// for byte; anything else is refused with one line naming the fault.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "app/AppOptions.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = coil::fuzz::ScratchFolder() / "start-record.json";
  coil::fuzz::WriteFile(file, {data, size});
  coil::AppOptions options;
  options.startRecordFile = file.string();
  const std::string error = coil::PrepareAppOptions(options);

  const std::string text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document document;
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  const bool tooLarge = size > coil::AppOptions::kMaxStartRecordBytes;
  if (error.empty()) {
    COIL_FUZZ_CHECK(!tooLarge, "a start record larger than the bound was accepted");
    COIL_FUZZ_CHECK(!document.HasParseError(), "a start record that is not JSON was accepted");
    COIL_FUZZ_CHECK(options.startRecord == text, "the start record handed on differs from the file");
  } else {
    COIL_FUZZ_CHECK(document.HasParseError() || tooLarge, "a JSON start record was refused: " + error);
    COIL_FUZZ_CHECK(error.find_first_of("\r\n") == std::string::npos, "the error is more than one line: " + error);
  }
  return 0;
}
