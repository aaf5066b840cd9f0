// A snapshot of the running game as JSON: the active scene's objects with their transforms,
// what they draw and say, and every behaviour's declared fields with their current values;
// the time, the preference values. What a tester attaches to a bug report, and what a test
// or a script reads to check what a child would see without decoding pixels.
//
//   {"scene": {"name", "buildIndex", "file"}, "frame", "gameTime", "timeScale",
//    "preferences": {key: value}, "objects": [{"path", "name", "tag", "layer", "active",
//    "activeInHierarchy", "position", "rotation", "scale", "components": [...], and when
//    present "sprite", "text", "interactable", "animatorState"}]}
//
// Keys come out sorted and objects in tree order, so two dumps diff cleanly.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Engine;
class GameObject;

/// The whole snapshot; `frame` is the number of frames run so far.
nlohmann::json DumpGame(Engine& engine, long frame);
/// One object (without its children).
nlohmann::json DumpObject(const GameObject& object);
/// Writes DumpGame to `path` (two-space indented); false with the reason when it cannot.
bool WriteGameDump(Engine& engine, long frame, const std::string& path, std::string& error);

}  // namespace eng
