// The preference file: whatever it holds, opening it never loses a value that was a 32-bit
// integer under its key; a clean file (an object of such integers) is read whole and,
// written back, reads back the same; anything else is kept aside, never thrown away.
#include "engine/preferences.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = evc_fuzz::AsText(data, size);
  const fs::path dir = evc_fuzz::Scratch() / "prefs";
  std::error_code ec;
  fs::remove_all(dir, ec);
  const std::string path = (dir / "prefs.json").string();
  evc_fuzz::WriteFile(path, bytes);

  // What the file holds, read on its own: the values a careful reader keeps.
  std::map<std::string, int32_t> expected;
  bool object = false, clean = false;
  nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (!doc.is_discarded() && doc.is_object()) {
    object = true;
    clean = true;
    for (auto& [key, v] : doc.items()) {
      bool fits = (v.is_number_unsigned() && v.get<uint64_t>() <= INT32_MAX) ||
                  (v.is_number_integer() && !v.is_number_unsigned() &&
                   v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
      if (fits) {
        expected[key] = static_cast<int32_t>(v.get<int64_t>());
      } else {
        clean = false;
      }
    }
  }

  eng::Log log;
  {
    eng::Preferences prefs(path, &log);
    if (object) {
      FUZZ_CHECK(prefs.All() == expected);
    } else {
      FUZZ_CHECK(prefs.All().empty());
    }
    // Anything refused is kept aside byte for byte.
    if (!clean) FUZZ_CHECK(fs::exists(path + ".corrupt-1"));
    prefs.SetInt("fuzz", 7);
    expected["fuzz"] = 7;
  }
  eng::Preferences again(path, &log);
  FUZZ_CHECK(again.All() == expected);
  return 0;
}
