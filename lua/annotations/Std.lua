---@meta
-- Generated from the binding declarations; do not edit.

Native.Std = Native.Std or {}

---The order of the bytes of a packed number.
---@enum Std.ByteOrder
local Std_ByteOrder = {
  ---Least significant byte first (the default).
  LittleEndian = 0,
  ---Most significant byte first (network order).
  BigEndian = 1,
}
Native.Std.ByteOrder = Std_ByteOrder

---Conversions between bytes, texts and numbers; input is bounded (64 MiB, number texts 256 bytes) and a value that does not convert is an error, never wrapped or cut.
---@class Std.Convert : Std.Object
local Std_Convert = {}
Native.Std.Convert = Std_Convert

---The bytes in base64, with padding.
---@param bytes string
---@return string
function Std_Convert.ToBase64String(bytes) end

---The bytes of a base64 text; white space is skipped, anything else outside the alphabet is an error.
---@param text string
---@return string
function Std_Convert.FromBase64String(text) end

---Two upper-case hex digits per byte.
---@param bytes string
---@return string
function Std_Convert.ToHexString(bytes) end

---The bytes of an even number of hex digits, either case.
---@param text string
---@return string
function Std_Convert.FromHexString(text) end

---A 32-bit integer in base 2, 8, 10 (the default) or 16, with an optional sign (and "0x" in base 16); out of range is an error.
---@param text string
---@param base integer?
---@return integer
function Std_Convert.ToInt32(text, base) end

---The same for a 64-bit integer.
---@param text string
---@param base integer?
---@return integer
function Std_Convert.ToInt64(text, base) end

---A finite decimal number such as "-1.5e3", whatever the locale.
---@param text string
---@return number
function Std_Convert.ToDouble(text) end

---"true" or "false" in any letter case.
---@param text string
---@return boolean
function Std_Convert.ToBoolean(text) end

---An integer in decimal.
---@param value integer
---@return string
---The shortest text that reads back as the same number; integral values print without a fraction.
---@overload fun(value: number): string
---"true" or "false".
---@overload fun(value: boolean): string
---An integer in base 2, 8, 10 or 16 (lower-case digits, a sign when negative).
---@overload fun(value: integer, base: integer): string
function Std_Convert.ToString(value) end

---A number with exactly so many decimals (0..17), rounded.
---@param value number
---@param decimals integer
---@return string
function Std_Convert.ToFixed(value, decimals) end

---The bytes of a text.
---@param text string
---@return string
function Std_Convert.GetUtf8Bytes(text) end

---The bytes as text; malformed UTF-8 (overlong forms and surrogates too) is an error naming the byte.
---@param bytes string
---@return string
function Std_Convert.GetUtf8String(bytes) end

---Whether the bytes are well-formed UTF-8.
---@param bytes string
---@return boolean
function Std_Convert.IsValidUtf8(bytes) end

---4 bytes of a signed 32-bit integer.
---@param value integer
---@param byteOrder Std.ByteOrder?
---@return string
function Std_Convert.Int32ToBytes(value, byteOrder) end

---4 bytes of an unsigned 32-bit integer.
---@param value integer
---@param byteOrder Std.ByteOrder?
---@return string
function Std_Convert.UInt32ToBytes(value, byteOrder) end

---8 bytes of a 64-bit integer.
---@param value integer
---@param byteOrder Std.ByteOrder?
---@return string
function Std_Convert.Int64ToBytes(value, byteOrder) end

---4 bytes of a 32-bit float; a finite value beyond its range is an error.
---@param value number
---@param byteOrder Std.ByteOrder?
---@return string
function Std_Convert.FloatToBytes(value, byteOrder) end

---8 bytes of a 64-bit float.
---@param value number
---@param byteOrder Std.ByteOrder?
---@return string
function Std_Convert.DoubleToBytes(value, byteOrder) end

---The signed 32-bit integer at a position (from 1, the default).
---@param bytes string
---@param position integer?
---@param byteOrder Std.ByteOrder?
---@return integer
function Std_Convert.BytesToInt32(bytes, position, byteOrder) end

