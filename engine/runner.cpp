/*
 * Turns command-line arguments into run options, then drives the engine frame by frame under them,
 * with a front end or without one. Parsing settles conflicts between options before anything is
 * opened, and Start then attaches the log, preferences, script, recorder and monkey before it
 * loads the first scene. Step runs one frame: input from the front end, the script and the monkey
 * goes into the engine, the engine advances by a fixed frame time, and the result is drawn when
 * there is a front end. RunToEnd repeats Step until it returns false, then writes the screenshot,
 * dump and frame statistics asked for. The frame counter ties these together: scripts, recordings
 * and the frame limit all go by it.
 */
#include "engine/runner.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/scene.h"
#include "engine/scene_dump.h"

namespace eng {

// --- the command line ---

namespace {

// Relative to the assets folder, as the paths given to the engine's loaders are.
constexpr const char* kBuildTable = "scenes/build.json";
constexpr int kMaxScreenSide = 16384;

// The whole text must be the number: "12x", " 12" and "+12" are refused, and so is a value that
// does not fit N. With an unsigned N a minus sign is refused too, so "-1" never wraps round to a
// huge seed.
template <class N>
std::optional<N> WholeNumber(std::string_view text) {
  N value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Independent of the locale, so the decimal sign is a point everywhere. from_chars also reads
// "inf" and "nan", hence the test for a finite value.
std::optional<float> Number(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// Seconds as a decimal ("0.02") or a fraction ("1/60").
std::optional<float> Seconds(std::string_view text) {
  // "1/50" splits into 1 and 50 and gives 0.02. Only the first slash splits, so "1/2/3" fails when
  // "2/3" is read as the denominator. The range of the result is left to the caller.
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) return Number(text);
  auto num = Number(text.substr(0, slash));
  auto den = Number(text.substr(slash + 1));
  if (!num || !den || *den == 0) return std::nullopt;
  return *num / *den;
}

/// A screen size "WxH"; `tooLarge` is set for a well-formed size past kMaxScreenSide.
std::optional<Vec2> ScreenSizeValue(std::string_view text, bool& tooLarge) {
  // Cleared first, so the caller can tell the two empty results apart: malformed (false) or well
  // formed but too large (true).
  tooLarge = false;
  // "1280x720" splits at index 4 into 1280 and 720. With a side missing, as in "1280x", the empty
  // half is not a number and the size is malformed.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  // Read as long so that sizes well past the limit still parse and get the "too large" message. A
  // side that overflows long counts as malformed instead.
  auto w = WholeNumber<long>(text.substr(0, x));
  auto h = WholeNumber<long>(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1) return std::nullopt;
  // The limit itself is accepted: 16384 passes, 16385 does not.
  if (*w > kMaxScreenSide || *h > kMaxScreenSide) {
    tooLarge = true;
    return std::nullopt;
  }
  return Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

/// Both paths name the same file (or would, once the second is written).
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // For files that exist this compares the files themselves, so hard links and symbolic links to
  // one file are caught. When it finds no match, for instance because a file is not there yet, the
  // paths are compared below.
  if (fs::exists(b, ec) && fs::equivalent(a, b, ec)) return true;
  // Links resolved as far as the path exists, "." and ".." folded away.
  auto real = [&ec](const std::string& p) {
    // Made absolute first, because a relative path whose first part does not exist would otherwise
    // stay relative. With no folder "out", both "out/../a.txt" and "a.txt" become the current
    // folder's a.txt.
    return fs::weakly_canonical(fs::absolute(p, ec), ec).lexically_normal();
  };
  fs::path ca = real(a);
  // A path that cannot be resolved counts as a different file, so the option is let through here
  // and any trouble shows when the file is opened.
  if (ec) return false;
  fs::path cb = real(b);
  return !ec && ca == cb;
}

}  // namespace

// Fixed text, kept by hand: an option, default or script event changed elsewhere has to be changed
// here as well.
std::string UsageText() {
  return "Evcilik: ten little games around a home for children of three to seven.\n"
         "\n"
         "usage: evcilik [options]\n"
         "\n"
         "For parents:\n"
         "  The game starts full screen; F11 switches between full screen and a window.\n"
         "  Esc (or a phone's back button) never leaves the game: it asks a grown-up's\n"
         "  question, as the small grey button in the menu's lower right corner does.\n"
         "  Behind it are the way out and the grown-ups' corner: sound effects, music\n"
         "  and spoken hints switched on or off, the first hints shown again (for a\n"
         "  younger child), and the version.\n"
         "\n"
         "  --window           run in a window\n"
         "  --fullscreen       fill the screen (the default)\n"
         "  --mute             silence the sound device (the game's switches stay)\n"
         "  -h, --help         show this text\n"
         "  --version          show the version\n"
         "\n"
         "  The game keeps the child's choices (the girl, the switches, the hints seen,\n"
         "  the next room to clean) in ~/.local/share/Evcilik/evcilik/prefs.json (under\n"
         "  $XDG_DATA_HOME when that is set). To show every game's first hints again,\n"
         "  use the grown-ups' corner; to start afresh, delete that file.\n"
         "\n"
         "For testers:\n"
         "  --headless         no window, no sound device (needs --frames, --input or --monkey;\n"
         "                     with --input alone the run ends after the script's last event,\n"
         "                     with --monkey alone it goes on until stopped)\n"
         "  --scene N          start at build index N (default 0)\n"
         "  --frames N         stop after N frames\n"
         "  --frame-time S     seconds per frame, as 0.02 or 1/50 (default 1/60)\n"
         "  --size WxH         the game's screen in pixels (default 1920x1080)\n"
         "  --seed N           seed of the game's random numbers (default 1)\n"
         "  --prefs FILE       the preference file to use\n"
         "  --log FILE         write the debug log there, one message per line\n"
         "  --input FILE       play scripted input from FILE\n"
         "  --record FILE      record this session's input to FILE, in the same format\n"
         "  --monkey SEED      feed random input, mostly on what a child touches: things\n"
         "                     dragged onto things and scrubbed, buttons; also taps, swipes,\n"
         "                     keys, pauses\n"
         "  --monkey-stay      keep the monkey in the starting scene: when the game leaves\n"
         "                     it, it is loaded again (not with --record)\n"
         "  --screenshot FILE  save the screen after the last frame as a PNG (needs --frames)\n"
         "  --dump FILE        write the scene as JSON after the last frame: objects, sprites,\n"
         "                     texts, behaviours' fields, time, preferences (needs --frames\n"
         "                     or --input)\n"
         "  --assets DIR       where the game's assets are (default: the installed game's\n"
         "                     share/evcilik, then ./assets, then the assets folder\n"
         "                     beside the program's build folder)\n"
         "  --frame-stats FILE write a JSON report of the frame times there at the end\n"
         "\n"
         "  Scripted input: lines \"FRAME EVENT [ARGS]\", '#' starts a comment:\n"
         "    down X Y | move X Y | up X Y   (screen pixels, y up; X Y may be @NAME or\n"
         "                                   @#TAG, optionally followed by an offset +DX +DY)\n"
         "    key left|right|up|down|escape|f11 | pause | resume | quit\n";
}

// Returns the options with exit code 0, or nothing with `message` to print and the code to leave
// with: 0 for --help and --version, 2 for a mistake. A repeated option overrides the earlier one.
// Rules between options are checked after the loop, so their order on the command line does not
// matter.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string& message, int& exitCode) {
  RunOptions o;
  auto fail = [&](const std::string& what) -> std::optional<RunOptions> {
    message = what + "\n(evcilik --help lists the options)";
    exitCode = 2;
    return std::nullopt;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Rewritten before the test for "--", which would refuse it as an unexpected argument.
    if (name == "-h") name = "--help";
    if (name.starts_with("--")) {
      // Only the first '=' splits: "--log=a=b" is the option --log with the value "a=b". "--log="
      // carries an empty value, which differs from carrying none and does not make the next
      // argument the value.
      size_t eq = name.find('=');
      if (eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
      }
    } else {
      return fail("unexpected argument " + Quoted(name));
    }

    // Returns false when the flag was written with a value, as in "--mute=1". The target is set by
    // then, but the caller fails and the options are dropped.
    auto flag = [&](bool& target, bool value) {
      target = value;
      return !inlineValue;
    };
    // The value of an option that takes one: "--scene 3" or "--scene=3".
    std::optional<std::string> value;
    auto take = [&]() -> bool {
      if (inlineValue) {
        value = inlineValue;
      } else if (i + 1 < args.size()) {
        // Moves the loop's index past the value, so it is not read as an option in its turn. The
        // next argument is taken whatever it looks like: "--log --mute" logs to a file named
        // "--mute".
        value = args[++i];
      } else {
        return false;
      }
      return true;
    };
    auto needsValue = [&] { return fail(name + " needs a value"); };
    // Reads `value`, so it may be called only after take() has succeeded.
    auto badValue = [&](const std::string& expected) {
      return fail(name + ": " + Quoted(*value) + " is not " + expected);
    };

    // Ends the parsing at once: "--help --bogus" shows the help, while "--bogus --help" fails on
    // the first argument.
    if (name == "--help" || name == "--version") {
      if (inlineValue) return fail(name + " takes no value");
      message = name == "--help" ? UsageText() : std::string("evcilik ") + EVC_VERSION;
      exitCode = 0;
      return std::nullopt;
    }
    if (name == "--headless" || name == "--mute" || name == "--fullscreen" || name == "--window" ||
        name == "--monkey-stay") {
      // --fullscreen and --window set the same field to opposite values, so the last one given
      // wins. --window is the case left over at the end of the chain.
      bool ok = name == "--headless"      ? flag(o.headless, true)
                : name == "--mute"        ? flag(o.mute, true)
                : name == "--monkey-stay" ? flag(o.monkeyStays, true)
                                          : flag(o.fullscreen, name == "--fullscreen");
      if (!ok) return fail(name + " takes no value");
      continue;
    }
    if (name == "--scene") {
      if (!take()) return needsValue();
      auto n = WholeNumber<int>(*value);
      if (!n || *n < 0) return badValue("a build index (a whole number of 0 or more)");
      o.scene = *n;
    } else if (name == "--frames") {
      if (!take()) return needsValue();
      auto n = WholeNumber<long>(*value);
      if (!n || *n < 1) return badValue("a number of frames (1 or more)");
      o.frames = *n;
    } else if (name == "--frame-time") {
      if (!take()) return needsValue();
      auto s = Seconds(*value);
      // Zero would stop the game's time, and a step beyond one second is refused. This also
      // catches a fraction whose division overflowed to infinity.
      if (!s || *s <= 0 || *s > 1) return badValue("a frame time in seconds (above 0, at most 1)");
      o.frameTime = *s;
    } else if (name == "--size") {
      if (!take()) return needsValue();
      bool tooLarge = false;
      auto size = ScreenSizeValue(*value, tooLarge);
      // Tested before the empty result, since a size that is too large comes back empty too and
      // would be reported as malformed.
      if (tooLarge)
        return fail(name + ": " + Quoted(*value) + " is too large (the largest accepted is " +
                    std::to_string(kMaxScreenSide) + "x" + std::to_string(kMaxScreenSide) + ")");
      if (!size) return badValue("a size WxH such as 1280x720");
      o.size = *size;
    } else if (name == "--seed" || name == "--monkey") {
      if (!take()) return needsValue();
      auto n = WholeNumber<uint64_t>(*value);
      if (!n) return badValue("a seed (a whole number of 0 or more)");
      if (name == "--seed") {
        o.seed = *n;
      } else {
        o.monkey = *n;
      }
    } else if (name == "--prefs" || name == "--log" || name == "--input" || name == "--record" ||
               name == "--screenshot" || name == "--dump" || name == "--assets" ||
               name == "--frame-stats") {
      if (!take()) return needsValue();
      if (value->empty()) return fail(name + " needs a non-empty path");
      // --assets is the case left over, so an option added to the condition above needs a row here
      // too, or its path would land in `assets`.
      std::string& target = name == "--prefs"         ? o.prefs
                            : name == "--log"         ? o.log
                            : name == "--input"       ? o.input
                            : name == "--record"      ? o.record
                            : name == "--screenshot"  ? o.screenshot
                            : name == "--dump"        ? o.dump
                            : name == "--frame-stats" ? o.frameStats
                                                      : o.assets;
      target = *value;
    } else {
      return fail("unknown option " + Quoted(name));
    }
  }

