#include "engine/resources.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/animation.h"
#include "engine/log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Tried in this order for a path given without its extension.
constexpr const char* kExtensions[] = {".svg", ".png", ".json", ".wav", ".ogg"};

// Follows links, so a link to a regular file counts, which is why Find still asks InsideRoot
// afterwards. With the error code a failed lookup is simply false instead of an exception.
bool IsFile(const std::string& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// The dot must come after the last slash and not directly behind it: "v1.2/cat" and "cats/.x" have
// no extension, "cats/1.png" has one. Find tries kExtensions only when this is false, so
// "cat.happy" is looked up exactly as written.
bool HasExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

/// At most `limit` bytes from the start of a file (the headers we read are near the start).
std::string ReadHead(const std::string& file, size_t limit) {
  std::ifstream in(file, std::ios::binary);
  std::string data(limit, '\0');
  in.read(data.data(), static_cast<std::streamsize>(limit));
  // A file shorter than the limit ends in a failed read, but gcount still tells how much arrived.
  // A file that cannot be opened gives an empty string, which the size readers turn down.
  data.resize(static_cast<size_t>(in.gcount()));
  return data;
}

// Most significant byte first, as PNG stores numbers: 00 00 01 00 gives 256. The caller must have
// made sure that four bytes exist at that offset. The cast through unsigned char keeps bytes of
// 0x80 and above from spreading their sign into the upper bits.
uint32_t Big32(const std::string& d, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Least significant byte first, as RIFF and Ogg store numbers: 00 01 00 00 gives 256. The
// precondition is that of Big32.
uint32_t Little32(const std::string& d, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])); };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

/// A natural size read from a picture's header: the size, or what is wrong with the one the
/// file names (neither when it names none that can be read: the default size stands).
struct HeaderSize {
  std::optional<Vec2> size;
  std::string problem;
};

constexpr const char* kNotFinite = "its size is not a finite positive number";

HeaderSize Checked(double w, double h) {
  if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)) return {{}, kNotFinite};
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    return {{}, "its size is beyond " + std::to_string(kMaxPictureSide) + " pixels a side"};
  return {Vec2(static_cast<float>(w), static_cast<float>(h)), {}};
}

HeaderSize PngSize(const std::string& head) {
  static const std::string kSignature = "\x89PNG\r\n\x1a\n";
  if (head.size() < 24 || head.compare(0, 8, kSignature) != 0 || head.compare(12, 4, "IHDR") != 0)
    return {};
  return Checked(Big32(head, 16), Big32(head, 20));
}

/// The number at the start of `text`, `text` moved past it. A number too big for a double is
/// infinite; "inf" and "nan" are read too (the number reader takes them), for the caller to
/// refuse.
std::optional<double> SvgNumber(std::string_view& text) {
  const char* from = text.data();
  const char* stop = from + text.size();
  if (from < stop && *from == '+') ++from;  // from_chars takes no '+'
  double value = 0;
  auto [next, ec] = std::from_chars(from, stop, value);
  if (ec == std::errc::result_out_of_range) {
    value = (from < stop && *from == '-') ? -HUGE_VAL : HUGE_VAL;
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<size_t>(next - text.data()));
  return value;
}

/// An SVG length in pixels ("120", "120px", "3in"); nothing for relative units ("50%", "2em").
/// It may be infinite or not positive: the caller checks.
std::optional<double> SvgLength(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  auto value = SvgNumber(text);
  if (!value) return std::nullopt;
  std::string_view unit = text;
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  // Absolute units at the 96 pixels per inch that SVG renderers use.
  if (unit.empty() || unit == "px") return *value;
  if (unit == "pt") return *value * 96.0 / 72.0;
  if (unit == "pc") return *value * 16.0;
  if (unit == "in") return *value * 96.0;
  if (unit == "cm") return *value * 96.0 / 2.54;
  if (unit == "mm") return *value * 96.0 / 25.4;
  return std::nullopt;
}

