// The kinds of hint: the hand stands on the target (Click), slides from it to a drop
// place (Drag), circles it (Mix), or there is no hand, only the message (Text).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace evc {

enum class TutorialType : int32_t { Click = 0, Drag = 1, Mix = 2, Text = 3, lenght_sentinel = 4 };

struct TutorialTypes {
  /// The names of the kinds, in order: "Click", "Drag", "Mix", "Text".
  static std::array<std::string, 4> GetEnum();
};

}  // namespace evc