  // A negative frame count means that none was given, since --frames accepts only 1 or more.
  // Without a window nobody could close the run, so something else must be there to drive it.
  if (o.headless && o.frames < 0 && o.input.empty() && !o.monkey)
    return fail("--headless needs --frames (or --input, or --monkey)");
  if (!o.screenshot.empty() && o.frames < 0) return fail("--screenshot needs --frames");
  if (!o.dump.empty() && o.frames < 0 && o.input.empty())
    return fail("--dump needs --frames (or --input)");
  // Every file the run writes is a file of its own: not the script it plays, which would be
  // lost before it is read, nor another output, which it would spoil (a log or a picture
  // written over the preference file would lose the child's choices).
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--prefs", &o.prefs},           {"--log", &o.log},   {"--record", &o.record},
      {"--screenshot", &o.screenshot}, {"--dump", &o.dump}, {"--frame-stats", &o.frameStats}};
  for (size_t i = 0; i < std::size(outputs); ++i) {
    const auto& [option, path] = outputs[i];
    if (path->empty()) continue;
    if (!o.input.empty() && SameFile(o.input, *path))
      return fail(std::string(option) + " " + Quoted(*path) +
                  " names the input script; it would be overwritten");
    // Starts after i, so each pair is compared once and no output is compared with itself.
    for (size_t j = i + 1; j < std::size(outputs); ++j)
      if (!outputs[j].second->empty() && SameFile(*path, *outputs[j].second))
        return fail(std::string(option) + " " + Quoted(*path) + " and " + outputs[j].first + " " +
                    Quoted(*outputs[j].second) +
                    " name the same file; each would be written over the other");
  }
  // Two sources of input at once would make neither repeatable.
  if (!o.input.empty() && o.monkey) return fail("--input and --monkey cannot be used together");
  if (o.monkeyStays && !o.monkey) return fail("--monkey-stay needs --monkey");
  // A script has no line for a scene load, so a replay would not go back where the monkey did.
  if (o.monkeyStays && !o.record.empty())
    return fail(
        "--record cannot hold --monkey-stay's returns to the scene (the seed repeats the run)");
  exitCode = 0;
  return o;
}

