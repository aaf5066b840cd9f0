#include "engine/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace eng {

namespace {

constexpr std::string_view kKeyNames[] = {"left", "right", "up", "down", "escape", "f11"};

constexpr const char* kKeyList = "left, right, up, down, escape or f11";

std::optional<Key> KeyNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kKeyNames); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// The words of one line, up to its comment. '#' right after '@' names a tag instead.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i]) && !(line[i] == '#' && i > 0 && line[i - 1] != '@'))
      ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// An offset must carry its sign, so that "@Play 12 5" is not read as a target and a point.
std::optional<float> ParseSignedNumber(std::string_view text) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  if (text[1] == '+' || text[1] == '-') return std::nullopt;
  auto value = ParseNumber(text.substr(1));
  if (!value) return std::nullopt;
  return text[0] == '-' ? -*value : *value;
}

/// Reads the arguments of a pointer event into `e`; returns what is wrong, or nothing.
std::optional<std::string> ParsePointer(std::string_view verb,
                                        const std::vector<std::string_view>& w, ScriptEvent& e) {
  if (w.size() < 3) return Quoted(verb) + " needs X Y or @NAME";
  size_t next = 0;
  if (w[2].starts_with('@')) {
    std::string_view target = w[2].substr(1);
    if (target.empty()) return std::string("'@' needs an object name");
    if (target == "#") return std::string("'@#' needs a tag");
    e.target = std::string(target);
    next = 3;
    if (w.size() > next) {
      if (w.size() < next + 2) return std::string("an offset needs two values, as in +10 -5");
      auto dx = ParseSignedNumber(w[next]);
      if (!dx) return "offset " + Quoted(w[next]) + " must be a number with its sign, as in +10";
      auto dy = ParseSignedNumber(w[next + 1]);
      if (!dy) return "offset " + Quoted(w[next + 1]) + " must be a number with its sign, as in -5";
      e.offset = {*dx, *dy};
      next += 2;
    }
  } else {
    if (w.size() < 4) return Quoted(verb) + " needs X Y or @NAME";
    auto x = ParseNumber(w[2]);
    if (!x) return Quoted(w[2]) + " is not a number";
    auto y = ParseNumber(w[3]);
    if (!y) return Quoted(w[3]) + " is not a number";
    e.position = {*x, *y};
    next = 4;
  }
  if (w.size() > next) return "unexpected " + Quoted(w[next]) + " after " + Quoted(verb);
  return std::nullopt;
}

