// The voice index (voice/index.json): an index that is read maps texts to clip paths, reads
// back the same written out again, and no clip it names opens a file outside the assets
// folder, whatever the path says.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "fuzz/fuzz_support.h"
#include "game/sound/voice_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto clips = evc::ReadVoiceIndex(evc_fuzz::AsText(data, size));
  if (!clips) return 0;
  nlohmann::json list = nlohmann::json::object();
  for (const auto& [text, clip] : *clips) list[text] = clip;
  auto again = evc::ReadVoiceIndex(nlohmann::json({{"clips", list}}).dump());
  FUZZ_CHECK(again && *again == *clips);

  namespace fs = std::filesystem;
  const auto assets = evc_fuzz::Scratch() / "voice" / "assets";
  static const bool made = [&] {
    evc_fuzz::WriteFile(assets / "voice" / "a.ogg", "OggS");
    evc_fuzz::WriteFile(assets.parent_path() / "outside.ogg", "OggS");
    return true;
  }();
  (void)made;
  const fs::path root = fs::canonical(assets);
  eng::Log log;
  eng::Resources resources(assets.string(), log);
  int tried = 0;
  for (const auto& [text, clip] : *clips) {
    if (++tried > 16) break;
    const eng::AudioClip* found = resources.LoadClip(clip);
    FUZZ_CHECK(found);
    if (found->missing) continue;
    std::error_code ec;
    fs::path real = fs::canonical(found->file, ec);
    FUZZ_CHECK(!ec);
    auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    FUZZ_CHECK(r == root.end());
  }
  return 0;
}