// A monkey alone does not count: without a frame count, Step's own end test never ends a run that
// has one.
bool EndsByItself(const RunOptions& o) { return o.frames >= 0 || !o.input.empty(); }

// --- the log file ---

/// Writes every log message to a file as one line, flushed at once so that the file is
/// whole up to the last message even when the program is killed.
class LogFile {
 public:
  // Empties a file left by an earlier run.
  explicit LogFile(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}
  bool ok() const { return static_cast<bool>(out_); }

  void Write(std::string_view message) {
    // A message carrying its own line break (a file name, text read from a file) must not
    // pass for two messages.
    std::string line;
    line.reserve(message.size() + 1);
    // A line feed becomes the two characters \n and a carriage return \r, so one message stays one
    // line. Backslashes already in the message are left alone.
    for (char c : message) {
      if (c == '\n') {
        line += "\\n";
      } else if (c == '\r') {
        line += "\\r";
      } else {
        line += c;
      }
    }
    line += '\n';
    // Written in one piece, line break included, and flushed before returning.
    out_ << line << std::flush;
  }

 private:
  std::ofstream out_;
};

// --- the runner ---

Runner::Runner(const RunOptions& options, Platform* platform)
    : options_(options), platform_(platform) {
  EngineConfig config;
  config.assetsRoot = options.assets;
  config.seed = options.seed;
  // A front end's real screen size wins over --size; the option's size serves only when there is
  // no front end.
  config.screenSize = platform ? platform->ScreenSize() : options.size;
  // The preference file is opened in Start, once the log file listens: a malformed file's
  // notice must reach it.
  engine_ = std::make_unique<Engine>(config);
  if (platform_) engine_->SetAudioBackend(platform_->MakeAudio());
}