/// Reads one non-empty line into `e`; returns what is wrong, or nothing.
std::optional<std::string> ParseLine(const std::vector<std::string_view>& w, ScriptEvent& e) {
  std::string_view frameText = w[0];
  long frame = 0;
  auto [ptr, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
  if (ec == std::errc::result_out_of_range) return "frame " + Quoted(frameText) + " is too large";
  if (ec != std::errc() || ptr != frameText.data() + frameText.size() || frame < 0)
    return "frame " + Quoted(frameText) + " is not a whole number of 0 or more";
  e.frame = frame;
  if (w.size() < 2) return std::string("an event must follow the frame");

  std::string_view verb = w[1];
  using T = ScriptEvent::Type;
  struct Verb {
    std::string_view name;
    T type;
  };
  static constexpr Verb kVerbs[] = {{"down", T::Down}, {"move", T::Move},   {"up", T::Up},
                                    {"key", T::Key},   {"pause", T::Pause}, {"resume", T::Resume},
                                    {"quit", T::Quit}};
  const Verb* found = nullptr;
  for (const Verb& v : kVerbs)
    if (v.name == verb) found = &v;
  if (!found) return "unknown event " + Quoted(verb);
  e.type = found->type;

  switch (e.type) {
    case T::Down:
    case T::Move:
    case T::Up:
      return ParsePointer(verb, w, e);
    case T::Key:
      if (w.size() < 3) return std::string("'key' needs ") + kKeyList;
      if (!KeyNamed(w[2])) return "unknown key " + Quoted(w[2]) + " (" + kKeyList + ")";
      e.key = std::string(w[2]);
      if (w.size() > 3) return "unexpected " + Quoted(w[3]) + " after 'key'";
      return std::nullopt;
    case T::Pause:
    case T::Resume:
    case T::Quit:
      if (w.size() > 2) return "unexpected " + Quoted(w[2]) + " after " + Quoted(verb);
      return std::nullopt;
  }
  return std::nullopt;
}

std::string TargetText(const ScriptEvent& e) { return "@" + e.target; }

/// ResolvePosition, saying why a target could not be placed.
std::optional<Vec2> Resolve(Engine& engine, const ScriptEvent& e, std::string& why) {
  if (e.target.empty()) return e.position;
  Scene* scene = engine.activeScene();
  if (!scene) {
    why = TargetText(e) + ": there is no scene";
    return std::nullopt;
  }
  GameObject* object =
      e.target.starts_with('#') ? scene->FindWithTag(e.target.substr(1)) : scene->Find(e.target);
  if (!object) {
    why = TargetText(e) + ": no active object " +
          (e.target.starts_with('#') ? "with that tag" : "of that name");
    return std::nullopt;
  }
  if (Canvas::Of(*object))
    return CanvasToScreen(object->position().xy(), engine.screenSize) + e.offset;
  Camera* camera = Camera::Main(*scene);
  if (!camera) {
    why = TargetText(e) + ": the scene has no camera to see it through";
    return std::nullopt;
  }
  return camera->WorldToScreenPoint(object->position(), engine.screenSize).xy() + e.offset;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptEvent> events;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++lineNumber;

    auto words = Words(line);
    if (words.empty()) continue;
    ScriptEvent e;
    e.line = lineNumber;
    if (auto what = ParseLine(words, e)) {
      error = "line " + std::to_string(lineNumber) + ": " + *what;
      return std::nullopt;
    }
    // The player walks the list once; a frame that goes back would never be played.
    if (!events.empty() && e.frame < events.back().frame) {
      error = "line " + std::to_string(lineNumber) + ": frame " + std::to_string(e.frame) +
              " comes after frame " + std::to_string(events.back().frame) + " of line " +
              std::to_string(events.back().line);
      return std::nullopt;
    }
    events.push_back(std::move(e));
  }
  return events;
}

std::optional<Vec2> ResolvePosition(Engine& engine, const ScriptEvent& e) {
  std::string why;
  return Resolve(engine, e, why);
}

bool ScriptPlayer::Apply(Engine& engine, long frame, ScriptRecorder* recorder) {
  using T = ScriptEvent::Type;
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.type) {
      case T::Quit:
        ++next_;
        return false;
      case T::Pause:
      case T::Resume:
        engine.SetPaused(e.type == T::Pause);
        if (recorder) recorder->Pause(frame, e.type == T::Pause);
        break;
      case T::Key:
        if (auto key = KeyNamed(e.key)) {
          engine.input.PressKey(*key);
          if (recorder) recorder->Key(frame, e.key);
        } else {
          engine.log.Error("input script line " + std::to_string(e.line) + ": unknown key " +
                           Quoted(e.key) + "; the event is skipped");
        }
        break;
      case T::Down:
      case T::Move:
      case T::Up: {
        std::string why;
        auto p = Resolve(engine, e, why);
        if (!p) {
          engine.log.Error("input script line " + std::to_string(e.line) + ": " + why +
                           "; the event is skipped");
          break;
        }
        if (e.type == T::Down) {
          engine.input.PointerDown(*p);
          if (recorder) recorder->Down(frame, *p);
        } else if (e.type == T::Move) {
          engine.input.PointerMove(*p);
          if (recorder) recorder->Move(frame, *p);
        } else {
          engine.input.PointerUp(*p);
          if (recorder) recorder->Up(frame, *p);
        }
        break;
      }
    }
  }
  return true;
}

// --- recorder ---

namespace {

std::string PointLine(long frame, std::string_view verb, Vec2 p) {
  return std::to_string(frame) + " " + std::string(verb) + " " + FormatFloat(p.x) + " " +
         FormatFloat(p.y) + "\n";
}

}  // namespace

