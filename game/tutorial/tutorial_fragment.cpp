/*
 * Keeps a hint step's passed state in the preferences and converts the step to and from its JSON
 * object. IsActive and PassTutorial share the key held in LocalPath, so passing a step turns it
 * inactive. Read and Write use the same six keys, and Read throws a FieldError on a key it does
 * not know.
 */
#include "game/tutorial/tutorial_fragment.h"

#include "engine/object.h"
#include "engine/preferences.h"
#include "game/shell/keys.h"

namespace evc {

// The default serves both as the fallback and as the value compared with, so an absent key counts
// as active and any other stored number as passed.
bool TutorialFragment::IsActive(const eng::Preferences& prefs) const {
  return prefs.GetInt(LocalPath, keys::kTutorialStepDefault) == keys::kTutorialStepDefault;
}

void TutorialFragment::PassTutorial(eng::Preferences& prefs) const {
  prefs.SetInt(LocalPath, keys::kTutorialStepPassed);
}

eng::Vec3 TutorialFragment::GetTargetPos() const {
  return Target ? Target->position() : eng::Vec3{};
}

eng::Vec3 TutorialFragment::GetDragTargetPos() const {
  return DragTarget ? DragTarget->position() : eng::Vec3{};
}

bool TutorialFragment::ShouldLerp() const {
  return tutorialType == TutorialType::Drag || tutorialType == TutorialType::Mix;
}

}  // namespace evc

namespace eng {

namespace {
// Reads one key of a step, naming the key in the message of a value that does not fit.
template <class T>
void ReadKey(const nlohmann::json& value, const std::string& key, T& out, FieldReader& r) {
  // Nested errors gain the key as a prefix, so the message shows which field of the step failed.
  try {
    FieldCodec<T>::Read(value, out, r);
  } catch (const FieldError& e) {
    throw FieldError(key + ": " + e.what());
  }
}
}  // namespace

void FieldCodec<evc::TutorialFragment>::Read(const nlohmann::json& v, evc::TutorialFragment& out,
                                             FieldReader& r) {
  // Only keys present in the object are assigned; the other fields of `out` stay as they were.
  if (!v.is_object()) detail::ThrowFieldType(v, "a tutorial step object");
  for (auto& [key, value] : v.items()) {
    if (key == "Target") {
      ReadKey(value, key, out.Target, r);
    } else if (key == "DragTarget") {
      ReadKey(value, key, out.DragTarget, r);
    } else if (key == "Message") {
      ReadKey(value, key, out.Message, r);
    } else if (key == "LocalPath") {
      ReadKey(value, key, out.LocalPath, r);
    } else if (key == "Radius") {
      ReadKey(value, key, out.Radius, r);
    } else if (key == "tutorialType") {
      // Read as a plain int so that the range is checked before the cast: 3 becomes Text, 4 is
      // refused.
      int type = 0;
      ReadKey(value, key, type, r);
      // The count of kinds is not a kind: a step of it would show nothing sensible.
      if (type < 0 || type >= static_cast<int>(evc::TutorialType::lenght_sentinel))
        throw FieldError("tutorialType: " + value.dump() + " is not a kind of hint (0 to 3)");
      out.tutorialType = static_cast<evc::TutorialType>(type);
    } else {
      // A misspelt key would otherwise leave the step silently half filled.
      throw FieldError("unknown tutorial step key '" + key +
                       "' (Target, DragTarget, Message, LocalPath, Radius, tutorialType)");
    }
  }
}

nlohmann::json FieldCodec<evc::TutorialFragment>::Write(const evc::TutorialFragment& step) {
  return {{"Target", detail::ObjectPathJson(step.Target.get())},
          {"DragTarget", detail::ObjectPathJson(step.DragTarget.get())},
          {"Message", step.Message},
          {"LocalPath", step.LocalPath},
          {"Radius", detail::FloatJson(step.Radius)},
          {"tutorialType", static_cast<int>(step.tutorialType)}};
}

}  // namespace eng