Runner::~Runner() {
  // The scene's components may still log as they go: the engine ends before the log file.
  engine_.reset();
}

// Attaches everything the options name, then loads the first scene; on false, `error` says why.
// The log file comes first, so that messages from the later steps reach it.
bool Runner::Start(std::string& error) {
  if (started_) {
    error = "the run has already started";
    return false;
  }
  // Set before anything can fail, so a failed Start cannot be tried again on the same runner.
  started_ = true;
  Engine& e = *engine_;

  if (!options_.log.empty()) {
    logFile_ = std::make_unique<LogFile>(options_.log);
    if (!logFile_->ok()) {
      error = "cannot write the log file " + Quoted(options_.log);
      return false;
    }
    // The sink holds a bare pointer to the log file, which is why the destructor ends the engine
    // first.
    e.log.AddSink([file = logFile_.get()](std::string_view line) { file->Write(line); });
  }

  if (!options_.prefs.empty()) e.prefs = Preferences(options_.prefs, &e.log);

  if (!options_.input.empty()) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream, so it is turned away here with a message of its
    // own.
    if (std::filesystem::is_directory(options_.input, ec)) {
      error = "the input script " + Quoted(options_.input) + " is a folder";
      return false;
    }
    std::ifstream in(options_.input, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The copy above goes through the stream's buffer and leaves `in` as opening left it. An empty
    // script is therefore no read error and goes on to the parser.
    if (!in) {
      error = "cannot read the input script " + Quoted(options_.input);
      return false;
    }
    std::string parseError;
    auto events = ParseScript(text.str(), parseError);
    if (!events) {
      error = "input script " + Quoted(options_.input) + ": " + parseError;
      return false;
    }
    script_ = std::make_unique<ScriptPlayer>(std::move(*events));
  }
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<ScriptRecorder>(options_.record);
    if (!recorder_->ok()) {
      error = "cannot write the recording " + Quoted(options_.record);
      return false;
    }
  }
  if (options_.monkey) {
    monkey_ = std::make_unique<Monkey>(*options_.monkey);
    if (options_.monkeyStays) monkey_->StayIn(options_.scene);
  }

  // The scene manager logs why a table or a scene was refused; that reason is the one to give.
  std::string reason;
  // Keeps the first error only, without its prefix: "error: bad table" gives "bad table". The sink
  // refers to a local variable, so the branches below set `ok` rather than return, and all of them
  // pass RemoveSink.
  int sink = e.log.AddSink([&reason](std::string_view line) {
    constexpr std::string_view kError = "error: ";
    if (reason.empty() && line.starts_with(kError)) reason = line.substr(kError.size());
  });
  bool ok = false;
  if (!e.scenes.LoadBuildTable(kBuildTable)) {
    error = "cannot read the scene table " + std::string(kBuildTable) + " under " +
            Quoted(options_.assets) + (reason.empty() ? "" : ": " + reason);
  } else if (!e.scenes.HasScene(options_.scene)) {
    std::string indices;
    for (auto& [index, file] : e.scenes.table())
      indices += (indices.empty() ? "" : ", ") + std::to_string(index);
    error = "no scene has build index " + std::to_string(options_.scene) + " in " + kBuildTable +
            (indices.empty() ? " (it lists none)" : " (the build has " + indices + ")");
  } else if (!e.scenes.LoadSceneNow(options_.scene)) {
    error = "scene " + std::to_string(options_.scene) + " cannot be loaded" +
            (reason.empty() ? "" : ": " + reason);
  } else {
    ok = true;
  }
  e.log.RemoveSink(sink);
  return ok;
}