// Every line is flushed: a recording is most wanted from a session that ended badly.
void ScriptRecorder::Down(long frame, Vec2 p) {
  out_ << PointLine(frame, "down", p) << std::flush;
  last_ = p;
}

void ScriptRecorder::Move(long frame, Vec2 p) {
  if (p == last_) return;
  out_ << PointLine(frame, "move", p) << std::flush;
  last_ = p;
}

void ScriptRecorder::Up(long frame, Vec2 p) {
  out_ << PointLine(frame, "up", p) << std::flush;
  last_ = p;
}

void ScriptRecorder::Key(long frame, const std::string& key) {
  out_ << frame << " key " << key << "\n" << std::flush;
}

void ScriptRecorder::Pause(long frame, bool paused) {
  out_ << frame << (paused ? " pause" : " resume") << "\n" << std::flush;
}

// --- monkey ---

namespace {

// The numbers are made from the raw 64-bit output, not with the standard distributions,
// whose results differ between standard libraries: a seed replays the same on every build.
double Unit(std::mt19937_64& gen) { return static_cast<double>(gen() >> 11) * 0x1.0p-53; }

float Between(std::mt19937_64& gen, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(Unit(gen));
}

int Below(std::mt19937_64& gen, int n) {
  return n <= 0 ? 0 : static_cast<int>(gen() % static_cast<uint64_t>(n));
}

Vec2 OnScreen(Vec2 p, Vec2 screen) {
  return {std::clamp(p.x, 0.0f, screen.x), std::clamp(p.y, 0.0f, screen.y)};
}

/// A point on the screen a child could press, and the path of the object there.
struct Spot {
  Vec2 point;
  std::string path;
};

/// The buttons a child could press now.
std::vector<Spot> ButtonPoints(const Scene& scene, Vec2 screen) {
  std::vector<Spot> points;
  scene.ForEachObject([&](GameObject& o) {
    for (Button* b : o.GetComponents<Button>()) {
      const Canvas* canvas = Canvas::Of(o);
      const auto* rect = o.GetComponent<RectTransform>();
      if (!b->interactable || !b->isActiveAndEnabled() || !canvas ||
          !canvas->isActiveAndEnabled() || !rect)
        continue;
      points.push_back({CanvasToScreen(rect->CanvasCenter(), screen), o.Path()});
    }
  });
  return points;
}

/// The things in the world a child could pick up.
std::vector<Spot> ColliderPoints(const Scene& scene, Vec2 screen) {
  std::vector<Spot> points;
  const Camera* camera = Camera::Main(scene);
  if (!camera) return points;
  scene.ForEachObject([&](GameObject& o) {
    for (Collider2D* c : o.GetComponents<Collider2D>())
      if (c->isActiveAndEnabled())
        points.push_back({camera->WorldToScreenPoint(o.position(), screen).xy(), o.Path()});
  });
  return points;
}

// A press the scene was left within this many frames of counts against its button (the
// loading screen before a scene change takes two seconds).
constexpr long kLeftSoonFrames = 180;

}  // namespace

bool Monkey::Avoided(const std::string& button) const {
  auto it = pressed_.find(button);
  return home_ && it != pressed_.end() && it->second.leftSoonAfter >= 2 &&
         it->second.leftSoonAfter * 2 > it->second.presses;
}

void Monkey::LetGo(Engine& engine, long frame, ScriptRecorder* recorder) {
  const Vec2 at = path_[std::min(step_, path_.size() - 1)];
  // Whatever moved with the finger can be picked up.
  if (!carried_.empty()) {
    const Scene* scene = engine.activeScene();
    const GameObject* thing = scene ? scene->FindPath(carried_) : nullptr;
    if (thing && Distance(thing->position(), carriedFrom_) > 0.01f) movable_.insert(carried_);
    carried_.clear();
  }
  engine.input.PointerUp(at);
  if (recorder) recorder->Up(frame, at);
  path_.clear();
}