---The unsigned 32-bit integer at a position.
---@param bytes string
---@param position integer?
---@param byteOrder Std.ByteOrder?
---@return integer
function Std_Convert.BytesToUInt32(bytes, position, byteOrder) end

---The 64-bit integer at a position.
---@param bytes string
---@param position integer?
---@param byteOrder Std.ByteOrder?
---@return integer
function Std_Convert.BytesToInt64(bytes, position, byteOrder) end

---The 32-bit float at a position.
---@param bytes string
---@param position integer?
---@param byteOrder Std.ByteOrder?
---@return number
function Std_Convert.BytesToFloat(bytes, position, byteOrder) end

---The 64-bit float at a position.
---@param bytes string
---@param position integer?
---@param byteOrder Std.ByteOrder?
---@return number
function Std_Convert.BytesToDouble(bytes, position, byteOrder) end

---A date and time from year 1 to 9999, to the microsecond, on the local or the UTC clock. Comparisons take the readings as they stand.
---@class Std.DateTime : Std.Object
---@field Now Std.DateTime (static) (read-only) The local date and time now.
---@field UtcNow Std.DateTime (static) (read-only) The UTC date and time now.
---@field Today Std.DateTime (static) (read-only) Local midnight of today.
---@field Year integer (read-only) 1..9999.
---@field Month integer (read-only) 1..12.
---@field Day integer (read-only) Day of the month, from 1.
---@field Hour integer (read-only) 0..23.
---@field Minute integer (read-only) 0..59.
---@field Second integer (read-only) 0..59.
---@field Millisecond integer (read-only) 0..999.
---@field DayOfWeek integer (read-only) 0 for Sunday to 6 for Saturday.
---@field DayOfYear integer (read-only) 1 for January 1st.
---@field Kind Std.DateTimeKind (read-only) Which clock it is read on (DateTimeKind).
---@field IsUtc boolean (read-only) Read on the UTC clock.
---@field Date Std.DateTime (read-only) The same day at midnight.
---@field TimeOfDay Std.TimeSpan (read-only) The time since midnight (TimeSpan).
---@operator add(Std.TimeSpan): Std.DateTime
---@operator sub(Std.DateTime): Std.TimeSpan
---@operator sub(Std.TimeSpan): Std.DateTime
---@overload fun(): Std.DateTime
---@overload fun(y: integer, mo: integer, d: integer): Std.DateTime
---@overload fun(y: integer, mo: integer, d: integer, h: integer, mi: integer, s: integer): Std.DateTime
---@overload fun(y: integer, mo: integer, d: integer, h: integer, mi: integer, s: integer, ms: integer): Std.DateTime
---@overload fun(y: integer, mo: integer, d: integer, h: integer, mi: integer, s: integer, ms: integer, kind: Std.DateTimeKind): Std.DateTime
local Std_DateTime = {}
Native.Std.DateTime = Std_DateTime

---0001-01-01 00:00:00, local.
---@return Std.DateTime
---(year, month, day), local midnight.
---@overload fun(y: integer, mo: integer, d: integer): Std.DateTime
---(year, month, day, hour, minute, second), local.
---@overload fun(y: integer, mo: integer, d: integer, h: integer, mi: integer, s: integer): Std.DateTime
---(year, month, day, hour, minute, second, millisecond), local.
---@overload fun(y: integer, mo: integer, d: integer, h: integer, mi: integer, s: integer, ms: integer): Std.DateTime
---(year, month, day, hour, minute, second, millisecond, DateTimeKind).
---@overload fun(y: integer, mo: integer, d: integer, h: integer, mi: integer, s: integer, ms: integer, kind: Std.DateTimeKind): Std.DateTime
function Std_DateTime.new() end

---The UTC time so many seconds after 1970-01-01 UTC.
---@param seconds integer
---@return Std.DateTime
function Std_DateTime.FromUnixSeconds(seconds) end

---The UTC time so many milliseconds after 1970-01-01 UTC.
---@param milliseconds integer
---@return Std.DateTime
function Std_DateTime.FromUnixMilliseconds(milliseconds) end

