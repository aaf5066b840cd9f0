/*
 * Turns the live game into JSON and writes it to disk. WriteGameDump calls DumpGame, which walks
 * the active scene and calls DumpObject for each object; that in turn dumps its components through
 * their type descriptors. The objects form a flat list, with "path" telling where each one sits in
 * the tree.
 */
#include "engine/scene_dump.h"

#include <fstream>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/type_info.h"
#include "engine/ui.h"

namespace eng {

namespace {

using detail::ColorJson;
using detail::FloatJson;
using detail::Vec3Json;

nlohmann::json DumpComponent(const Component& c) {
  const TypeInfoBase* type = c.type();
  // A component without type info gets a null "type" and empty "fields". The explicit json
  // conversion gives both arms of the conditional a common type.
  nlohmann::json out = {{"type", type ? nlohmann::json(type->name) : nullptr},
                        {"enabled", c.enabled()}};
  // Starts as an object because a default json is null: a component with nothing to write then
  // shows {}.
  nlohmann::json fields = nlohmann::json::object();
  if (type)
    for (const FieldDesc& f : type->fields)
      if (f.write) fields[f.name] = f.write(c);
  out["fields"] = std::move(fields);
  return out;
}

}  // namespace

nlohmann::json DumpObject(const GameObject& o) {
  nlohmann::json out = {
      {"path", o.Path()},
      {"name", o.name()},
      {"tag", o.tag()},
      {"layer", o.layer()},
      {"active", o.activeSelf()},
      {"activeInHierarchy", o.activeInHierarchy()},
      {"position", Vec3Json(o.position())},
      {"rotation", FloatJson(o.eulerAngles().z)},
      {"scale", Vec3Json(o.lossyScale())},
  };
  // What is drawn and said, up front, for a reader who does not know the component types.
  if (auto* sprite = o.GetComponent<SpriteRenderer>()) {
    // SpriteRenderer wins when an object has both kinds; an Image entry has no "sortingOrder".
    out["sprite"] = {{"path", ResourcePathJson(sprite->sprite)},
                     {"color", ColorJson(sprite->color)},
                     {"sortingOrder", sprite->sortingOrder}};
  } else if (auto* image = o.GetComponent<Image>()) {
    out["sprite"] = {{"path", ResourcePathJson(image->sprite)}, {"color", ColorJson(image->color)}};
  }
  if (auto* text = o.GetComponent<Text>()) out["text"] = text->text;
  if (auto* button = o.GetComponent<Button>()) out["interactable"] = button->interactable;
  if (auto* animator = o.GetComponent<Animator>())
    out["animatorState"] = animator->CurrentStateName();
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : o.components()) components.push_back(DumpComponent(*c));
  out["components"] = std::move(components);
  return out;
}

nlohmann::json DumpGame(Engine& engine, long frame) {
  nlohmann::json out;
  out["frame"] = frame;
  out["gameTime"] = engine.time.time;
  out["timeScale"] = FloatJson(engine.time.timeScale);
  out["preferences"] = nlohmann::json(engine.prefs.All());
  nlohmann::json objects = nlohmann::json::array();
  if (Scene* scene = engine.activeScene()) {
    out["scene"] = {
        {"name", scene->name()}, {"buildIndex", scene->buildIndex()}, {"file", scene->fileName()}};
    scene->ForEachObject([&objects](GameObject& o) { objects.push_back(DumpObject(o)); });
  } else {
    // Without an active scene "scene" is null and "objects" stays an empty list, so both keys are
    // present either way.
    out["scene"] = nullptr;
  }
  out["objects"] = std::move(objects);
  return out;
}

// The text is complete before the file is opened, so an exception while dumping leaves an existing
// file as it was. `error` is set only on failure.
bool WriteGameDump(Engine& engine, long frame, const std::string& path, std::string& error) {
  std::string text;
  try {
    // Text read from files (names, strings) may carry broken UTF-8: replaced, not fatal.
    text = DumpGame(engine, frame).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  // Flushing before the check brings out write errors still held back by buffering; a failed open
  // also leaves the stream in a failed state, so one test covers both.
  out.flush();
  if (!out) {
    error = "cannot write it";
    return false;
  }
  return true;
}

}  // namespace eng
