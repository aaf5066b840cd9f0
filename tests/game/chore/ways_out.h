// The two ways out every chore game shares, checked the same way for each: a pause while
// playing resets the menu's keys, and the back button writes the game's "lastgame" and
// loads the menu through the loading screen.
#pragma once
#include <gtest/gtest.h>

#include "engine/math.h"
#include "game/shell/keys.h"
#include "tests/harness.h"

namespace evc_test {

/// Plays both ways out of the game loaded in `h`; `back` is its back button on screen.
inline void ExpectWaysOut(Harness& h, eng::Vec2 back, int lastGame) {
  h.engine().scenes.LoadBuildTable("scenes/build.json");
  h.prefs().SetInt(evc::keys::kLastGame, 7);
  h.engine().SetPaused(true);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), -1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), -1);
  h.engine().SetPaused(false);
  h.Tap(back);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), lastGame);
  h.StepSeconds(2.2f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
}

}  // namespace evc_test