---Reads "yyyy-MM-dd[THH:mm[:ss[.ffffff]]][Z]" (a space may stand for T); Z makes it UTC.
---@param text string
---@return Std.DateTime
function Std_DateTime.Parse(text) end

---Whether the year has a February 29th.
---@param year integer
---@return boolean
function Std_DateTime.IsLeapYear(year) end

---Days of the month (1..12) in the year.
---@param year integer
---@param month integer
---@return integer
function Std_DateTime.DaysInMonth(year, month) end

---The same instant on the local clock.
---@return Std.DateTime
function Std_DateTime:ToLocalTime() end

---The same instant on the UTC clock.
---@return Std.DateTime
function Std_DateTime:ToUniversalTime() end

---Whole seconds since 1970-01-01 UTC.
---@return integer
function Std_DateTime:ToUnixSeconds() end

---Whole milliseconds since 1970-01-01 UTC.
---@return integer
function Std_DateTime:ToUnixMilliseconds() end

---Later by a TimeSpan; an error outside years 1 to 9999.
---@param span Std.TimeSpan
---@return Std.DateTime
function Std_DateTime:Add(span) end

---Later by so many days (negative: earlier).
---@param days number
---@return Std.DateTime
function Std_DateTime:AddDays(days) end

---Later by so many hours.
---@param hours number
---@return Std.DateTime
function Std_DateTime:AddHours(hours) end

---Later by so many minutes.
---@param minutes number
---@return Std.DateTime
function Std_DateTime:AddMinutes(minutes) end

---Later by so many seconds.
---@param seconds number
---@return Std.DateTime
function Std_DateTime:AddSeconds(seconds) end

---Later by so many milliseconds.
---@param milliseconds number
---@return Std.DateTime
function Std_DateTime:AddMilliseconds(milliseconds) end

---Calendar months later; the day is clamped to the month's length.
---@param months integer
---@return Std.DateTime
function Std_DateTime:AddMonths(months) end

---Calendar years later; February 29th becomes the 28th.
---@param years integer
---@return Std.DateTime
function Std_DateTime:AddYears(years) end

---The time from another date to this one.
---@param other Std.DateTime
---@return Std.TimeSpan
---Earlier by a TimeSpan.
---@overload fun(self: Std.DateTime, span: Std.TimeSpan): Std.DateTime
function Std_DateTime:Subtract(other) end

---Formatted: yyyy yy MM M dd d HH H mm m ss s fff ffffff, 'quoted text' as it is.
---@param format string
---@return string
---"yyyy-MM-dd HH:mm:ss".
---@overload fun(self: Std.DateTime): string
function Std_DateTime:ToString(format) end

---"yyyy-MM-ddTHH:mm:ss.ffffff", with Z when UTC.
---@return string
function Std_DateTime:ToIsoString() end

---Which clock a date and time is read on.
---@enum Std.DateTimeKind
local Std_DateTimeKind = {
  ---The machine's local time.
  Local = 0,
  ---Coordinated universal time.
  Utc = 1,
}
Native.Std.DateTimeKind = Std_DateTimeKind

---Folders inside the persistent data folder, named by relative paths; a path that is absolute, holds '..' or leads out through a symbolic link is refused.
---@class Std.Directory : Std.Object
local Std_Directory = {}
Native.Std.Directory = Std_Directory

---Whether the folder exists.
---@param path string
---@return boolean
function Std_Directory.Exists(path) end

---Makes the folder and its missing parents.
---@param path string
function Std_Directory.CreateDirectory(path) end

---Deletes the folder; one that is not empty only with true.
---@param path string
---@param recursive boolean
---Deletes an empty folder.
---@overload fun(path: string)
function Std_Directory.Delete(path, recursive) end

---Paths of the files in the folder, sorted.
---@param path string
---@return string[]
function Std_Directory.GetFiles(path) end

---Paths of the folders in the folder, sorted.
---@param path string
---@return string[]
function Std_Directory.GetDirectories(path) end

---Everything in the folder, as FileSystemEntry records sorted by path.
---@param path string
---@return Std.FileSystemEntry[]
function Std_Directory.GetEntries(path) end

