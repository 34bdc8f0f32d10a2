#include "ArtGenerator.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ArtCatalogue.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

constexpr char kUsage[] =
    "usage: coil-artgen OUT_DIR\n"
    "\n"
    "Draws the demo game's sprites into OUT_DIR (made if missing) as PNG files,\n"
    "with a README.md that lists them. The same run always writes the same bytes.\n"
    "\n"
    "  -h, --help   show this text\n";

constexpr char kReadmeHead[] =
    "# Demo game art\n"
    "\n"
    "The demo game's sprites, drawn from code by `coil-artgen` (tools/artgen/). Do not edit\n"
    "them by hand: change the generator and draw them again, from the repository root:\n"
    "\n"
    "    build/tools/artgen/coil-artgen games/demo/art\n"
    "\n"
    "This file is written by the same run. Nothing random goes in, so unchanged code\n"
    "writes unchanged files.\n"
    "\n"
    "Pictures face +y, the direction of heading 0 (up in the image): eyes look up and\n"
    "the tail tapers downwards. Backgrounds are transparent except for the map tile and\n"
    "the border swatch. The scale column says how large a picture is meant to be shown:\n"
    "set it as the sprite's `pixelsPerUnit` (64 for most of the world, 256 for the\n"
    "cover); UI pictures are shown at their pixel size. Each snake skin folder holds\n"
    "the head, the two body segments that alternate along the body, and the tail.\n"
    "\n"
    "| file | size | scale | meaning |\n"
    "|---|---|---|---|\n";

std::string WritePiece(const fs::path& folder, const ArtPiece& piece) {
  Raster raster(piece.width, piece.height);
  piece.draw(raster);
  const fs::path path = folder / fs::path(piece.path);
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) return "cannot make \"" + path.parent_path().string() + "\": " + error.message();
  const std::string failure = WritePng(path.string(), piece.width, piece.height, raster.ToRgba8());
  return failure.empty() ? failure : "cannot write \"" + path.string() + "\": " + failure;
}

}  // namespace

std::string ArtGenerator::Readme() {
  std::ostringstream text;
  text << kReadmeHead;
  for (const ArtPiece& piece : ArtCatalogue()) {
    text << "| `" << piece.path << "` | " << piece.width << " x " << piece.height << " | " << piece.scale << " | "
         << piece.meaning << " |\n";
  }
  return text.str();
}

int ArtGenerator::Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && (arguments[0] == "-h" || arguments[0] == "--help")) {
    out << kUsage;
    return kSuccess;
  }
  if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') {
    err << kUsage;
    return kBadUsage;
  }
  const fs::path folder(arguments[0]);
  int written = 0;
  for (const ArtPiece& piece : ArtCatalogue()) {
    const std::string failure = WritePiece(folder, piece);
    if (!failure.empty()) {
      err << "coil-artgen: " << failure << "\n";
      return kFailure;
    }
    ++written;
  }
  const fs::path readme = folder / "README.md";
  std::ofstream file(readme, std::ios::binary | std::ios::trunc);
  file << Readme();
  file.close();
  if (!file) {
    err << "coil-artgen: cannot write \"" << readme.string() << "\"\n";
    return kFailure;
  }
  out << "wrote " << written << " pictures and README.md to " << folder.string() << "\n";
  return kSuccess;
}

}  // namespace coil
