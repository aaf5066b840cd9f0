// A band of rows of an SVG picture, drawn on its own: the same file with its root's size
// and view box narrowed to the band, so that a big picture (a room's background) is
// rasterised on several threads at once and never needs a second whole-size copy.
#pragma once
#include <string>

namespace eng {

/// `svg`, made to draw rows [y0, y1) of its picture at w x h pixels as a picture of
/// w x (y1 - y0); empty when its root gives no plain size to work from.
std::string SvgRows(const std::string& svg, int w, int h, int y0, int y1);

}  // namespace eng