---Moves or renames a folder; the target must not exist.
---@param from string
---@param to string
function Std_Directory.Move(from, to) end

---Files inside the persistent data folder, under the rules of Std.Directory; reads and writes up to 64 MiB.
---@class Std.File : Std.Object
local Std_File = {}
Native.Std.File = Std_File

---Whether the file exists.
---@param path string
---@return boolean
function Std_File.Exists(path) end

---The file's text.
---@param path string
---@return string
function Std_File.ReadAllText(path) end

---The file's bytes.
---@param path string
---@return string
function Std_File.ReadAllBytes(path) end

---Replaces the file with the text, making its folders.
---@param path string
---@param text string
function Std_File.WriteAllText(path, text) end

---Replaces the file with the bytes, making its folders.
---@param path string
---@param bytes string
function Std_File.WriteAllBytes(path, bytes) end

---Adds the text at the file's end, making the file if needed.
---@param path string
---@param text string
function Std_File.AppendAllText(path, text) end

---Deletes the file; none there is no error.
---@param path string
function Std_File.Delete(path) end

---Copies a file; an existing target only with true.
---@param from string
---@param to string
---@param overwrite boolean
---Copies a file to a target that does not exist.
---@overload fun(from: string, to: string)
function Std_File.Copy(from, to, overwrite) end

---Moves or renames a file; the target must not exist.
---@param from string
---@param to string
function Std_File.Move(from, to) end

---What a listing or a look-up tells about a file or folder.
---@class Std.FileSystemEntry : Std.Object
---@field Name string (read-only) The last part of the path.
---@field Extension string (read-only) ".json"; empty when none.
---@field Path string (read-only) The path inside the data folder.
---@field Exists boolean (read-only) Whether anything was there.
---@field IsDirectory boolean (read-only) Whether it is a folder.
---@field Length integer (read-only) Bytes of a file; 0 for a folder.
---@field LastWriteTimeUtc Std.DateTime (read-only) When it was last written (DateTime, UTC).
---@overload fun(path: string): Std.FileSystemEntry
local Std_FileSystemEntry = {}
Native.Std.FileSystemEntry = Std_FileSystemEntry

---Looks the path up in the persistent data folder.
---@param path string
---@return Std.FileSystemEntry
function Std_FileSystemEntry.new(path) end

---The script environment's garbage collector.
---@class Std.GC : Std.Object
local Std_GC = {}
Native.Std.GC = Std_GC

---Runs a full collection now.
---Takes ().
---@param ... any
---@return any
function Std_GC.Collect(...) end

---Bytes the script environment holds; with true after a full collection.
---Takes (collectFirst: boolean?) -> integer.
---@param ... any
---@return any
function Std_GC.GetTotalMemory(...) end

---One incremental step, as if so many kilobytes were allocated; whether a cycle ended.
---Takes (kilobytes: integer?) -> boolean.
---@param ... any
---@return any
function Std_GC.Step(...) end

---A list of 32-bit integers; positions count from 1, as in Lua tables.
---@class Std.IntList : Std.Object
---@field Count integer (read-only) Values held.
---@overload fun(): Std.IntList
---@overload fun(values: integer[]): Std.IntList
local Std_IntList = {}
Native.Std.IntList = Std_IntList

---An empty list.
---@return Std.IntList
---A list of the table's values.
---@overload fun(values: integer[]): Std.IntList
function Std_IntList.new() end

---The value at a position; an error outside 1..Count.
---@param position integer
---@return integer
function Std_IntList:Get(position) end

---Replaces the value at a position.
---@param position integer
---@param value integer
function Std_IntList:Set(position, value) end

---Appends a value.
---@param value integer
function Std_IntList:Add(value) end

---Appends a table's values.
---@param values integer[]
function Std_IntList:AddRange(values) end

---Inserts before a position; Count + 1 appends.
---@param position integer
---@param value integer
function Std_IntList:Insert(position, value) end

---Removes the value at a position.
---@param position integer
function Std_IntList:RemoveAt(position) end

