// TutorialFragment: one hint step of a scene, filled in the scene file as an object
//   {"Target": "path", "DragTarget": "path" | null, "Message": "...",
//    "LocalPath": "key", "Radius": 1, "tutorialType": 0..3}
// Its preference key reads 1 until the child has passed the step, 0 afterwards, so a
// hint is shown once per device.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/field_codec.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/tutorial/tutorial_type.h"

namespace eng {
class GameObject;
class Preferences;
}  // namespace eng

namespace evc {

struct TutorialFragment {
  /// Where the hand points.
  eng::Ref<eng::GameObject> Target;
  /// Where a Drag hand slides to; may be absent.
  eng::Ref<eng::GameObject> DragTarget;
  /// The text on the hint panel.
  std::string Message;
  /// The step's preference key.
  std::string LocalPath;
  /// World units: how far from the target a Mix hand circles.
  float Radius = 0;
  TutorialType tutorialType = TutorialType::Click;

  /// Not passed yet on this device: the key reads 1 (1 when absent).
  bool IsActive(const eng::Preferences& prefs) const;
  /// Marks the step passed (0 under its key).
  void PassTutorial(eng::Preferences& prefs) const;
  const std::string& GetMessage() const { return Message; }
  /// World position of Target; the origin when it is absent.
  eng::Vec3 GetTargetPos() const;
  bool ShouldDrag() const { return static_cast<bool>(DragTarget); }
  /// World position of DragTarget; the origin when it is absent.
  eng::Vec3 GetDragTargetPos() const;
  /// The hand moves: Drag and Mix.
  bool ShouldLerp() const;
  void SetTarget(eng::GameObject* t) { Target = t; }
  const std::string& GetPath() const { return LocalPath; }
  TutorialType GetTutorialType() const { return tutorialType; }
  float GetRadius() const { return Radius; }
};

}  // namespace evc

namespace eng {
/// A step is an object of the fields above; missing fields keep their defaults.
template <>
struct FieldCodec<evc::TutorialFragment> {
  static void Read(const nlohmann::json& v, evc::TutorialFragment& out, FieldReader& r);
  static nlohmann::json Write(const evc::TutorialFragment& step);
};
}  // namespace eng
