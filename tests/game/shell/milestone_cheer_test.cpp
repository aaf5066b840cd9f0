// The toy-box games with no end cheer at their milestones: the rule of the marks on a small
// fixture (a counter that climbs back does not cheer twice, one that starts again from
// nothing does), then the three real games reaching their first mark as a child would.
#include "game/shell/milestone_cheer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/particles.h"
#include "game/balloonpop/baloon_manager.h"
#include "game/dancing/dancing_manager.h"
#include "game/shell/keys.h"
#include "game/skipping/skipping_manager.h"
#include "tests/harness.h"

namespace {

constexpr char kCheer[] = "sounds/common/cheer.wav";

constexpr char kParty[] = R"({
  "name": "MilestoneFixture",
  "objects": [
    {"name": "Burst", "components": [{"type": "ParticleSystem", "count": 5}]},
    {"name": "Cheer", "components": [{"type": "AudioSource"},
      {"type": "OtherSounds", "sounds": ["sounds/common/cheer.wav"]}]},
    {"name": "Milestone", "components": [{"type": "MilestoneCheer", "every": 10,
      "burst": "Burst", "cheerSound": "Cheer"}]}
  ]
})";

int Cheers(evc_test::Harness& h) {
  const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  return static_cast<int>(std::count(played.begin(), played.end(), kCheer));
}

TEST(MilestoneCheerTest, EachNewMarkCheersOnce) {
  struct Case {
    const char* what;
    std::vector<int> counts;
    int cheers;
  };
  const Case cases[] = {
      {"climbing to the first mark", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
      {"climbing past two marks", {9, 10, 11, 19, 20, 21}, 2},
      {"dropping under a mark and climbing back", {10, 9, 10, 9, 10}, 1},
      {"starting again from nothing", {10, 0, 10}, 2},
      {"nothing, and nothing but in-between counts", {0, 3, 0, 7}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    evc_test::Harness h;
    ASSERT_TRUE(h.LoadFixture(kParty));
    h.Step();
    auto* party = h.Find("Milestone")->GetComponent<evc::MilestoneCheer>();
    for (int count : c.counts) {
      party->Reached(count);
      h.Step();
    }
    EXPECT_EQ(Cheers(h), c.cheers);
    EXPECT_EQ(party->cheers(), c.cheers);
    EXPECT_EQ(h.Find("Burst")->GetComponent<eng::ParticleSystem>()->isPlaying(), c.cheers > 0);
  }
}

// Each game one step before its first mark; the child's next success is the party.
TEST(MilestoneCheerTest, TheToyBoxGamesCheerAtTheirFirstMark) {
  struct Case {
    const char* game;
    int scene;
  };
  const Case cases[] = {{"balloon pop: the tenth balloon", evc::scenes::kBalloonPop},
                        {"dancing: a hundred points", evc::scenes::kDancing},
                        {"skipping: the tenth jump", evc::scenes::kSkippingRope}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    evc_test::Harness h;
    for (const char* key : {"BalloonPopHint0", "BalloonPopHint1"}) h.prefs().SetInt(key, 0);
    h.prefs().SetInt(evc::keys::kDanceTut, 1);
    ASSERT_TRUE(h.LoadScene(c.scene));
    h.Step();
    ASSERT_NE(h.Find("Milestone"), nullptr);
    if (c.scene == evc::scenes::kBalloonPop) {
      auto* pop = h.Find("Manager")->GetComponent<evc::BaloonManager>();
      pop->baloonCount = 9;
      pop->SpawnBaloons();
      // The next launch is random: wait for a smiling balloon in sight and tap it.
      eng::GameObject* good = nullptr;
      for (int frame = 0; frame < 600 && !good; ++frame) {
        h.Step();
        for (const auto& balloon : pop->goodBaloons)
          if (balloon->position().y > -3 && balloon->position().y < 3) good = balloon.get();
      }
      ASSERT_NE(good, nullptr);
      h.Tap(h.ScreenOf(*good));
      EXPECT_EQ(pop->baloonCount, 10);
    } else if (c.scene == evc::scenes::kDancing) {
      auto* dance = h.Find("Manager")->GetComponent<evc::DancingManager>();
      dance->score = 90;
      dance->currentMove = evc::DancingManager::kRight;  // an arrow in the box
      h.Down({900, 500});
      h.Step();
      h.Move({1100, 500});
      h.Step();
      h.Up({1100, 500});
      h.Step();
      EXPECT_EQ(dance->score, 100);
    } else {
      auto* rope = h.Find("Manager")->GetComponent<evc::SkippingManager>();
      rope->jumpCounter = 10;
      rope->UpdateJumpCounter();
      h.Step();
    }
    EXPECT_EQ(Cheers(h), 1);
    EXPECT_TRUE(h.Find("CheerBurst")->GetComponent<eng::ParticleSystem>()->isPlaying());
  }
}

}  // namespace