---Removes the first equal value; whether there was one.
---@param value integer
---@return boolean
function Std_IntList:Remove(value) end

---Removes every value.
function Std_IntList:Clear() end

---Whether an equal value is held.
---@param value integer
---@return boolean
function Std_IntList:Contains(value) end

---The position of the first equal value; nil when none.
---@param value integer
---@return integer?
function Std_IntList:IndexOf(value) end

---Sorts in increasing order.
function Std_IntList:Sort() end

---Reverses the order.
function Std_IntList:Reverse() end

---The values as a new table.
---@return integer[]
function Std_IntList:ToTable() end

---A growable byte buffer (up to 64 MiB) read and written at a position.
---@class Std.MemoryStream : Std.Object
---@field Length integer (read-only) Bytes held.
---@field Position integer Where the next read or write happens; past the end, a write fills the gap with zeros.
---@overload fun(): Std.MemoryStream
---@overload fun(bytes: string): Std.MemoryStream
local Std_MemoryStream = {}
Native.Std.MemoryStream = Std_MemoryStream

---An empty stream.
---@return Std.MemoryStream
---A stream holding a copy of the bytes, positioned at the start.
---@overload fun(bytes: string): Std.MemoryStream
function Std_MemoryStream.new() end

---Moves the position by an offset from a SeekOrigin; the new position.
---@param offset integer
---@param origin Std.SeekOrigin
---@return integer
function Std_MemoryStream:Seek(offset, origin) end

---Cuts or zero-extends the stream.
---@param length integer
function Std_MemoryStream:SetLength(length) end

---Writes the bytes at the position and moves past them.
---@param bytes string
function Std_MemoryStream:Write(bytes) end

---Writes one byte (0..255).
---@param value integer
function Std_MemoryStream:WriteByte(value) end

---Up to so many bytes from the position; fewer at the end.
---@param count integer
---@return string
function Std_MemoryStream:Read(count) end

---The next byte, or -1 at the end.
---@return integer
function Std_MemoryStream:ReadByte() end

---Every byte, whatever the position.
---@return string
function Std_MemoryStream:ToArray() end

---Empties the stream.
function Std_MemoryStream:Clear() end

---The base object. Every native object, whatever its class, answers these members as methods too (obj:GetType(), obj:Equals(other), ...) unless its class has its own of the same name; Native.isKindOf(obj, Native.Std.Object) is true for each.
---@class Std.Object
local Std_Object = {}
Native.Std.Object = Std_Object

---The name of the object's class, as scripts name it.
---Takes (object: any) -> string.
---@param ... any
---@return any
function Std_Object.GetType(...) end

---The object's text, as tostring gives it.
---Takes (object: any) -> string.
---@param ... any
---@return any
function Std_Object.ToString(...) end

---Whether the two are equal: the class's own equality for values, the same native object otherwise.
---Takes (object: any, other: any) -> boolean.
---@param ... any
---@return any
function Std_Object.Equals(...) end

---Whether the two handles stand for the same native object (or are the same value); never a value comparison.
---Takes (object: any, other: any) -> boolean.
---@param ... any
---@return any
function Std_Object.ReferenceEquals(...) end

---A non-negative 32-bit hash that equal objects share: the object's identity, a value's text (zero unsigned), or for a value class without a text its name.
---Takes (object: any) -> integer.
---@param ... any
---@return any
function Std_Object.GetHashCode(...) end

---Whether it is a native object that has not been destroyed (the opposite of Native.isNull for handles).
---Takes (object: any) -> boolean.
---@param ... any
---@return any
function Std_Object.IsAlive(...) end

---A compiled PCRE2 pattern (UTF-8). Patterns up to 4 KiB, subjects up to 4 MiB; a match that does too much work fails with an error instead of running on.
---@class Std.Regex : Std.Object
---@field Pattern string (read-only) The pattern as given.
---@field Options integer (read-only) The options as given.
---@field CaptureCount integer (read-only) Capture groups in the pattern.
---@overload fun(pattern: string): Std.Regex
---@overload fun(pattern: string, options: integer): Std.Regex
local Std_Regex = {}
Native.Std.Regex = Std_Regex

