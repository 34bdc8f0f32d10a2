/*
 * Runs one verb of a command line: Run looks the first word up in the verb table, Parse sorts the
 * remaining words into options and positional arguments, and the table entry's handler does the
 * work. Handlers index the positional arguments without checking, because Parse has already
 * enforced the entry's counts. Helpers and handlers report trouble by throwing, and Run turns a
 * UsageError into status 2 and other standard exceptions into status 1. The cipher key is state
 * shared through DecryptionLua, so the cipher verbs hold a KeyScope while they work.
 */
#include "PackTool.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "PackageBuilder.h"
#include "res/DecryptionLua.h"
#include "res/ZipUtility.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

// For mistakes in the command line itself: Run adds the verb's usage line to the message and
// answers kBadUsage.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// For work that could not be done: Run reaches it through its std::exception handler, prints the
// message alone and answers kFailure.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Arguments {
  // The transparent comparison lets Option search with a string_view without building a string.
  std::map<std::string, std::string, std::less<>> options;
  std::vector<std::string> positional;

  // Null means the option was not given. The pointer leads into the map, so it must not outlive
  // these Arguments.
  const std::string* Option(std::string_view name) const {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
  }
};

using Handler = int (*)(const Arguments&, std::ostream&);

struct Verb {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  std::vector<std::string_view> options;  // each takes one value
  std::size_t minimumPositional;
  std::size_t maximumPositional;
  Handler run;
};

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Failure("cannot open \"" + path.string() + "\"");
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw Failure("cannot read \"" + path.string() + "\"");
  return bytes;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ignored;
  // The error is ignored on purpose: if the folder is really missing, opening the file fails and
  // the check at the end reports it.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last buffered bytes, so the check must come after it to notice a write
  // that fails only then, as on a full disk.
  file.close();
  if (!file) throw Failure("cannot write \"" + path.string() + "\"");
}

// Uses the key file's table for the verb and restores the previous key after.
class KeyScope {
public:
  // The key is replaced only after the file has been read and its size checked. If either fails,
  // the constructor throws, the destructor does not run, and the old key is still in place.
  explicit KeyScope(const std::string* keyFile) : m_saved(DecryptionLua::Key()) {
    if (!keyFile) return;
    const auto bytes = ReadFile(*keyFile);
    if (bytes.size() != 256) {
      throw Failure("the key file \"" + *keyFile + "\" holds " + std::to_string(bytes.size()) +
                    " bytes; a key is exactly 256 bytes");
    }
    DecryptionLua::KeyTable key;
    std::copy(bytes.begin(), bytes.end(), key.begin());
    DecryptionLua::SetKey(key);
  }
  ~KeyScope() { DecryptionLua::SetKey(m_saved); }
  KeyScope(const KeyScope&) = delete;
  KeyScope& operator=(const KeyScope&) = delete;

private:
  DecryptionLua::KeyTable m_saved;
};

// Line breaks at the end are dropped, since editors tend to add one; spaces and inner line breaks
// stay part of the password. A file with nothing else in it is refused, because callers could not
// tell it from a missing option.
std::string Password(const Arguments& arguments) {
  const std::string* file = arguments.Option("--password-file");
  if (!file) return {};
  const auto bytes = ReadFile(*file);
  std::string password(bytes.begin(), bytes.end());
  while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
  if (password.empty()) throw Failure("the password file \"" + *file + "\" is empty");
  return password;
}

int Encipher(const Arguments& arguments, std::ostream& out) {
  KeyScope key(arguments.Option("--key"));
  const fs::path input = arguments.positional[0];
  // Only the file name is hashed here, while encipher-tree hashes the path below its source
  // folder. For "ui/menu.lua" that is "menu.lua" against "ui/menu.lua", so the two verbs can give
  // different start bytes; scripts directly in the source folder get the same one.
  std::uint8_t start = PackTool::StartByteFor(input.filename().generic_string());
  if (const std::string* text = arguments.Option("--start")) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number: "12a" stops before the end, "-1" and an empty text do not
    // parse as unsigned, and "300" parses but does not fit in a byte.
    if (error != std::errc() || end != text->data() + text->size() || value > 255) {
      throw UsageError("--start takes a number from 0 to 255, not \"" + *text + "\"");
    }
    start = static_cast<std::uint8_t>(value);
  }
  WriteFile(arguments.positional[1], DecryptionLua::EncryptionByteArray(ReadFile(input), start));
  out << "enciphered " << input.string() << " -> " << arguments.positional[1] << "\n";
  return PackTool::kSuccess;
}

