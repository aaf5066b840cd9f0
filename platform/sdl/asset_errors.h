// Reads an asset file, and reports a broken sprite, sound or font once, so a missing file
// does not flood the log every frame while the game goes on with a placeholder or silence.
#pragma once
#include <set>
#include <string>

namespace eng {

class Log;

/// The whole file, through SDL's file layer (which also reads from inside an Android
/// package); false with SDL's reason.
bool ReadAssetFile(const std::string& file, std::string& bytes, std::string& reason);

class AssetErrors {
 public:
  explicit AssetErrors(Log* log) : log_(log) {}
  /// Where the lines go from now on; nullptr sends them to stderr.
  void SetLog(Log* log) { log_ = log; }
  /// Writes `message` as an error the first time `key` is reported; later calls do nothing.
  void Once(const std::string& key, const std::string& message);

 private:
  Log* log_;
  std::set<std::string> reported_;
};

}  // namespace eng