---Compiles a pattern; an error names the offset.
---@param pattern string
---@return Std.Regex
---Compiles a pattern with RegexOptions added together.
---@overload fun(pattern: string, options: integer): Std.Regex
function Std_Regex.new(pattern) end

---The text with every metacharacter escaped, to match it literally.
---@param s string
---@return string
function Std_Regex.Escape(s) end

---Whether the pattern matches anywhere in the subject.
---@param subject string
---@return boolean
function Std_Regex:IsMatch(subject) end

---The first match at or after the byte offset (0 for the start).
---@param subject string
---@param start integer
---@return Std.RegexMatch
---The first match.
---@overload fun(self: Std.Regex, subject: string): Std.RegexMatch
function Std_Regex:Match(subject, start) end

---Every match, left to right, as a table of RegexMatch.
---@param subject string
---@return Std.RegexMatch[]
function Std_Regex:Matches(subject) end

---Every match replaced; $1, ${name} and $$ stand for groups and '$'.
---@param subject string
---@param replacement string
---@return string
function Std_Regex:Replace(subject, replacement) end

---The pieces between matches, as a table of strings.
---@param subject string
---@return string[]
function Std_Regex:Split(subject) end

---One match of a Regex; byte offsets count from 0.
---@class Std.RegexMatch : Std.Object
---@field Success boolean (read-only) Whether anything matched.
---@field Value string (read-only) The matched text; empty for a failed match.
---@field Index integer (read-only) Byte offset of the match; -1 for a failed match.
---@field Length integer (read-only) Bytes matched.
---@field GroupCount integer (read-only) Groups, the whole match (group 0) included.
local Std_RegexMatch = {}
Native.Std.RegexMatch = Std_RegexMatch

---The text of group n (0: the whole match); nil if it took no part.
---@param n integer
---@return string?
function Std_RegexMatch:Group(n) end

---Byte offset of group n; -1 if it took no part.
---@param n integer
---@return integer
function Std_RegexMatch:GroupIndex(n) end

---The text of the named group; nil if it took no part.
---@param name string
---@return string?
function Std_RegexMatch:Named(name) end

---Options of a Regex, added together.
---@enum Std.RegexOptions
local Std_RegexOptions = {
  ---None.
  None = 0,
  ---Letters match either case.
  IgnoreCase = 1,
  ---^ and $ match at every line.
  Multiline = 2,
  ---. matches a newline too.
  Singleline = 4,
  ---Whitespace and # comments in the pattern are ignored.
  IgnorePatternWhitespace = 8,
}
Native.Std.RegexOptions = Std_RegexOptions

---What a MemoryStream's Seek offset counts from.
---@enum Std.SeekOrigin
local Std_SeekOrigin = {
  ---The start of the stream.
  Begin = 0,
  ---The position.
  Current = 1,
  ---The end of the stream.
  End = 2,
}
Native.Std.SeekOrigin = Std_SeekOrigin

---A signed length of time, to the microsecond.
---@class Std.TimeSpan : Std.Object
---@field Days integer (read-only) Whole days, with the span's sign.
---@field Hours integer (read-only) Hours of the last day, -23..23.
---@field Minutes integer (read-only) Minutes of the last hour, -59..59.
---@field Seconds integer (read-only) Seconds of the last minute, -59..59.
---@field Milliseconds integer (read-only) Milliseconds of the last second, -999..999.
---@field Microseconds integer (read-only) The whole span in microseconds.
---@field TotalDays number (read-only) The whole span in days.
---@field TotalHours number (read-only) The whole span in hours.
---@field TotalMinutes number (read-only) The whole span in minutes.
---@field TotalSeconds number (read-only) The whole span in seconds.
---@field TotalMilliseconds number (read-only) The whole span in milliseconds.
---@operator add(Std.TimeSpan): Std.TimeSpan
---@operator sub(Std.TimeSpan): Std.TimeSpan
---@operator unm: Std.TimeSpan
---@overload fun(): Std.TimeSpan
---@overload fun(h: integer, m: integer, s: integer): Std.TimeSpan
---@overload fun(d: integer, h: integer, m: integer, s: integer): Std.TimeSpan
---@overload fun(d: integer, h: integer, m: integer, s: integer, ms: integer): Std.TimeSpan
local Std_TimeSpan = {}
Native.Std.TimeSpan = Std_TimeSpan

