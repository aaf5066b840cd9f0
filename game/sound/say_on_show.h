// SayOnShow: a panel that says its words aloud each time it is shown (the menu's questions
// and titles, the "Tebrikler!" of a won game), through the scene's VoicePlayer.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class SayOnShow : public eng::Component {
 public:
  /// What the panel says; the same words as its title.
  std::string text;

  static void Describe(eng::TypeInfo<SayOnShow>& t);
  void OnEnable() override;
  /// A panel that goes away stops saying its words.
  void OnDisable() override;
};

}  // namespace evc
