/*
 * Works on the SVG as text: it finds the root tag, cuts out its sizing attributes, works out which
 * part of the picture's own units the asked rows cover, and writes new attributes for that part
 * alone. Everything outside the root tag is copied unchanged. Each refusal is an empty string, so
 * a caller has to check for one.
 */
#include "platform/sdl/svg_strips.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

namespace eng {

namespace {

/// A plain number, in pixels ("1920", "1920px"); false for other units or none.
bool Pixels(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Written as !(out > 0) so that NaN is refused along with zero and negative sizes.
  if (end == text.c_str() || !(out > 0)) return false;
  std::string rest(end);
  return rest.empty() || rest == "px";
}

std::string Number(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

}  // namespace

std::string SvgRows(const std::string& svg, int w, int h, int y0, int y1) {
  if (w <= 0 || h <= 0 || y0 < 0 || y1 > h || y0 >= y1) return "";
  size_t open = svg.find("<svg");
  // White space has to follow the name, so a longer tag name that only begins with svg is passed
  // over.
  while (open != std::string::npos && open + 4 < svg.size() && !std::isspace(static_cast<unsigned char>(svg[open + 4])))
    open = svg.find("<svg", open + 4);
  if (open == std::string::npos) return "";
  size_t close = svg.find('>', open);
  if (close == std::string::npos) return "";
  std::string tag = svg.substr(open + 4, close - open - 4);
  bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) return "";

  static const std::regex kAttribute(
      R"re((^|\s)(width|height|viewBox|preserveAspectRatio)\s*=\s*("([^"]*)"|'([^']*)'))re");
  std::string width, height, viewBox;
  std::string kept;
  auto from = tag.cbegin();
  for (std::sregex_iterator it(tag.begin(), tag.end(), kAttribute), end; it != end; ++it) {
    const std::smatch& m = *it;
    kept.append(from, m[0].first);
    // Puts back the white space matched before the name, so the neighbouring attributes stay
    // apart. Asking for it also keeps stroke-width from matching as width.
    kept += m[1].str();
    from = m[0].second;
    std::string value = m[4].matched ? m[4].str() : m[5].str();
    if (m[2] == "width") width = value;
    if (m[2] == "height") height = value;
    if (m[2] == "viewBox") viewBox = value;
  }
  kept.append(from, tag.cend());

  double vw = 0, vh = 0, vx = 0, vy = 0;
  if (!viewBox.empty()) {
    for (char& c : viewBox)
      if (c == ',') c = ' ';
    std::istringstream in(viewBox);
    if (!(in >> vx >> vy >> vw >> vh) || !(vw > 0) || !(vh > 0)) return "";
  } else if (!Pixels(width, vw) || !Pixels(height, vh)) {
    return "";
  }
  // One scale both ways, as the whole picture would be drawn: the view box's unit in pixels.
  double unit = std::min(w / vw, h / vh);
  // With a 1920 x 1080 view box at 0,0 drawn at 960 x 540, unit is 0.5, so rows 270 to 540 give
  // top 540, rows 540 and across 1920.
  double top = vy + y0 / unit, rows = (y1 - y0) / unit, across = w / unit;
  std::string root = "<svg" + kept + " width=\"" + std::to_string(w) + "\" height=\"" +
                     std::to_string(y1 - y0) + "\" viewBox=\"" + Number(vx) + " " + Number(top) +
                     " " + Number(across) + " " + Number(rows) + "\" preserveAspectRatio=\"none\"";
  return svg.substr(0, open) + root + svg.substr(close);
}

}  // namespace eng
