/*
 * Registers a byte stream and the enum that its Seek takes. Reading and writing share one
 * position: after four bytes are written to an empty stream the position is 4, and ReadByte
 * answers -1 until the script moves back.
 */
#include "bind/Bind.h"
#include "script/lua/StdlibBindings.h"
#include "script/stdlib/MemoryStream.h"

namespace coil::Lua {

void BindMemoryStream(Script::Binder& b) {
  using Stdlib::MemoryStream;
  // Seek adds its offset to the place named here, so End with an offset of -2 leaves two bytes to
  // read.
  b.Enum<MemoryStream::SeekOrigin>("Std.SeekOrigin", "What a MemoryStream's Seek offset counts from.")
      .Value("Begin", MemoryStream::SeekOrigin::Begin, "The start of the stream.")
      .Value("Current", MemoryStream::SeekOrigin::Current, "The position.")
      .Value("End", MemoryStream::SeekOrigin::End, "The end of the stream.");
  // The span handed to the second constructor only views the argument's bytes; the stream keeps a
  // copy and so does not depend on them afterwards. ReadByte marks the end with -1, which no byte
  // from 0 to 255 can equal, while Read marks it by returning fewer bytes than asked.
  b.Class<MemoryStream>("Std.MemoryStream", "A growable byte buffer (up to 64 MiB) read and written at a position.")
      .Constructor<>("An empty stream.")
      .Constructor([](std::span<const std::uint8_t> bytes) { return MemoryStream(bytes); },
                   "A stream holding a copy of the bytes, positioned at the start.", Script::Params{"bytes"})
      .Property("Length", &MemoryStream::Length, "Bytes held.")
      .Property("Position", &MemoryStream::Position, &MemoryStream::SetPosition,
                "Where the next read or write happens; past the end, a write fills the gap with zeros.")
      .Method("Seek", &MemoryStream::Seek, "Moves the position by an offset from a SeekOrigin; the new position.",
              Script::Params{"offset", "origin"})
      .Method("SetLength", &MemoryStream::SetLength, "Cuts or zero-extends the stream.", Script::Params{"length"})
      .Method("Write", &MemoryStream::Write, "Writes the bytes at the position and moves past them.",
              Script::Params{"bytes"})
      .Method("WriteByte", &MemoryStream::WriteByte, "Writes one byte (0..255).", Script::Params{"value"})
      .Method("Read", &MemoryStream::Read, "Up to so many bytes from the position; fewer at the end.",
              Script::Params{"count"})
      .Method("ReadByte", &MemoryStream::ReadByte, "The next byte, or -1 at the end.")
      .Method("ToArray", &MemoryStream::ToArray, "Every byte, whatever the position.")
      .Method("Clear", &MemoryStream::Clear, "Empties the stream.");
}

}  // namespace coil::Lua