---Zero.
---@return Std.TimeSpan
---(hours, minutes, seconds); parts may be negative or exceed their unit.
---@overload fun(h: integer, m: integer, s: integer): Std.TimeSpan
---(days, hours, minutes, seconds).
---@overload fun(d: integer, h: integer, m: integer, s: integer): Std.TimeSpan
---(days, hours, minutes, seconds, milliseconds).
---@overload fun(d: integer, h: integer, m: integer, s: integer, ms: integer): Std.TimeSpan
function Std_TimeSpan.new() end

---A span of so many days, rounded to the microsecond.
---@param days number
---@return Std.TimeSpan
function Std_TimeSpan.FromDays(days) end

---A span of so many hours.
---@param hours number
---@return Std.TimeSpan
function Std_TimeSpan.FromHours(hours) end

---A span of so many minutes.
---@param minutes number
---@return Std.TimeSpan
function Std_TimeSpan.FromMinutes(minutes) end

---A span of so many seconds.
---@param seconds number
---@return Std.TimeSpan
function Std_TimeSpan.FromSeconds(seconds) end

---A span of so many milliseconds.
---@param milliseconds number
---@return Std.TimeSpan
function Std_TimeSpan.FromMilliseconds(milliseconds) end

---A span of so many microseconds.
---@param micro integer
---@return Std.TimeSpan
function Std_TimeSpan.FromMicroseconds(micro) end

---Reads "[-][d.]hh:mm:ss[.ffffff]", as tostring writes it.
---@param text string
---@return Std.TimeSpan
function Std_TimeSpan.Parse(text) end

---The sum; an error when it overflows.
---@param other Std.TimeSpan
---@return Std.TimeSpan
function Std_TimeSpan:Add(other) end

---The difference.
---@param other Std.TimeSpan
---@return Std.TimeSpan
function Std_TimeSpan:Subtract(other) end

---The span with the other sign.
---@return Std.TimeSpan
function Std_TimeSpan:Negate() end

---The span without its sign.
---@return Std.TimeSpan
function Std_TimeSpan:Duration() end

---An absolute URI taken apart: scheme, user information, host, port, path, query, fragment.
---@class Std.Uri : Std.Object
---@field AbsoluteUri string (read-only) The whole URI, normalised.
---@field Scheme string (read-only) "https", in lower case.
---@field UserInfo string (read-only) "user:password" before the host; empty when none.
---@field Host string (read-only) The host name or address; empty when none.
---@field Port integer (read-only) The port given, else the scheme's usual one, else -1.
---@field IsDefaultPort boolean (read-only) No port given, or the scheme's usual one.
---@field AbsolutePath string (read-only) The path, "/" at least.
---@field Query string (read-only) "?a=1"; empty when none.
---@field Fragment string (read-only) "#top"; empty when none.
---@field PathAndQuery string (read-only) The path followed by the query.
local Std_Uri = {}
Native.Std.Uri = Std_Uri

---Parses an absolute URI; an error if it is not one.
---@param text string
---@return Std.Uri
function Std_Uri.Parse(text) end

---A reference ("../a?b", or another absolute URI) resolved against a base URI.
---@param base Std.Uri
---@param relative string
---@return Std.Uri
function Std_Uri.Combine(base, relative) end

---The URI, or nil when the text is not an absolute URI.
---@param text string
---@return Std.Uri?
function Std_Uri.TryCreate(text) end

---Whether the text is an absolute URI.
---@param text string
---@return boolean
function Std_Uri.IsWellFormed(text) end

---Percent-encodes every byte but letters, digits and - . _ ~.
---@param text string
---@return string
function Std_Uri.EscapeDataString(text) end

---Decodes every %XX; an error for a '%' without two hex digits.
---@param text string
---@return string
function Std_Uri.UnescapeDataString(text) end