/// The attributes of the root <svg> element, read without a full XML parser.
std::optional<std::map<std::string, std::string>> SvgRootAttributes(const std::string& head) {
  size_t at = 0;
  while (true) {
    at = head.find("<svg", at);
    if (at == std::string::npos) return std::nullopt;
    // The character behind "<svg" must end the name, otherwise a longer element name would match.
    // When the text stops right there, the '\0' matches nothing and the search goes on to fail.
    char after = at + 4 < head.size() ? head[at + 4] : '\0';
    if (after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '>' ||
        after == '/')
      break;
    at += 4;
  }
  std::map<std::string, std::string> attributes;
  size_t i = at + 4;
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  // Each turn reads one name and its quoted value. The loop ends with the tag, or at a value that
  // is malformed or cut off, and keeps the attributes read before that point.
  while (i < head.size()) {
    while (i < head.size() && isSpace(head[i])) ++i;
    if (i >= head.size() || head[i] == '>' || head[i] == '/') break;
    size_t nameStart = i;
    while (i < head.size() && !isSpace(head[i]) && head[i] != '=' && head[i] != '>') ++i;
    std::string name = head.substr(nameStart, i - nameStart);
    while (i < head.size() && isSpace(head[i])) ++i;
    // A name without a value is dropped. The index already stands behind it, so the loop still
    // moves forward.
    if (i >= head.size() || head[i] != '=') continue;
    ++i;
    while (i < head.size() && isSpace(head[i])) ++i;
    if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) break;
    char quote = head[i++];
    size_t end = head.find(quote, i);
    if (end == std::string::npos) break;
    attributes[name] = head.substr(i, end - i);
    i = end + 1;
  }
  return attributes;
}

HeaderSize SvgSize(const std::string& head) {
  auto attributes = SvgRootAttributes(head);
  if (!attributes) return {};
  auto get = [&](const char* name) -> std::optional<double> {
    auto it = attributes->find(name);
    if (it == attributes->end()) return std::nullopt;
    return SvgLength(it->second);
  };
  auto w = get("width"), h = get("height");
  if (w && h) return Checked(*w, *h);
  // A width or height alone that is no size at all is as wrong as both.
  if ((w && !std::isfinite(*w)) || (h && !std::isfinite(*h))) return {{}, kNotFinite};
  auto box = attributes->find("viewBox");
  if (box == attributes->end()) return {};
  std::string text = box->second;
  for (char& c : text)
    if (c == ',' || c == '\t' || c == '\n' || c == '\r') c = ' ';
  double values[4];
  std::string_view rest(text);
  for (double& v : values) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    auto number = SvgNumber(rest);
    if (!number) return {};
    v = *number;
  }
  return Checked(values[2], values[3]);
}