int Decipher(const Arguments& arguments, std::ostream& out) {
  KeyScope key(arguments.Option("--key"));
  const auto content = ReadFile(arguments.positional[0]);
  if (content.empty()) throw Failure("\"" + arguments.positional[0] + "\" is empty and has no start byte");
  WriteFile(arguments.positional[1], DecryptionLua::DecryptionByteArray(content));
  out << "deciphered " << arguments.positional[0] << " -> " << arguments.positional[1] << "\n";
  return PackTool::kSuccess;
}

// Also true when both paths are the same, since the relative path is then ".". From /a/src,
// /a/src/out gives "out" and counts as inside, while /a/out gives "../out" and does not. Paths
// with no relative form, such as those on two Windows drives, give an empty path and count as
// outside.
bool IsInside(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

int EncipherTree(const Arguments& arguments, std::ostream& out) {
  KeyScope key(arguments.Option("--key"));
  const fs::path source = arguments.positional[0];
  const fs::path target = arguments.positional[1];
  std::error_code error;
  if (!fs::is_directory(source, error)) throw Failure("\"" + source.string() + "\" is not a folder");
  // Output below the source would be picked up as input by the next run and enciphered twice. The
  // canonical forms see through ".." and links, and the weak variant accepts a target that does
  // not exist yet.
  if (IsInside(fs::weakly_canonical(source, error), fs::weakly_canonical(fs::absolute(target), error))) {
    throw UsageError("the output folder must not lie inside the source folder");
  }
  // The list is complete before the first file is written, so an error while listing leaves the
  // target untouched.
  std::vector<fs::path> scripts;
  for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    // The extension is compared exactly, so a file ending in ".LUA" is left out.
    if (it->is_regular_file() && it->path().extension() == ".lua") scripts.push_back(it->path());
  }
  if (error) throw Failure("cannot list \"" + source.string() + "\": " + error.message());
  // Directory order is unspecified; sorting makes runs work through the scripts, and hit a failing
  // one, in the same order.
  std::sort(scripts.begin(), scripts.end());
  for (const auto& script : scripts) {
    // Forward slashes on every platform keep the hashed path, and with it the start byte, the same
    // everywhere.
    const std::string relative = script.lexically_relative(source).generic_string();
    WriteFile(target / relative,
              DecryptionLua::EncryptionByteArray(ReadFile(script), PackTool::StartByteFor(relative)));
  }
  out << "enciphered " << scripts.size() << " scripts into " << target.string() << "\n";
  return PackTool::kSuccess;
}

int Zip(const Arguments& arguments, std::ostream& out) {
  // The first positional argument is the archive to write; the minimum of two guarantees at least
  // one path to pack.
  const std::vector<std::string> paths(arguments.positional.begin() + 1, arguments.positional.end());
  if (!ZipUtility::Zip(paths, arguments.positional[0], Password(arguments))) {
    throw Failure("could not write \"" + arguments.positional[0] + "\"");
  }
  out << "wrote " << arguments.positional[0] << "\n";
  return PackTool::kSuccess;
}

int Unzip(const Arguments& arguments, std::ostream& out) {
  if (!ZipUtility::UnzipFile(arguments.positional[0], arguments.positional[1], Password(arguments))) {
    throw Failure("could not extract \"" + arguments.positional[0] + "\"");
  }
  out << "extracted " << arguments.positional[0] << " into " << arguments.positional[1] << "\n";
  return PackTool::kSuccess;
}

int Package(const Arguments& arguments, std::ostream& out) {
  std::optional<fs::path> layout;
  if (const std::string* file = arguments.Option("--layout")) layout = *file;
  const fs::path output = arguments.positional[1];
  // Build throws plain runtime errors, so an output folder inside the source ends with status 1
  // here, not with the 2 that encipher-tree gives.
  const PackageBuilder::Result result = PackageBuilder::Build(arguments.positional[0], output, layout);
  out << "wrote " << result.packages << " packages with " << result.assets << " assets and the manifest \"res\" into "
      << output.string() << "\n";
  if (!result.unpackaged.empty()) {
    out << result.unpackaged.size() << " assets stay built-in:";
    for (const std::string& name : result.unpackaged) out << " " << name;
    out << "\n";
  }
  return PackTool::kSuccess;
}

