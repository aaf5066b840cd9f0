/*
 * Checks scene-file JSON values and converts them to engine types, and turns values back into JSON
 * for dumps. The FieldCodec templates in the header call these functions, which keeps the parsing
 * and message code out of the templates. A value of the wrong shape ends in a FieldError that says
 * what was expected and shows what was found. Null stands for "none" in resource and reference
 * fields, in both directions.
 */
#include "engine/field_codec.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/resources.h"

namespace eng {

namespace {

using detail::Shown;

// `expected` describes the whole field, so a bad element inside an array is reported against the
// full shape, such as "[x, y] or [x, y, z]".
float NumberPart(const nlohmann::json& v, const char* expected) {
  if (!v.is_number()) detail::ThrowFieldType(v, expected);
  double d = v.get<double>();
  // A value such as 1e39 is finite as a double but beyond float's range, so the check has to
  // follow the narrowing.
  float f = static_cast<float>(d);
  // A number too large for a float would turn into infinity and spread through the physics.
  if (!std::isfinite(f))
    throw FieldError(std::string("expected ") + expected + ", got " + Shown(v) + " (too large)");
  return f;
}

// Returns -1 for a character that is no hex digit, which HexColor tests before combining the pair.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color HexColor(const std::string& text) {
  const char* kExpected = "a colour \"#rrggbb\" or \"#rrggbbaa\"";
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    throw FieldError(std::string("expected ") + kExpected + ", got \"" + text + "\"");
  // Alpha starts at 1 and keeps that value in the six-digit form.
  float parts[4] = {1, 1, 1, 1};
  // Takes two digits per part: "#ff8000" gives 255, 128 and 0, so about (1, 0.502, 0, 1). The
  // length check above guarantees that text[i + 1] exists.
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0)
      throw FieldError(std::string("expected ") + kExpected + ", got \"" + text + "\"");
    parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

// A resource path from a field: null is "none", anything else must be a usable path.
bool ResourcePath(const nlohmann::json& v, const char* expected, std::string& path) {
  // False means null and leaves `path` untouched; callers then return nullptr without asking for
  // the resource.
  if (v.is_null()) return false;
  if (!v.is_string()) detail::ThrowFieldType(v, expected);
  path = v.get<std::string>();
  if (path.empty())
    throw FieldError(std::string("expected ") + expected + ", got an empty text (null means none)");
  return true;
}

// The name a scene author knows a type by: its registered name, else the C++ name.
std::string TypeName(std::type_index type) {
  if (const TypeInfoBase* info = Registry::Global().Find(type)) return info->name;
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  if (name.rfind("eng::", 0) == 0) name = name.substr(5);
  return name;
}

}  // namespace

namespace detail {

std::string Shown(const nlohmann::json& v) {
  constexpr size_t kMaxShown = 40;
  std::string text = v.dump();
  // The limit includes the dots: 37 characters of the text plus "..." make 40.
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown - 3) + "...";
  return text;
}

std::optional<std::string> ReferencePath(const nlohmann::json& v) {
  // Null becomes an empty optional, which the reference codecs treat as "clear the reference"
  // rather than deferring a lookup.
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) ThrowFieldType(v, "an object path");
  return v.get<std::string>();
}

void ThrowFieldType(const nlohmann::json& v, const char* expected) {
  // Declared [[noreturn]], so callers go straight on to use the value after their check.
  throw FieldError(std::string("expected ") + expected + ", got " + Shown(v));
}

float ReadFloat(const nlohmann::json& v) { return NumberPart(v, "a number"); }

Vec3 ReadVec3(const nlohmann::json& v) {
  const char* kExpected = "[x, y] or [x, y, z]";
  if (!v.is_array() || v.size() < 2 || v.size() > 3) ThrowFieldType(v, kExpected);
  Vec3 out;
  out.x = NumberPart(v[0], kExpected);
  out.y = NumberPart(v[1], kExpected);
  // With two numbers, z keeps the default of Vec3. The Vec2 codec also reads through here, so it
  // accepts a third number and drops it.
  if (v.size() == 3) out.z = NumberPart(v[2], kExpected);
  return out;
}

Color ReadColor(const nlohmann::json& v) {
  // Text goes to the hex form, whose two-digit parts cannot leave 0 to 1; array parts need the
  // range check below.
  if (v.is_string()) return HexColor(v.get<std::string>());
  const char* kExpected = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"";
  if (!v.is_array() || v.size() < 3 || v.size() > 4) ThrowFieldType(v, kExpected);
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    parts[i] = NumberPart(v[i], kExpected);
    // Out-of-range parts are refused rather than clamped, and the message shows the whole array,
    // not just the bad part.
    if (parts[i] < 0 || parts[i] > 1)
      throw FieldError("colour parts go from 0 to 1, got " + Shown(v));
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

nlohmann::json FloatJson(float f) {
  if (!std::isfinite(f)) return nullptr;
  char buffer[32];
  // JSON numbers are held as doubles, and widening 0.1f directly would give 0.10000000149. Writing
  // the shortest float text, "0.1", and parsing that as a double gives a number that prints as
  // 0.1.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  if (ec != std::errc()) return static_cast<double>(f);
  double shortest = 0;
  std::from_chars(buffer, end, shortest);
  return shortest;
}

nlohmann::json Vec3Json(Vec3 v) {
  return nlohmann::json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

nlohmann::json ColorJson(Color c) {
  return nlohmann::json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
}

nlohmann::json ObjectPathJson(const GameObject* o) {
  return o ? nlohmann::json(o->Path()) : nullptr;
}

nlohmann::json ComponentPathJson(const Component* c) {
  // Only the object's path is written, not which component it was; reading it back picks the first
  // one of the field's type.
  return c ? nlohmann::json(c->gameObject().Path()) : nullptr;
}

}  // namespace detail

// Writes the path stored in the resource, the same form the Read functions below take.
nlohmann::json ResourcePathJson(const Sprite* s) { return s ? nlohmann::json(s->path) : nullptr; }
nlohmann::json ResourcePathJson(const AudioClip* c) {
  return c ? nlohmann::json(c->path) : nullptr;
}
nlohmann::json ResourcePathJson(const AnimatorController* c) {
  return c ? nlohmann::json(c->path) : nullptr;
}

const Sprite* ReadSpriteField(const nlohmann::json& v, FieldReader& r) {
  std::string path;
  if (!ResourcePath(v, "a sprite path", path)) return nullptr;
  return r.resources().LoadSprite(path);
}

const AudioClip* ReadClipField(const nlohmann::json& v, FieldReader& r) {
  std::string path;
  if (!ResourcePath(v, "a sound clip path", path)) return nullptr;
  return r.resources().LoadClip(path);
}

const AnimatorController* ReadControllerField(const nlohmann::json& v, FieldReader& r) {
  std::string path;
  if (!ResourcePath(v, "an animation controller path", path)) return nullptr;
  return r.resources().LoadController(path);
}

void ThrowMissingComponent(const std::string& path, std::type_index type) {
  // Called from the deferred step of a component reference, once the object itself has been found;
  // the message uses the registered type name where there is one.
  throw FieldError("the object at '" + path + "' has no " + TypeName(type));
}

}  // namespace eng
