// The shared scene-flow rules: the pause reset, the "lastgame" ranges, the cleaning order.
#include "game/shell/scene_flow.h"

#include <gtest/gtest.h>

#include "game/shell/keys.h"
#include "tests/harness.h"

namespace {

using evc::MenuPanel;

// Music is the control here: it is set to 0 beforehand and must come through the reset unchanged.
TEST(PauseResetTest, ForgetsCategoryAndGirlAndLogsBoth) {
  evc_test::Harness h;
  h.prefs().SetInt("lastgame", 5);
  h.prefs().SetInt("karakter", 1);
  h.prefs().SetInt("Music", 0);
  evc::PauseReset(h.engine());
  // The fallback of 99 tells a stored -1 from a missing key: if the reset erased the key instead,
  // GetInt would return 99 and fail here.
  EXPECT_EQ(h.prefs().GetInt("lastgame", 99), -1);
  EXPECT_EQ(h.prefs().GetInt("karakter", 99), -1);
  EXPECT_EQ(h.prefs().GetInt("Music", 99), 0);
  ASSERT_EQ(h.log().Lines().size(), 2u);
  EXPECT_EQ(h.log().Lines()[0], "lastgame -1");
  EXPECT_EQ(h.log().Lines()[1], "karakter -1");
}

TEST(PanelForLastGameTest, RangesPickThePanel) {
  // Both ends of each range are tried, so a bound moved by one fails: 3 is still Anne while 4 is
  // already Baba. Values on either side of 1 to 9, including the -1 that PauseReset stores, fall
  // back to Main.
  const std::pair<int, MenuPanel> cases[] = {
      {-5, MenuPanel::Main}, {-1, MenuPanel::Main},      {0, MenuPanel::Main},
      {1, MenuPanel::Anne},  {3, MenuPanel::Anne},       {4, MenuPanel::Baba},
      {6, MenuPanel::Baba},  {7, MenuPanel::OyunKutusu}, {9, MenuPanel::OyunKutusu},
      {10, MenuPanel::Main}, {1000, MenuPanel::Main},
  };
  for (auto [value, panel] : cases) EXPECT_EQ(evc::PanelForLastGame(value), panel) << value;
}

TEST(CleaningOrderTest, RoomsFollowEachOtherAndStartOverAfterTheBathroom) {
  evc_test::Harness h;
  eng::Preferences& prefs = h.prefs();
  EXPECT_EQ(evc::CleaningRoomToOpen(h.engine()), 11);
  EXPECT_EQ(evc::FinishCleaningRoom(prefs, 11), 12);
  EXPECT_EQ(evc::CleaningRoomToOpen(h.engine()), 12);
  // Room 12 is the stored one at this point, yet finishing 13 gives 14: the next room follows from
  // the argument, not from the stored progress.
  EXPECT_EQ(evc::FinishCleaningRoom(prefs, 13), 14);
  EXPECT_EQ(prefs.GetInt("cleaning_progress", 0), 14);
  // After the last room the result is the menu's build index, 1, and the key is erased, so the
  // next opening starts at 11 again.
  EXPECT_EQ(evc::FinishCleaningRoom(prefs, 14), 1);
  EXPECT_FALSE(prefs.HasKey("cleaning_progress"));
  EXPECT_EQ(evc::CleaningRoomToOpen(h.engine()), 11);
}

// A stored room outside the cleaning rooms must not lock the child out of the game.
TEST(CleaningOrderTest, AStoredValueThatIsNoRoomCountsAsAbsentAndIsLoggedOnce) {
  // 10 and 15 lie just outside the valid 11 to 14.
  for (int stored : {0, 3, 10, 15, -1, 2147483647}) {
    SCOPED_TRACE(stored);
    evc_test::Harness h;
    h.prefs().SetInt("cleaning_progress", stored);
    EXPECT_EQ(evc::CleaningRoomToOpen(h.engine()), 11);
    // The first call has already erased the bad value, so this one finds no key and adds no second
    // log line.
    EXPECT_EQ(evc::CleaningRoomToOpen(h.engine()), 11);
    EXPECT_FALSE(h.prefs().HasKey("cleaning_progress"));
    ASSERT_EQ(h.log().Lines().size(), 1u);
    EXPECT_EQ(h.log().Lines()[0],
              "preference cleaning_progress " + std::to_string(stored) +
                  " is not a cleaning room (11 to 14); starting at the first room");
  }
}

}  // namespace
