// SDL_image's SVG reader takes the plain numbers of a gradient in bounding-box units
// (x2="1") as user-space pixels, so a sky that fades top to bottom comes out as one flat
// colour with a line at its top. Written as percentages ("100%") it reads them right; this
// rewrites them so before the picture is drawn.
#pragma once
#include <string>

namespace eng {

/// `svg` with the unitless coordinates of its bounding-box gradients made percentages.
std::string FixGradientUnits(const std::string& svg);

}  // namespace eng
