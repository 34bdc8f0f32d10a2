/*
 * Gathers each section's pictures into one list; call order sets output order.
 */
#include "ArtCatalogue.h"

namespace coil {

std::vector<ArtPiece> ArtCatalogue() {
  std::vector<ArtPiece> pieces;
  AddSnakeArt(pieces);
  AddPickupArt(pieces);
  AddEmoteArt(pieces);
  AddSceneArt(pieces);
  return pieces;
}

}  // namespace coil
