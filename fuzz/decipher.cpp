// The script scrambler both ways. An input is an enciphered script as it is
// stored (a start byte, then the scrambled bytes). Deciphering must agree
// with the plain definition (each byte XORed with KEY[(start + i) mod 256]),
// which the block-wise fast path must match at every length and start, and
// enciphering the result with the same start must give the input back. The
// packer's encipher and decipher verbs must make the same bytes through
// files, with the default table and with a key file of its own.

#include <array>
#include <cstdint>
#include <algorithm>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "PackTool.h"
#include "res/DecryptionLua.h"
#include "support/FuzzSupport.h"

namespace {

using coil::DecryptionLua;
using coil::PackTool;
namespace fuzz = coil::fuzz;

std::vector<std::uint8_t> PlainDecipher(const DecryptionLua::KeyTable& key, std::span<const std::uint8_t> content) {
  std::vector<std::uint8_t> plain(content.size() - 1);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = key[(content[0] + i) % 256] ^ content[i + 1];
  return plain;
}

// A table other than the default: a rotation of it by an amount the input picks.
DecryptionLua::KeyTable OtherKey(std::uint8_t shift) {
  DecryptionLua::KeyTable key = DecryptionLua::DefaultKey();
  std::rotate(key.begin(), key.begin() + 1 + shift % 255, key.end());
  return key;
}

void RunPacker(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = PackTool::Run(arguments, out, err);
  COIL_FUZZ_CHECK(status == PackTool::kSuccess, "coil-pack " + arguments.front() + " failed: " + err.str());
}

// The packer's verbs over files, with the default table or a key file.
void CheckPacker(std::span<const std::uint8_t> enciphered, const DecryptionLua::KeyTable* key) {
  const auto folder = fuzz::ScratchFolder() / "decipher";
  fuzz::Emptied(folder);
  const auto stored = folder / "stored.lua";
  const auto plain = folder / "plain.lua";
  const auto again = folder / "again.lua";
  fuzz::WriteFile(stored, enciphered);
  std::vector<std::string> keyOption;
  if (key != nullptr) {
    fuzz::WriteFile(folder / "key", *key);
    keyOption = {"--key", (folder / "key").string()};
  }
  std::vector<std::string> decipher{"decipher"};
  decipher.insert(decipher.end(), keyOption.begin(), keyOption.end());
  decipher.insert(decipher.end(), {stored.string(), plain.string()});
  RunPacker(decipher);
  const std::vector<std::uint8_t> deciphered = fuzz::ReadFile(plain);
  COIL_FUZZ_CHECK(deciphered == PlainDecipher(key != nullptr ? *key : DecryptionLua::DefaultKey(), enciphered),
                  "coil-pack decipher differs from the plain definition");
  std::vector<std::string> encipher{"encipher", "--start", std::to_string(enciphered[0])};
  encipher.insert(encipher.end(), keyOption.begin(), keyOption.end());
  encipher.insert(encipher.end(), {plain.string(), again.string()});
  RunPacker(encipher);
  COIL_FUZZ_CHECK(fuzz::ReadFile(again) == std::vector<std::uint8_t>(enciphered.begin(), enciphered.end()),
                  "coil-pack encipher does not give the stored script back");
  COIL_FUZZ_CHECK(DecryptionLua::Key() == DecryptionLua::DefaultKey(), "coil-pack left its key file's table in use");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> content(data, size);
  if (content.empty()) {
    bool refused = false;
    try {
      DecryptionLua::DecryptionByteArray(content);
    } catch (const coil::DecryptionError&) {
      refused = true;
    }
    COIL_FUZZ_CHECK(refused, "an empty input has no start byte and must be refused");
    return 0;
  }

  for (const DecryptionLua::KeyTable& key : {DecryptionLua::DefaultKey(), OtherKey(content.back())}) {
    DecryptionLua::SetKey(key);
    const std::vector<std::uint8_t> plain = DecryptionLua::DecryptionByteArray(content);
    COIL_FUZZ_CHECK(plain == PlainDecipher(key, content), "DecryptionByteArray differs from the plain definition");
    const std::vector<std::uint8_t> again = DecryptionLua::EncryptionByteArray(plain, content[0]);
    COIL_FUZZ_CHECK(again == std::vector<std::uint8_t>(content.begin(), content.end()),
                    "enciphering the deciphered script with its start byte does not give it back");
    // Every start index over the same bytes, through the in-place form.
    const std::uint8_t start = static_cast<std::uint8_t>(content[0] + size);
    std::vector<std::uint8_t> shifted(plain.size());
    DecryptionLua::Apply(key, start, plain, shifted);
    std::vector<std::uint8_t> reference(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) reference[i] = key[(start + i) % 256] ^ plain[i];
    COIL_FUZZ_CHECK(shifted == reference, "Apply differs from the plain definition at start " + std::to_string(start));
  }
  DecryptionLua::ResetKey();

  // File round trips are slower: only for the scripts a packer would see.
  if (size <= 4096) {
    CheckPacker(content, nullptr);
    const DecryptionLua::KeyTable key = OtherKey(content[0]);
    CheckPacker(content, &key);
  }
  return 0;
}