/// Seconds of sound in a WAV file: the data chunk's bytes over the format's byte rate.
std::optional<float> WavLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string header(12, '\0');
  if (!in.read(header.data(), 12) || header.compare(0, 4, "RIFF") != 0 ||
      header.compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  std::error_code ec;
  uint64_t fileSize = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  uint32_t byteRate = 0;
  uint64_t at = 12;
  // Walks the chunks behind the 12-byte RIFF header, each with a 4-byte name and a 4-byte size.
  // The condition also keeps the subtraction of body from fileSize below from wrapping.
  while (at + 8 <= fileSize) {
    std::string chunk(8, '\0');
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(chunk.data(), 8)) return std::nullopt;
    // Held in 64 bits so that a size near the 32-bit limit cannot wrap the next chunk's offset
    // back to an earlier place and loop forever.
    uint64_t size = Little32(chunk, 4);
    uint64_t body = at + 8;
    if (chunk.compare(0, 4, "fmt ") == 0 && size >= 12) {
      std::string fmt(12, '\0');
      if (!in.read(fmt.data(), 12)) return std::nullopt;
      // The byte rate follows the format tag (2 bytes), the channel count (2) and the sample rate
      // (4), hence offset 8. It must be known before the data chunk is met.
      byteRate = Little32(fmt, 8);
    } else if (chunk.compare(0, 4, "data") == 0) {
      if (byteRate == 0) return std::nullopt;
      // Streamed recordings leave the size unset (0 or all ones): what the file holds counts.
      uint64_t bytes = std::min(size, fileSize - body);
      if (size == 0) bytes = fileSize - body;
      // 352800 bytes at 176400 bytes a second (44100 Hz, stereo, 16 bits) give 2 seconds.
      return static_cast<float>(static_cast<double>(bytes) / byteRate);
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

/// Seconds of sound in an Ogg Vorbis file: the last page's granule position (the sample count
/// so far) over the sample rate of the identification header on the first page.
std::optional<float> OggLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(64, '\0');
  if (!in.read(head.data(), 27) || head.compare(0, 4, "OggS") != 0) return std::nullopt;
  // The page header is 27 bytes long and its last byte counts the entries of the segment table
  // that follows. The first packet starts behind that table, so its place varies with this count.
  const size_t segments = static_cast<unsigned char>(head[26]);
  in.seekg(static_cast<std::streamoff>(27 + segments));
  std::string id(16, '\0');
  if (!in.read(id.data(), 16) || id.compare(0, 7, "\x01vorbis") != 0) return std::nullopt;
  // The packet holds 7 bytes of type and name, 4 of version and 1 of channel count before the
  // sample rate.
  const uint32_t rate = Little32(id, 12);
  if (rate == 0) return std::nullopt;

  std::error_code ec;
  const uint64_t fileSize = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  // The last page starts within its largest possible size of the end.
  const uint64_t tail = std::min<uint64_t>(fileSize, 65307);
  // The limit of 65307 is a 27-byte header, 255 table entries and 255 segments of 255 bytes.
  // Shorter files are read whole.
  std::string end(tail, '\0');
  in.seekg(static_cast<std::streamoff>(fileSize - tail));
  if (!in.read(end.data(), static_cast<std::streamsize>(tail))) return std::nullopt;
  const size_t page = end.rfind("OggS");
  // The granule position takes 8 bytes from offset 6 of the page, so 14 must be there.
  if (page == std::string::npos || page + 14 > end.size()) return std::nullopt;
  const uint64_t granule = Little32(end, page + 6) | (uint64_t{Little32(end, page + 10)} << 32);
  if (granule == ~uint64_t{0}) return std::nullopt;  // a page that ends no packet
  // A granule position of 88200 at 44100 samples a second gives 2 seconds.
  return static_cast<float>(static_cast<double>(granule) / rate);
}

/// The cached entry of `path`, made with its file (or marked missing) on first use; true
/// when it was made just now.
template <class T, class FindFile>
std::pair<T*, bool> CacheEntry(std::map<std::string, std::unique_ptr<T>>& cache,
                               const std::string& path, FindFile findFile) {
  // The map owns each entry through a pointer, so the address handed out stays valid while other
  // paths are added. A missing file gets an entry too and is not searched for again, even if it
  // appears on disk later.
  auto& slot = cache[path];
  if (slot) return {slot.get(), false};
  slot = std::make_unique<T>();
  slot->path = path;
  if (auto file = findFile()) {
    slot->file = *file;
  } else {
    slot->missing = true;
  }
  return {slot.get(), true};
}

// Carries a complaint about a controller's content up to LoadController, which catches it and logs
// it with the path.
struct ControllerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Unknown keys are errors, so a misspelt "fsp" is reported instead of silently leaving the default
// in force.
void CheckKeys(const nlohmann::json& object, const std::string& where,
               std::initializer_list<const char*> known) {
  for (auto& [key, value] : object.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) throw ControllerError(where + ": unknown key '" + key + "'");
  }
}

std::string StringAt(const nlohmann::json& object, const char* key, const std::string& where,
                     bool required, const std::string& fallback = "") {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) throw ControllerError(where + ": '" + key + "' is missing");
    return fallback;
  }
  // A key that is present with the wrong type is an error even when it is optional; the fallback
  // serves only for an absent key.
  if (!it->is_string()) throw ControllerError(where + "." + key + ": expected a string");
  return it->get<std::string>();
}

}  // namespace

std::optional<Vec2> PictureSize(const std::string& head, std::string& problem) {
  HeaderSize found = PngSize(head);
  if (!found.size && found.problem.empty()) found = SvgSize(head);
  problem = found.problem;
  return found.size;
}

