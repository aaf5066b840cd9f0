/*
 * Lets particle systems play in an engine world and checks where the particles are, how many are
 * alive and what the playing and emitting flags say. The fixture builds a system on a child object
 * with a known start point; a test changes its settings, calls Play and lets frames pass. Time
 * moves only through those frames, so what is read right after Play is the untouched start.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/bare_engine.h"

namespace {

using eng::ParticleSystem;
using eng::Vec2;
using evc_test::BareEngine;

class ParticlesTest : public ::testing::Test {
 protected:
  // The system sits on a child, so particles must start from its world position: parent (2, 3)
  // plus local (1, 0) gives origin (3, 3).
  void SetUp() override {
    eng::GameObject* parent = world.scene().CreateObject("Balloon");
    parent->SetPosition({2, 3, 0});
    eng::GameObject* o = world.scene().CreateObject("Pop", parent);
    o->SetLocalPosition({1, 0, 0});
    ps = o->AddComponent<ParticleSystem>();
    ps->count = 8;
    ps->speed = 2;
    ps->lifetime = 1;
  }
  // Rounds to whole frames at 60 a second: 0.51 s gives 30.6 + 0.5, cut to 31 frames.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.Frame();
  }

  BareEngine world;
  ParticleSystem* ps = nullptr;
  const Vec2 origin{3, 3};
};

TEST_F(ParticlesTest, BurstFliesOutAtItsSpeedAndDiesAtItsLifetime) {
  ps->Play();
  ASSERT_EQ(ps->particles().size(), 8u);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  for (auto& p : ps->particles()) EXPECT_EQ(p.position, origin);
  // Where it was sent out from counts, not where the object goes next.
  ps->gameObject().SetPosition({-5, -5, 0});
  Seconds(0.5f);
  int distinct = 0;
  for (size_t i = 0; i < ps->particles().size(); ++i) {
    const auto& p = ps->particles()[i];
    EXPECT_NEAR(Distance(p.position, origin), 1, 1e-3);
    // Only neighbours are compared, so 8 particles give at most 7 differences.
    if (i > 0 && Distance(p.velocity, ps->particles()[i - 1].velocity) > 1e-3) ++distinct;
  }
  EXPECT_GE(distinct, 6);  // random directions, not one
  // 31 frames after the 30 before, 61 in all, end just past the 1 s lifetime.
  Seconds(0.51f);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, ASpreadBurstLeavesAtSpeedsUpToItsSpeed) {
  ps->count = 40;
  ps->speedSpread = 0.5f;
  ps->Play();
  Seconds(0.5f);
  float nearest = 10, farthest = 0;
  for (const auto& p : ps->particles()) {
    const float d = Distance(p.position, origin);
    nearest = std::min(nearest, d);
    farthest = std::max(farthest, d);
  }
  // At 2 units/s for 0.5 s: between half the way (the whole spread taken) and all of it.
  EXPECT_GE(nearest, 0.5f - 1e-3f);
  EXPECT_LE(farthest, 1 + 1e-3f);
  EXPECT_GT(farthest - nearest, 0.2f);  // not a ring
}

TEST_F(ParticlesTest, GravityPullsDown) {
  ps->speed = 0;
  ps->gravity = 10;
  ps->Play();
  Seconds(0.5f);
  ASSERT_FALSE(ps->particles().empty());
  EXPECT_NEAR(ps->particles()[0].position.x, origin.x, 1e-4);
  // The tolerance leaves room for a fall summed up frame by frame.
  EXPECT_NEAR(ps->particles()[0].position.y, origin.y - 1.25f, 0.05f);  // g t² / 2
}

TEST_F(ParticlesTest, LoopingEmitsPerSecondUntilStopped) {
  ps->looping = true;
  ps->count = 30;
  ps->lifetime = 0.5f;
  ps->Play();
  EXPECT_TRUE(ps->isEmitting());
  Seconds(2);
  // Half a second of life at 30 a second.
  EXPECT_NEAR(static_cast<double>(ps->particles().size()), 15, 1);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the ones alive finish
  // 33 frames outlast the 0.5 s that the newest particle has left.
  Seconds(0.55f);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, PlayOnAwakeAndADisabledSystemStandsStill) {
  eng::GameObject* o = world.scene().CreateObject("Confetti");
  // Hidden during setup, so that playOnAwake and count are already set when activation starts the
  // burst.
  o->SetActive(false);
  auto* confetti = o->AddComponent<ParticleSystem>();
  confetti->playOnAwake = true;
  confetti->count = 5;
  o->SetActive(true);
  EXPECT_EQ(confetti->particles().size(), 5u);
  confetti->SetEnabled(false);
  Seconds(2);
  EXPECT_EQ(confetti->particles().size(), 5u);
}

}  // namespace