// Runs one frame and returns whether another should follow. A false from the front end or the
// script ends the run before the engine advances, and that frame is not counted.
bool Runner::Step() {
  // A script run with no frame count ends with the script when nobody sees it (headless,
  // or a window with no display); in a window someone sees, the player takes over.
  auto done = [this] {
    // A frame count overrides the script's end. With 3 frames, frames 0, 1 and 2 run, and the run
    // is done once frame_ is 3.
    if (options_.frames >= 0) return frame_ >= options_.frames;
    return ((options_.headless && !platform_) || options_.unseen) && script_ &&
           script_->finished() && !monkey_;
  };
  // Tested on entry as well as at the end, so calling Step again after the run is over does
  // nothing.
  if (quit_ || done()) return false;

  Engine& e = *engine_;
  bool timed = !options_.frameStats.empty();
  if (timed) stats_.Begin();
  e.input.BeginFrame();
  if (platform_) {
    if (!platform_->PollEvents(e, frame_, recorder_.get())) {
      quit_ = true;
      return false;
    }
    // The window may have been resized or letterboxed anew.
    e.screenSize = platform_->ScreenSize();
  }
  if (script_ && !script_->Apply(e, frame_, recorder_.get())) {
    quit_ = true;
    return false;
  }
  if (monkey_) monkey_->Apply(e, frame_, recorder_.get());
  // F11 is the window's, whether pressed or scripted.
  if (platform_ && e.input.KeyPressed(Key::F11)) platform_->ToggleFullscreen();

  // Taken before the engine's frame, so that a changed count afterwards shows that this frame
  // loaded a scene.
  const int loads = e.scenes.loadCount();
  e.Frame(options_.frameTime);
  // The first scene only leads on (the splash to the menu): when the way on cannot be
  // loaded there is nothing to play, and waiting there would be for ever.
  if (auto failed = e.scenes.TakeFailedLoad(); failed && failed->from == 0) {
    fatal_ = "cannot go on from the first scene: " + failed->reason;
    quit_ = true;
    return false;
  }

  // A frame that changed scene is not drawn: the last picture stays up one frame more, and
  // the new scene's first picture is the next frame's work rather than piled on the load.
  // The last frame of a run is drawn all the same: a screenshot shows the scene it ends in.
  const bool lastFrame = options_.frames >= 0 && frame_ + 1 >= options_.frames;
  // With 10 frames the last is frame_ 9, since 9 + 1 reaches 10. `drawn` implies a front end, and
  // the statistics below rely on that when they ask it for its costs.
  const bool drawn = platform_ && (e.scenes.loadCount() == loads || lastFrame);
  if (platform_) {
    // Told on undrawn frames too, so after a scene change the front end hears of the new sprites a
    // frame before it first draws them.
    TellShownSprites();
    if (drawn) {
      if (Scene* scene = e.activeScene()) {
        BuildDrawList(*scene, e.screenSize, drawList_);
      } else {
        // With no scene an empty list is presented, rather than the last scene's list again.
        drawList_ = {};
      }
      platform_->Present(drawList_);
    }
  }
  if (timed) {
    // An undrawn frame gets default costs, since the front end's last costs belong to an earlier
    // picture.
    FrameCosts costs = drawn ? platform_->lastCosts() : FrameCosts{};
    costs.load = e.lastLoadSeconds();
    Scene* shown = e.activeScene();
    stats_.End(shown ? shown->buildIndex() : -1, costs);
  }
  // Comes after the statistics are closed, so the wait that keeps the pace is not measured as part
  // of the frame.
  if (platform_) platform_->Pace(options_.frameTime);
  ++frame_;
  if (e.quitRequested()) quit_ = true;
  return !quit_ && !done();
}