void Monkey::Begin(Engine& engine, long frame, ScriptRecorder* recorder, std::vector<Vec2> path) {
  const Vec2 screen = engine.screenSize;
  for (Vec2& p : path) p = OnScreen(p, screen);
  path_ = std::move(path);
  step_ = 0;
  engine.input.PointerDown(path_[0]);
  if (recorder) recorder->Down(frame, path_[0]);
  // A tap may go down and up within one frame.
  if (path_.size() == 1) LetGo(engine, frame, recorder);
}

void Monkey::Apply(Engine& engine, long frame, ScriptRecorder* recorder) {
  Input& input = engine.input;
  const Vec2 screen = engine.screenSize;

  // Kept in its scene: once the game has left it (and no load is under way), back in.
  if (home_ && engine.scenes.pending() < 0) {
    const Scene* now = engine.activeScene();
    if (!now || now->buildIndex() != *home_) {
      carried_.clear();
      if (!path_.empty()) LetGo(engine, frame, recorder);
      for (auto& [button, record] : pressed_) {
        if (record.lastFrame >= 0 && frame - record.lastFrame <= kLeftSoonFrames)
          ++record.leftSoonAfter;
        record.lastFrame = -1;  // a new visit begins
      }
      // Built ahead, a slice a frame, as the game's own ways between scenes are: the
      // tester's return must not be the one slow frame of the run.
      engine.scenes.LoadPrepared(*home_);
      return;
    }
  }

  // While "in the background" the monkey waits, then brings the game back.
  if (paused_) {
    if (--pausedFramesLeft_ <= 0) {
      paused_ = false;
      engine.SetPaused(false);
      if (recorder) recorder->Pause(frame, false);
    }
    return;
  }

  if (!path_.empty()) {
    ++step_;
    const Vec2 p = path_[std::min(step_, path_.size() - 1)];
    if (step_ + 1 >= path_.size()) {
      LetGo(engine, frame, recorder);
    } else if (!(p == path_[step_ - 1])) {
      input.PointerMove(p);
      if (recorder) recorder->Move(frame, p);
    }
    return;
  }

  // Idle frames between gestures let what a press started (a tween, a scene load) play out.
  if (Unit(gen_) < 0.4) return;

  auto randomPoint = [&] { return Vec2{Between(gen_, 0, screen.x), Between(gen_, 0, screen.y)}; };
  auto pick = [&](const std::vector<Spot>& spots) -> const Spot& {
    return spots[Below(gen_, static_cast<int>(spots.size()))];
  };
  // Held still for `frames` frames.
  auto hold = [](Vec2 at, int frames) {
    return std::vector<Vec2>(static_cast<size_t>(frames), at);
  };
  // From `from`, straight on at `velocity` pixels a frame.
  auto line = [](Vec2 from, Vec2 velocity, int frames) {
    std::vector<Vec2> path;
    for (int i = 0; i < frames; ++i) path.push_back(from + velocity * static_cast<float>(i));
    return path;
  };
  // From `from` to `to` in `frames` frames.
  auto slide = [](Vec2 from, Vec2 to, int frames) {
    std::vector<Vec2> path;
    for (int i = 1; i <= frames; ++i)
      path.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    return path;
  };
  auto then = [](std::vector<Vec2> path, const std::vector<Vec2>& more) {
    path.insert(path.end(), more.begin(), more.end());
    return path;
  };
  auto heading = [&](float lo, float hi) {
    float angle = Between(gen_, 0, 6.2831853f);
    float speed = Between(gen_, lo, hi);
    return Vec2{std::cos(angle) * speed, std::sin(angle) * speed};
  };
  const Scene* scene = engine.activeScene();
  const std::vector<Spot> things = scene ? ColliderPoints(*scene, screen) : std::vector<Spot>{};
  std::vector<Spot> buttons = scene ? ButtonPoints(*scene, screen) : std::vector<Spot>{};
  std::erase_if(buttons, [&](const Spot& b) { return Avoided(b.path); });
  if (home_) {
    // While a press may still be leading away (a way out may take a few seconds), no other
    // button is pressed: a scene left then is put down to that press alone.
    for (const auto& [path, record] : pressed_)
      if (record.lastFrame >= 0 && frame - record.lastFrame <= kLeftSoonFrames) {
        std::erase_if(buttons, [&path = path](const Spot& b) { return b.path != path; });
        break;
      }
  }
  std::vector<Spot> movable;
  std::copy_if(things.begin(), things.end(), std::back_inserter(movable),
               [&](const Spot& t) { return movable_.count(t.path) > 0; });

  // The next gesture, by weight: where there are things in the world a child mostly handles
  // them, then presses buttons (the way back among them); the rest goes anywhere.
  enum Kind { kOnThing, kOnButton, kTap, kDrag, kSwipe, kKey, kPause, kKinds };
  const double weight[kKinds] = {things.empty() ? 0.0 : 0.6,
                                 buttons.empty() ? 0.0 : (things.empty() ? 0.4 : 0.15),
                                 0.08,
                                 0.06,
                                 0.04,
                                 0.05,
                                 0.02};
  double roll = Unit(gen_);
  double total = 0;
  for (double w : weight) total += w;
  roll *= total;
  int kind = 0;
  while (kind + 1 < kKinds && roll >= weight[kind]) roll -= weight[kind++];

  switch (kind) {
    case kOnThing: {
      // Mostly what it has found to follow the finger, carried onto anything (now and then
      // onto another such thing); else anything at all.
      const bool known = !movable.empty() && Unit(gen_) < 0.6;
      const Spot& from = pick(known ? movable : things);
      const Vec2 start = from.point;
      auto onto = [&] { return (known && Unit(gen_) < 0.3 ? pick(movable) : pick(things)).point; };
      carried_ = from.path;
      if (const GameObject* thing = scene->FindPath(carried_)) carriedFrom_ = thing->position();
      std::vector<Vec2> path = hold(start, 2 + Below(gen_, 4));
      const double how = Unit(gen_);
      if (how < 0.4) {
        // Carried onto another thing and let go there.
        path = then(path, slide(start, onto(), 8 + Below(gen_, 30)));
      } else if (how < 0.8) {
        // Carried onto another thing and scrubbed back and forth over it.
        const Vec2 over = onto();
        path = then(path, slide(start, over, 8 + Below(gen_, 20)));
        const Vec2 swing = heading(15, 50);
        const int strokes = 6 + Below(gen_, 40);
        for (int i = 0; i < strokes; ++i) path.push_back(over + swing * (i % 2 ? 1.0f : -1.0f));
      } else {
        // Picked up and wandered off with.
        path = then(path, line(start, heading(2, 20), 10 + Below(gen_, 60)));
      }
      Begin(engine, frame, recorder, std::move(path));
      break;
    }
    case kOnButton: {
      const Spot& button = pick(buttons);
      if (home_) {
        // A way out that takes a while is pressed again and again on the way: that is
        // one way out, counted once for the visit.
        Pressed& record = pressed_[button.path];
        if (record.lastFrame < 0) ++record.presses;
        record.lastFrame = frame;
      }
      Begin(engine, frame, recorder, hold(button.point, 1 + Below(gen_, 3)));
      break;
    }
    case kTap:
      // Now and then down and up within one frame.
      Begin(engine, frame, recorder,
            hold(randomPoint(), Unit(gen_) < 0.2 ? 1 : 2 + Below(gen_, 3)));
      break;
    case kDrag:
      Begin(engine, frame, recorder, line(randomPoint(), heading(2, 25), 10 + Below(gen_, 80)));
      break;
    case kSwipe:
      Begin(engine, frame, recorder, line(randomPoint(), heading(40, 100), 3 + Below(gen_, 6)));
      break;
    case kKey: {
      // The arrows only: Escape would only open the grown-up gate and F11 flip the window.
      Key key = static_cast<Key>(Below(gen_, 4));
      input.PressKey(key);
      if (recorder) recorder->Key(frame, std::string(kKeyNames[static_cast<int>(key)]));
      break;
    }
    default:
      paused_ = true;
      pausedFramesLeft_ = 5 + Below(gen_, 60);
      engine.SetPaused(true);
      if (recorder) recorder->Pause(frame, true);
      break;
  }
}

}  // namespace eng
