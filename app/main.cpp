// build/evcilik: reads the command line, picks the front end and runs the game.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/preferences.h"
#include "engine/registry.h"
#include "engine/runner.h"
#include "game/register.h"
#include "platform/sdl/sdl_platform.h"

namespace {

namespace fs = std::filesystem;

/// The folder the program itself lives in (build/ in a source tree).
fs::path ProgramFolder(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = fs::absolute(argv0, ec);
  return self.parent_path();
}

/// Without --assets: the installed game's data (from the binary, under the install prefix),
/// else ./assets when there is one, else the assets beside the build folder, so that both an
/// installed evcilik and build/evcilik run from any folder.
std::string FindAssets(const std::string& given, const char* argv0) {
  std::error_code ec;
  if (given != eng::RunOptions{}.assets) return given;
  fs::path installed = ProgramFolder(argv0) / EVC_DATA_FROM_BIN;
  if (fs::is_regular_file(installed / "scenes" / "build.json", ec))
    return installed.lexically_normal().string();
  if (fs::is_directory(given, ec)) return given;
  fs::path beside = ProgramFolder(argv0) / ".." / "assets";
  if (fs::is_directory(beside, ec)) return beside.lexically_normal().string();
  return given;
}

/// An open-ended run with no window to show it: the reason and the way out.
int NothingToShow() {
  std::cerr << "evcilik: nothing to show without a window; for a run without one, add "
               "--headless --frames N (or run it where there is a display)\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string message;
  int exitCode = 0;
  std::optional<eng::RunOptions> options = eng::ParseCommandLine(args, message, exitCode);
  if (!options) {
    (exitCode == 0 ? std::cout : std::cerr) << message << "\n";
    return exitCode;
  }
  options->assets = FindAssets(options->assets, argv[0]);
  // A window keeps the child's choices in the user's own store (where SDL says, else the
  // engine's default); a headless run keeps its values in memory unless told a file, so
  // that test runs never touch a player's store.
  if (options->prefs.empty() && !options->headless) {
    options->prefs = eng::SdlPreferencesPath();
    if (options->prefs.empty()) options->prefs = eng::DefaultPreferencesPath();
  }

  RegisterGameTypes(eng::Registry::Global());

  // Headless runs draw nothing, except for a screenshot: then the front end renders offscreen.
  std::unique_ptr<eng::SdlPlatform> platform;
  if (!options->headless || !options->screenshot.empty()) {
    platform = std::make_unique<eng::SdlPlatform>(*options);
    std::string error;
    if (!platform->Init(error)) {
      if (options->headless) {
        std::cerr << "evcilik: cannot draw offscreen: " << error << "\n";
        return 1;
      }
      // No window: a run that ends by itself (a frame count, a script) goes on without
      // one; an open-ended one would only sit there unseen, so it stops with the reason.
      std::cerr << "evcilik: cannot open the window: " << error << "\n";
      if (!eng::EndsByItself(*options)) return NothingToShow();
      std::cerr << "evcilik: running without a window\n";
      platform.reset();
      options->headless = true;
    } else if (!options->headless && platform->offscreen()) {
      // No display: the "window" is an offscreen picture nobody sees, and an open-ended
      // run would go on there for ever; a script run ends with its script.
      if (!eng::EndsByItself(*options)) {
        std::cerr << "evcilik: no display to open the window on\n";
        return NothingToShow();
      }
      options->unseen = true;
    }
  }

  eng::Runner runner(*options, platform.get());
  if (platform) platform->SetLog(&runner.engine().log);
  int code = runner.RunToEnd();
  // The front end outlives the runner; from here its notices go to stderr.
  if (platform) platform->SetLog(nullptr);
  return code;
}
