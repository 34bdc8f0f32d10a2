#pragma once

#include <cstdlib>
#include <string>

namespace coil {

// Settings of the SDL render back end.
struct RenderSettings {
  // Debian's fonts-dejavu-core puts the default face here.
  static constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // The font file for texts without a font of their own and for overlays: the
  // environment variable COIL_FONT when set, else kSystemFontPath.
  static std::string DefaultFontPath() {
    const char* overridden = std::getenv("COIL_FONT");
    return overridden != nullptr && *overridden != '\0' ? overridden : kSystemFontPath;
  }

  std::string fontPath = DefaultFontPath();
  // Rendered lines of text not drawn for this many frames are freed.
  int textIdleFrames = 120;
  // Above this many cached lines, every line not drawn in the current frame is freed.
  int maxCachedTextLines = 4096;
  // Font faces (one per font and pixel size) not used for this many frames are closed.
  int fontIdleFrames = 600;
  // Headless targets, and windows without a hardware renderer, draw with
  // Coil's software rasteriser (bilinear filtering, a few times faster; a
  // window gets the frame with one texture copy); false draws through SDL's
  // software renderer instead.
  bool softwareRaster = true;
};

}  // namespace coil