Resources::Resources(std::string assetsRoot, Log& log) : root_(std::move(assetsRoot)), log_(log) {}

// Defined here, where engine/animation.h makes AnimatorController a complete type; the header only
// declares it, and the controller map has to delete such objects.
Resources::~Resources() = default;

// Judges the text alone and touches no disk; links are InsideRoot's concern. An embedded null is
// refused because the system would end the file name there.
bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  // A drive letter ("C:") makes a path absolute on some systems.
  if (path.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Only a whole part equal to ".." is refused: "a/../b" fails while "a..b/c" passes.
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::Find(const std::string& path, bool logMissing) {
  if (!IsSafePath(path)) {
    // Refusals are logged whatever logMissing says. The set is shared with missing files, so one
    // path gives one message in all.
    if (reported_.insert(path).second)
      log_.Error("refused asset path '" + path + "' (outside assets/)");
    return std::nullopt;
  }
  // An empty root means the working folder, never the file system's root.
  std::string file = root_.empty() ? path : root_ + "/" + path;
  std::optional<std::string> found;
  // The exact name wins. Only then are extensions tried, so "Kaplar/1" finds "Kaplar/1.svg" before
  // "Kaplar/1.png".
  if (IsFile(file)) {
    found = file;
  } else if (!HasExtension(path)) {
    for (const char* ext : kExtensions)
      if (IsFile(file + ext)) {
        found = file + ext;
        break;
      }
  }
  if (!found) {
    if (logMissing && reported_.insert(path).second) log_.Error("missing asset '" + path + "'");
    return std::nullopt;
  }
  // A symbolic link inside assets/ may lead anywhere: what is read must really be inside.
  if (!InsideRoot(*found)) {
    if (reported_.insert(path).second)
      log_.Error("refused asset path '" + path + "' (outside assets/)");
    return std::nullopt;
  }
  return found;
}

bool Resources::InsideRoot(const std::string& file) {
  std::error_code ec;
  // A root that cannot be resolved is left empty and tried again on the next call; until it
  // resolves, every file counts as outside.
  if (realRoot_.empty()) {
    realRoot_ = fs::canonical(root_.empty() ? fs::path(".") : fs::path(root_), ec);
    if (ec) realRoot_.clear();
  }
  fs::path real = fs::canonical(file, ec);
  if (ec || realRoot_.empty()) return false;
  // Every part of the real root, then at least one more.
  auto r = realRoot_.begin(), f = real.begin();
  // Compares part by part instead of by text, since "/data/assets2/x" starts with the characters
  // of "/data/assets" without lying in it.
  for (; r != realRoot_.end(); ++r, ++f)
    if (f == real.end() || *r != *f) return false;
  return f != real.end();
}

std::optional<std::string> Resources::Resolve(const std::string& path) { return Find(path, true); }

const Sprite* Resources::LoadSprite(const std::string& path) {
  auto [sprite, fresh] = CacheEntry(sprites_, path, [&] { return Find(path, true); });
  if (fresh && !sprite->missing) {
    std::string head = ReadHead(sprite->file, 64 * 1024);
    std::string problem;
    if (auto size = PictureSize(head, problem)) {
      sprite->pixelSize = *size;
    } else if (!problem.empty()) {
      // At a size no screen holds it would be drawn nowhere: refused as a missing sprite
      // is, the checker in its place.
      if (reported_.insert(path).second)
        log_.Error("cannot load sprite '" + path + "' (" + sprite->file + "): " + problem);
      sprite->missing = true;
      sprite->file.clear();
    }
  }
  Shown(sprite);
  return sprite;
}

// The set keeps duplicates out while the vector keeps the order. Between two resets the vector
// only grows at its end, and Runner::TellShownSprites depends on that when it sends just the new
// tail.
void Resources::Shown(const Sprite* sprite) {
  if (sprite && !sprite->missing && shownSet_.insert(sprite).second) shown_.push_back(sprite);
}

void Resources::ShownController(const AnimatorController* controller) {
  if (!controller) return;
  for (const auto& state : controller->states)
    for (const Sprite* frame : state.frames) Shown(frame);
}

// The sprites themselves stay cached. The new generation number lets a reader notice the restart
// even when the new list has grown to the old length.
void Resources::ResetShown() {
  shown_.clear();
  shownSet_.clear();
  ++shownGeneration_;
}

void Resources::Prefetch(const std::string& path) {
  if (!IsSafePath(path)) {
    Find(path, true);  // refused and logged
    return;
  }
  std::error_code ec;
  std::string folder = root_.empty() ? path : root_ + "/" + path;
  // IsSafePath has ruled out an empty path, so back() is valid. A path without a trailing slash
  // that names a folder is treated as a folder before any file with an added extension is
  // considered.
  if (path.back() == '/' || fs::is_directory(folder, ec)) {
    if (!fs::is_directory(folder, ec)) {
      if (reported_.insert(path).second) log_.Error("missing asset folder '" + path + "'");
      return;
    }
    // In name order, so that a run is the same on every machine.
    std::set<std::string> files;
    // Looks at this folder only, not at those inside it. On an error the iterator is simply at its
    // end.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      std::string ext = e.path().extension().string();
      if (e.is_regular_file(ec) && (ext == ".svg" || ext == ".png"))
        files.insert(e.path().filename().string());
    }
    std::string base = path.back() == '/' ? path : path + "/";
    for (const auto& name : files) LoadSprite(base + name);
    return;
  }
  auto file = Find(path, true);
  if (!file) return;
  // Decided by the file found, not by the path asked for, so "animations/cat" is taken as a
  // controller when it resolves to a .json file.
  if (file->size() >= 5 && file->compare(file->size() - 5, 5, ".json") == 0) {
    ShownController(LoadController(path));
  } else {
    LoadSprite(path);
  }
}