// Passes on only what is new. With 5 sprites told and 8 in the list, the last 3 are sent to be
// added; after a new generation the whole list is sent as a replacement. This needs the list to do
// nothing but grow at its end within a generation.
void Runner::TellShownSprites() {
  const Resources& r = engine_->resources;
  const auto& shown = r.shownSprites();
  // The size alone would miss a new scene that shows as many sprites as the old one.
  bool replace = r.shownGeneration() != shownGeneration_;
  if (!replace && shown.size() == shownTold_) return;
  size_t from = replace ? 0 : shownTold_;
  platform_->Prefetch({shown.begin() + static_cast<std::ptrdiff_t>(from), shown.end()}, replace);
  shownGeneration_ = r.shownGeneration();
  shownTold_ = shown.size();
}

// Returns the exit code for the process: 0, or 1 when the start, the run or an output failed. One
// failed output does not keep the others from being written.
int Runner::RunToEnd() {
  if (!started_) {
    std::string error;
    if (!Start(error)) {
      std::cerr << "evcilik: " << error << "\n";
      if (platform_) platform_->ShowError(error);
      return 1;
    }
  }
  while (Step()) {
  }

  int code = 0;
  if (!fatal_.empty()) {
    engine_->log.Error(fatal_);
    std::cerr << "evcilik: " << fatal_ << "\n";
    if (platform_) platform_->ShowError(fatal_);
    code = 1;
  }
  if (!options_.screenshot.empty()) {
    std::string error;
    if (!platform_) {
      error = "nothing was drawn (no front end)";
    } else if (frame_ == 0) {
      error = "no frame was drawn";
    } else if (platform_->SaveScreenshot(options_.screenshot, error)) {
      // From here on an empty `error` means success, so text left by a successful save is cleared
      // and a failure without text gets some below.
      error.clear();
    } else if (error.empty()) {
      error = "the front end could not save it";
    }
    if (!error.empty()) {
      std::cerr << "evcilik: cannot save the screenshot " << Quoted(options_.screenshot) << ": "
                << error << "\n";
      code = 1;
    }
  }
  if (!options_.dump.empty()) {
    std::string error;
    // Written before the engine is told to quit, so it describes the scene as the last frame left
    // it.
    if (!WriteGameDump(*engine_, frame_, options_.dump, error)) {
      std::cerr << "evcilik: cannot write the dump " << Quoted(options_.dump) << ": " << error
                << "\n";
      code = 1;
    }
  }
  engine_->Quit();
  if (!options_.frameStats.empty()) {
    std::string error;
    if (!stats_.Write(options_.frameStats, error)) {
      std::cerr << "evcilik: " << error << "\n";
      code = 1;
    }
  }
  return code;
}

}  // namespace eng
