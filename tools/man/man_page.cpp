// Prints the manual page evcilik.6 made from the program's own --help text (UsageText), so
// that the two never disagree:
//     evcilik_man evcilik.6
// The help text's shape is what this reads: a first line "Evcilik: SUMMARY.", a usage line,
// headings ending in ':' at the margin, options indented by two spaces with their meaning
// after a run of spaces (and its continuation lines indented further), plain paragraphs
// indented by two spaces and examples indented by four.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runner.h"

namespace {

/// Text as roff reads it: backslashes and hyphens escaped, a leading dot or quote guarded.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

size_t Indent(const std::string& line) {
  size_t n = line.find_first_not_of(' ');
  return n == std::string::npos ? line.size() : n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: evcilik_man FILE\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  std::vector<std::string> lines;
  std::istringstream help(eng::UsageText());
  for (std::string line; std::getline(help, line);) lines.push_back(line);
  if (lines.size() < 3) return 1;

  std::string summary = lines[0].substr(lines[0].find(':') + 2);
  if (!summary.empty() && summary.back() == '.') summary.pop_back();
  out << ".TH EVCILIK 6 \"\" \"evcilik " << EVC_VERSION << "\" \"Games\"\n"
            << ".SH NAME\nevcilik \\- " << Roff(summary) << "\n"
            << ".SH SYNOPSIS\n.B evcilik\n[\\fIoptions\\fR]\n";

  bool example = false;
  auto endExample = [&] {
    if (example) out << ".fi\n";
    example = false;
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t indent = Indent(line);
    if (line.starts_with("usage:")) continue;
    if (indent == line.size()) {
      endExample();
      continue;
    }
    if (indent == 0 && line.back() == ':') {
      endExample();
      out << ".SH \"" << Upper(line.substr(0, line.size() - 1)) << "\"\n";
    } else if (indent == 2 && line[2] == '-') {
      endExample();
      // "  --scene N          start at ..."; an option as long as its column has one space.
      size_t gap = line.find("  ", 2);
      if (gap == std::string::npos) gap = line.find(' ', line.find(' ', 2) + 1);
      std::string names = line.substr(2, gap - 2);
      std::string meaning = gap == std::string::npos ? "" : line.substr(Indent(line.substr(gap)) + gap);
      out << ".TP\n.B " << Roff(names) << "\n" << Roff(meaning) << "\n";
      while (i + 1 < lines.size() && Indent(lines[i + 1]) > 4 &&
             Indent(lines[i + 1]) < lines[i + 1].size()) {
        ++i;
        out << Roff(lines[i].substr(Indent(lines[i]))) << "\n";
      }
    } else if (indent >= 4) {
      if (!example) out << ".PP\n.nf\n";
      example = true;
      out << Roff(line.substr(4)) << "\n";
    } else {
      endExample();
      // A paragraph starts after a blank line or a heading.
      const std::string& before = lines[i - 1];
      if (Indent(before) == before.size() || before.back() == ':') out << ".PP\n";
      out << Roff(line.substr(indent)) << "\n";
    }
  }
  endExample();
  out.close();
  if (!out) {
    std::cerr << "evcilik_man: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