// Built on the first call and kept until the program ends, so Run can hold references and
// iterators into it. Help, parsing and dispatch all read this table; a new verb needs only its
// handler and an entry.
const std::vector<Verb>& Verbs() {
  static const std::vector<Verb> verbs = {
      {"encipher", "encipher [--key KEYFILE] [--start N] IN OUT",
       "encipher one script; the start byte comes from IN's file name unless --start gives it",
       {"--key", "--start"}, 2, 2, &Encipher},
      {"decipher", "decipher [--key KEYFILE] IN OUT", "decipher one enciphered script", {"--key"}, 2, 2, &Decipher},
      {"encipher-tree", "encipher-tree [--key KEYFILE] SRC_DIR OUT_DIR",
       "encipher every .lua file below SRC_DIR into the same place below OUT_DIR", {"--key"}, 2, 2, &EncipherTree},
      {"zip", "zip [--password-file FILE] OUT_ZIP PATH...",
       "pack files and folders into a ZIP archive (AES-256 with a password)", {"--password-file"}, 2,
       static_cast<std::size_t>(-1), &Zip},
      {"unzip", "unzip [--password-file FILE] ARCHIVE OUT_DIR", "extract a ZIP archive into a folder",
       {"--password-file"}, 2, 2, &Unzip},
      {"package", "package [--layout FILE] SRC_DIR OUT_DIR",
       "build resource packages and their manifest \"res\" from a resources folder (layout: SRC_DIR/packages.json)",
       {"--layout"}, 2, 2, &Package},
  };
  return verbs;
}

void PrintHelp(std::ostream& out) {
  out << "usage: coil-pack VERB [OPTIONS] ARGUMENTS\n\nverbs:\n";
  for (const auto& verb : Verbs()) out << "  " << verb.usage << "\n      " << verb.summary << "\n";
  out << "\nA KEYFILE holds the 256 bytes of the scrambler's table (default: the built-in table).\n"
         "A password FILE holds the password on its first line.\n"
         "Exit status: 0 done, 1 failed, 2 bad usage.\n";
}

// Options may stand before, between or after the positional arguments. "--start 7 a b" gives the
// option --start with "7" and the positionals "a" and "b". After a bare "--" each word is
// positional, which allows file names that begin with two dashes.
Arguments Parse(const Verb& verb, std::span<const std::string> words) {
  Arguments arguments;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && word.starts_with("--")) {
      // The whole word is looked up, so "--key=FILE" is unknown; the value has to be the next
      // word.
      if (std::find(verb.options.begin(), verb.options.end(), word) == verb.options.end()) {
        throw UsageError("unknown option " + word + " for " + std::string(verb.name));
      }
      if (i + 1 >= words.size()) throw UsageError(word + " needs a value");
      // The next word is taken as the value whatever it looks like, and a repeated option keeps
      // its last value.
      arguments.options[word] = words[++i];
    } else {
      arguments.positional.push_back(word);
    }
  }
  if (arguments.positional.size() < verb.minimumPositional ||
      arguments.positional.size() > verb.maximumPositional) {
    throw UsageError("wrong number of arguments for " + std::string(verb.name));
  }
  return arguments;
}

}  // namespace

std::uint8_t PackTool::StartByteFor(std::string_view relativePath) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // Exclusive-or before multiplication is what makes this FNV-1a; swapping the steps would change
  // the start bytes. The cast keeps bytes above 127 from being sign-extended where char is signed.
  for (const char c : relativePath) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  // Folds all four bytes of the hash into one, so that each has a say. An empty path leaves
  // 0x811C9DC5, and C5 ^ 9D ^ 1C ^ 81 gives C5, or 197.
  return static_cast<std::uint8_t>(hash ^ (hash >> 8) ^ (hash >> 16) ^ (hash >> 24));
}

int PackTool::Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    PrintHelp(err);
    return kBadUsage;
  }
  const std::string& name = arguments[0];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp(out);
    return kSuccess;
  }
  const auto& verbs = Verbs();
  const auto verb = std::find_if(verbs.begin(), verbs.end(), [&](const Verb& v) { return v.name == name; });
  if (verb == verbs.end()) {
    err << "coil-pack: unknown verb \"" << name << "\"; see coil-pack --help\n";
    return kBadUsage;
  }
  const auto rest = arguments.subspan(1);
  // Looked for before parsing, because Parse would reject --help as an unknown option or complain
  // about missing arguments.
  if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
    out << "usage: coil-pack " << verb->usage << "\n" << verb->summary << "\n";
    return kSuccess;
  }
  try {
    // The UsageError handler must stay ahead of the general one, which would otherwise catch it
    // too and answer kFailure.
    return verb->run(Parse(*verb, rest), out);
  } catch (const UsageError& error) {
    err << "coil-pack: " << error.what() << "\nusage: coil-pack " << verb->usage << "\n";
    return kBadUsage;
  } catch (const std::exception& error) {
    err << "coil-pack: " << error.what() << "\n";
    return kFailure;
  }
}

}  // namespace coil
