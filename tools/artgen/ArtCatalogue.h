#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace coil {

// One picture the generator writes.
struct ArtPiece {
  std::string path;  // below the output folder, "/" separated
  int width = 0;
  int height = 0;
  std::string scale;  // how large it is meant to be shown
  std::string meaning;
  std::function<void(Raster&)> draw;
};

// Every picture of the demo game, in the order they are written and listed.
std::vector<ArtPiece> ArtCatalogue();

// The catalogue's sections, one per source file.
void AddSnakeArt(std::vector<ArtPiece>& pieces);
void AddPickupArt(std::vector<ArtPiece>& pieces);
void AddEmoteArt(std::vector<ArtPiece>& pieces);
void AddSceneArt(std::vector<ArtPiece>& pieces);

}  // namespace coil
