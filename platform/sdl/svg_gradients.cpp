/*
 * Rewrites gradient coordinates in SVG text, turning bare fractions into percentages. One pass
 * finds the linear and radial gradient opening tags in order and sends them through FixTag with
 * the attributes that suit their kind; the text between them is copied unchanged. Tags that
 * mention userSpaceOnUse are left alone, since their numbers are lengths in user space, not
 * fractions of the shape's box.
 */
#include "platform/sdl/svg_gradients.h"

#include <charconv>
#include <initializer_list>
#include <string_view>

#include "engine/log.h"

namespace eng {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// The tag's text with each named attribute that holds a bare number turned into a percentage.
std::string FixTag(std::string_view tag, std::initializer_list<std::string_view> names) {
  std::string out;
  size_t i = 0;
  while (i < tag.size()) {
    bool matched = false;
    // A name counts only after whitespace, so the "r" that ends another attribute's name does not
    // match.
    if (i > 0 && IsSpace(tag[i - 1])) {
      for (std::string_view name : names) {
        if (tag.substr(i, name.size()) != name) continue;
        size_t at = i + name.size();
        while (at < tag.size() && IsSpace(tag[at])) ++at;
        if (at >= tag.size() || tag[at] != '=') continue;
        ++at;
        while (at < tag.size() && IsSpace(tag[at])) ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) continue;
        char quote = tag[at];
        size_t end = tag.find(quote, at + 1);
        if (end == std::string_view::npos) continue;
        std::string_view value = tag.substr(at + 1, end - at - 1);
        float number = 0;
        auto [rest, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must fill the whole value: "0.5" is multiplied to 50 and gets a percent sign,
        // while "50%" stops at the sign and stays as it is.
        if (ec != std::errc() || rest != value.data() + value.size()) continue;
        out.append(tag.substr(i, at + 1 - i));
        out += FormatFloat(number * 100) + "%";
        out += quote;
        i = end + 1;
        matched = true;
        break;
      }
    }
    if (!matched) out += tag[i++];
  }
  return out;
}

}  // namespace

std::string FixGradientUnits(const std::string& svg) {
  std::string out;
  out.reserve(svg.size() + 64);
  size_t at = 0;
  while (true) {
    size_t linear = svg.find("<linearGradient", at), radial = svg.find("<radialGradient", at);
    // npos is the largest size_t, so a kind not found loses to the other.
    size_t start = std::min(linear, radial);
    if (start == std::string::npos) break;
    size_t end = svg.find('>', start);
    if (end == std::string::npos) break;
    out.append(svg, at, start - at);
    std::string_view tag(svg.data() + start, end + 1 - start);
    if (tag.find("userSpaceOnUse") != std::string_view::npos) {
      out.append(tag);
    } else if (start == linear) {
      out += FixTag(tag, {"x1", "y1", "x2", "y2"});
    } else {
      out += FixTag(tag, {"cx", "cy", "r", "fx", "fy"});
    }
    at = end + 1;
  }
  // Also keeps a gradient tag that never closes.
  out.append(svg, at, std::string::npos);
  return out;
}

}  // namespace eng