void Resources::PrefetchQuietly(const std::string& path, bool controller) {
  if (path.empty() || !IsSafePath(path)) return;
  if (controller) {
    auto found = controllers_.find(path);
    // A known path is answered from the cache. The slot may be null after an earlier failure,
    // which ShownController accepts.
    if (found != controllers_.end()) {
      ShownController(found->second.get());
    } else if (Find(path, false)) {
      ShownController(LoadController(path));
    }
    return;
  }
  // The quiet Find comes first because LoadSprite would log a missing file and cache it as
  // missing. It leaves no mark in reported_, so a later real load still gets its message.
  if (sprites_.count(path) || Find(path, false)) LoadSprite(path);
}

const AudioClip* Resources::LoadClip(const std::string& path) {
  auto [clip, fresh] = CacheEntry(clips_, path, [&] { return Find(path, true); });
  // Other formats would need decoding to know their length; a second is a fair guess for the
  // short sounds the game plays.
  if (fresh && !clip->missing) {
    // Each reader checks the file's own signature, so the extension plays no part. A missing clip
    // is not measured and keeps a length of 0.
    std::optional<float> length = WavLength(clip->file);
    if (!length) length = OggLength(clip->file);
    clip->length = length.value_or(1.0f);
  }
  return clip;
}

const AnimatorController* Resources::LoadController(const std::string& path) {
  auto found = controllers_.find(path);
  if (found != controllers_.end()) {
    // Its frames count as shown by this scene too.
    ShownController(found->second.get());
    return found->second.get();
  }
  // A failure is remembered as an empty slot so that it is reported once.
  auto& slot = controllers_[path];
  auto text = ReadText(path);
  if (!text) return nullptr;
  try {
    nlohmann::json data = nlohmann::json::parse(*text);
    if (!data.is_object()) throw ControllerError("expected an object");
    CheckKeys(data, "controller", {"default", "states", "transitions"});
    // Built aside and moved into the slot only when everything has been checked, so a failure
    // halfway leaves the slot null. Sprites loaded up to then stay cached and listed as shown.
    auto controller = std::make_unique<AnimatorController>();
    controller->path = path;
    auto states = data.find("states");
    if (states == data.end() || !states->is_array() || states->empty())
      throw ControllerError("'states' must be a list of at least one state");
    std::set<std::string> names;
    for (size_t i = 0; i < states->size(); ++i) {
      const auto& s = (*states)[i];
      std::string where = "states[" + std::to_string(i) + "]";
      if (!s.is_object()) throw ControllerError(where + ": expected an object");
      CheckKeys(s, where, {"name", "frames", "fps", "loop", "next"});
      AnimatorController::State state;
      state.name = StringAt(s, "name", where, true);
      if (state.name.empty() || !names.insert(state.name).second)
        throw ControllerError(where + ".name: empty or used twice ('" + state.name + "')");
      if (auto f = s.find("frames"); f != s.end()) {
        if (!f->is_array()) throw ControllerError(where + ".frames: expected a list of sprites");
        for (const auto& frame : *f) {
          if (!frame.is_string()) throw ControllerError(where + ".frames: expected sprite paths");
          // Goes through LoadSprite, so a frame whose file is missing becomes a placeholder and
          // does not fail the controller.
          state.frames.push_back(LoadSprite(frame.get<std::string>()));
        }
      }
      if (auto f = s.find("fps"); f != s.end()) {
        // Kept as a float: beyond the float range it would be infinite, and the frame it picks
        // no number.
        if (!f->is_number() || !(f->get<double>() > 0) || !std::isfinite(f->get<float>()))
          throw ControllerError(where + ".fps: expected a number above 0");
        state.fps = f->get<float>();
      }
      if (auto f = s.find("loop"); f != s.end()) {
        if (!f->is_boolean()) throw ControllerError(where + ".loop: expected true or false");
        state.loop = f->get<bool>();
      }
      state.next = StringAt(s, "next", where, false);
      controller->states.push_back(std::move(state));
    }
    // Checked once all states are read, since "next" may name a state further down the list.
    for (const auto& state : controller->states)
      if (!state.next.empty() && !names.count(state.next))
        throw ControllerError("state '" + state.name + "': next state '" + state.next +
                              "' does not exist");
    // Without a "default" the first state of the list is used, which exists because an empty list
    // was refused above.
    controller->defaultState =
        StringAt(data, "default", "controller", false, controller->states.front().name);
    if (!names.count(controller->defaultState))
      throw ControllerError("default state '" + controller->defaultState + "' does not exist");
    if (auto t = data.find("transitions"); t != data.end()) {
      if (!t->is_array()) throw ControllerError("'transitions' must be a list");
      for (size_t i = 0; i < t->size(); ++i) {
        const auto& tr = (*t)[i];
        std::string where = "transitions[" + std::to_string(i) + "]";
        if (!tr.is_object()) throw ControllerError(where + ": expected an object");
        CheckKeys(tr, where, {"from", "trigger", "to"});
        AnimatorController::Transition transition;
        transition.from = StringAt(tr, "from", where, false, "*");
        transition.trigger = StringAt(tr, "trigger", where, true);
        transition.to = StringAt(tr, "to", where, true);
        if (transition.trigger.empty()) throw ControllerError(where + ".trigger: empty");
        // "*" is what a transition without "from" gets, and it is accepted although no state need
        // bear that name.
        if (transition.from != "*" && !names.count(transition.from))
          throw ControllerError(where + ".from: no state '" + transition.from + "'");
        if (!names.count(transition.to))
          throw ControllerError(where + ".to: no state '" + transition.to + "'");
        controller->transitions.push_back(std::move(transition));
      }
    }
    slot = std::move(controller);
  } catch (const nlohmann::json::exception& e) {
    log_.Error(path + ": not a valid animation controller (" + e.what() + ")");
  } catch (const ControllerError& e) {
    log_.Error(path + ": " + e.what());
  }
  // Null after either kind of error; later calls return the same null from the cache without
  // reading or logging again.
  return slot.get();
}

std::optional<std::string> Resources::ReadText(const std::string& path) {
  auto file = Find(path, true);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    log_.Error("cannot read asset '" + path + "'");
    return std::nullopt;
  }
  // In one read where the file's size is known (a scene file runs to hundreds of kilobytes);
  // a stream that cannot tell its size is read to its end.
  std::string text;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0 && in) {
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
    in.clear();
  } else {
    in.clear();
  }
  text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return text;
}

}  // namespace eng
