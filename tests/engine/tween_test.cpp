/*
 * Steps a tween set by hand over a bare scene and checks where objects stand, how many tweens are
 * left and which callbacks ran. The fixture owns its own tween set, apart from the one the scene
 * drives in its frames, so time passes there only when a test calls Update, directly or through
 * the frame helpers. Final values are mostly compared exactly, because a finished tween has to
 * land on its target itself; values on the way get a tolerance. The parameterised suites share
 * this fixture and feed it tables of worked cases. The last test uses the scene's own tweens
 * instead, to check that they follow the engine's time scale.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::GameObject;
using eng::Tween;
using eng::Vec3;

constexpr float kFrame = 1.0f / 60;

// A manager stand-in whose operation a tween calls by name when it ends.
class Receiver : public eng::Component {
 public:
  // The string given here is what OnComplete(object, "Arrived") looks up, so the two spellings
  // must match.
  static void Describe(eng::TypeInfo<Receiver>& t) { t.Method("Arrived", &Receiver::Arrived); }
  void Arrived() { ++calls; }
  int calls = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  // Each suite derived from this fixture runs this again, so the static local keeps the component
  // type from being added to the global registry more than once.
  static void SetUpTestSuite() {
    static bool registered = [] {
      eng::Registry::Global().Add<Receiver>("TweenTestReceiver");
      return true;
    }();
    (void)registered;
  }

  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return *bare.scene().CreateObject(name, parent);
  }
  /// Runs frames of `dt` until `seconds` have passed.
  void Run(float seconds, float dt = kFrame) {
    // Rounds to the nearest whole frame: 0.5 s at 1/60 s gives 30. Truncating could lose a frame
    // when the float quotient falls just short of a whole number. A span that is no multiple of
    // `dt` is rounded too, so pick times that divide evenly.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) tweens.Update(dt);
  }
  /// Frames of 1/60 s until `done` holds (at most `limit`).
  template <class F>
  int FramesUntil(F&& done, int limit = 1000) {
    // The condition is tested before each update, so one that already holds gives 0. A condition
    // that never holds returns `limit`, which fails the caller's comparison instead of hanging the
    // test.
    int frames = 0;
    while (!done() && frames < limit) {
      tweens.Update(kFrame);
      ++frames;
    }
    return frames;
  }

  evc_test::BareEngine bare;
  // Declared before `tweens`, which is built from it; members are destroyed in reverse, so the
  // generator also outlives its user. The fixed seed makes runs repeat.
  eng::Random random{7};
  eng::Tweens tweens{random};
};

bool HasError(const eng::Log& log) {
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test; the word further along a line does not count.
  return std::any_of(log.Lines().begin(), log.Lines().end(),
                     [](const std::string& l) { return l.rfind("error: ", 0) == 0; });
}

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// How long a move lasts: its duration, or its distance over its speed whatever duration was
// given with it, measured in whole frames until its callback runs.
struct DurationCase {
  const char* name;
  Vec3 to;
  float seconds;  // < 0: none given (the default)
  float speed;    // 0: none
  // Whether Speed is called before Time; it has no effect where `speed` is 0.
  bool speedFirst;
  int frames;  // at 60 frames a second
};

class MoveDurationTest : public TweenTest, public ::testing::WithParamInterface<DurationCase> {};
// A failing case says its name rather than its bytes.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

TEST_P(MoveDurationTest, EndsAfterItsDurationOrDistanceOverSpeed) {
  const DurationCase& c = GetParam();
  GameObject& sponge = Make("sponge");
  sponge.SetPosition({1, 2, 0});
  int calls = 0;
  // A negative duration leaves the argument out, so the tween's own default applies.
  Tween& t = c.seconds < 0 ? tweens.MoveTo(sponge, c.to) : tweens.MoveTo(sponge, c.to, c.seconds);
  if (c.speed > 0 && c.speedFirst) t.Speed(c.speed);
  // Repeats the duration already passed to MoveTo, so that a Time call comes after or before Speed
  // and the order can be shown not to matter.
  if (c.seconds >= 0) t.Time(c.seconds);
  if (c.speed > 0 && !c.speedFirst) t.Speed(c.speed);
  t.Linear().OnComplete([&] { ++calls; });

  int frames = FramesUntil([&] { return calls > 0; });
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(sponge.position(), c.to);
  // A further second shows that the callback does not run again and that the finished tween has
  // been dropped.
  Run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveDurationTest,
    ::testing::Values(DurationCase{"DefaultOneSecond", {4, 2, 0}, -1, 0, false, 60},
                      DurationCase{"GivenDuration", {4, 2, 0}, 2, 0, false, 120},
                      // 5 units at 10 units/s: 0.5 s although 2 s was passed, either order.
                      DurationCase{"SpeedThenTime", {6, 2, 0}, 2, 10, true, 30},
                      DurationCase{"TimeThenSpeed", {6, 2, 0}, 2, 10, false, 30},
                      DurationCase{"SpeedAlongADiagonal", {4, 6, 0}, 2, 4, false, 75},
                      DurationCase{"SpeedCountsDepth", {1, 2, 3}, -1, 2, false, 90},
                      DurationCase{"ZeroDistanceEndsNextUpdate", {1, 2, 0}, 2, 10, false, 1},
                      DurationCase{"ZeroDurationEndsNextUpdate", {9, 9, 0}, 0, 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Had the start been taken when the move was made, it would have 10 units to cover and stand at 1
// after a tenth of a second. Taken as the delay ends, it runs from 8 to 10 in 0.2 s, so 0.1 s
// later it is at 9.
TEST_F(TweenTest, StartValueAndDistanceAreTakenWhenTheDelayEnds) {
  GameObject& sponge = Make("sponge");
  sponge.SetPosition({0, 0, 0});
  int calls = 0;
  tweens.MoveTo(sponge, {10, 0, 0}, 2).Delay(0.5f).Speed(10).Linear().OnComplete([&] { ++calls; });
  Run(0.25f);
  EXPECT_EQ(sponge.position(), Vec3(0, 0, 0)) << "nothing moves during the delay";
  sponge.SetPosition({8, 0, 0});  // the child drags it on meanwhile
  Run(0.25f);                     // the delay ends: 2 units left at 10 units/s
  Run(0.1f);
  ExpectVec(sponge.position(), {9, 0, 0});
  EXPECT_EQ(calls, 0);
  Run(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sponge.position(), Vec3(10, 0, 0));
}

// With the parent at x = 10, the world target 1 needs a local x of -9, while the local target 1
// shows as 11 in the world. Values that pass through the parent's transform get a tolerance; the
// local move's own result is compared exactly.
TEST_F(TweenTest, WorldAndLocalMovesUnderAParent) {
  GameObject& panel = Make("panel");
  panel.SetPosition({10, 0, 0});
  GameObject& a = Make("a", &panel);
  GameObject& b = Make("b", &panel);
  tweens.MoveTo(a, {1, 1, 0});
  tweens.MoveLocalTo(b, {1, 1, 0});
  Run(1);
  ExpectVec(a.position(), {1, 1, 0});
  ExpectVec(a.localPosition(), {-9, 1, 0});
  EXPECT_EQ(b.localPosition(), Vec3(1, 1, 0));
  ExpectVec(b.position(), {11, 1, 0});
}

// The share of the way covered after some time: exponential ease-out by default
// (1 - 2^(-10 t)), linear on request.
struct EaseCase {
  const char* name;
  bool linear;
  // The tween's duration, the length of the single update made, and the share of the 8 units
  // expected by then.
  float seconds, after, fraction;
};

class EaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

TEST_P(EaseTest, CoversItsShareOfTheWay) {
  const EaseCase& c = GetParam();
  GameObject& o = Make("o");
  Tween& t = tweens.MoveTo(o, {8, 0, 0}, c.seconds);
  if (c.linear) t.Linear();
  // One update covers the whole time, so the position has to follow from the time elapsed and not
  // from the number of frames.
  tweens.Update(c.after);
  EXPECT_NEAR(o.position().x, 8 * c.fraction, 1e-4f) << "after " << c.after << " s";
}

// The curve takes t = after / seconds: 0.2 s of 2 s is t = 0.1, giving 1 - 2^-1 = 0.5, the same as
// 0.1 s of 1 s. At t = 1 the bare formula gives 1 - 1/1024, which would leave the object about
// 0.008 units short of 8, outside the tolerance, so the end must be exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{"OutExpoAtATenth", false, 1, 0.1f, 0.5f},
                      EaseCase{"OutExpoAtAFifth", false, 1, 0.2f, 0.75f},
                      EaseCase{"OutExpoHalfway", false, 1, 0.5f, 0.96875f},
                      EaseCase{"OutExpoScaledToItsDuration", false, 2, 0.2f, 0.5f},
                      EaseCase{"OutExpoAtTheEnd", false, 1, 1, 1},
                      EaseCase{"LinearQuarter", true, 1, 0.25f, 0.25f},
                      EaseCase{"LinearScaledToItsDuration", true, 4, 3, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseOutExpo, StartsAtZeroAndEndsExactlyAtOne) {
  EXPECT_EQ(eng::EaseOutExpo(0), 0.0f);
  EXPECT_EQ(eng::EaseOutExpo(1), 1.0f);
  EXPECT_EQ(eng::Evaluate(eng::Ease::Linear, 0.3f), 0.3f);
}

// The list records the position at the moment of the call: its size shows that the callback ran
// once, its value that the final position was written first. The second tween reaches its callback
// by name, and a clean log shows that the name was found.
TEST_F(TweenTest, CallbackRunsOnceAfterTheFinalValue) {
  GameObject& sponge = Make("sponge");
  GameObject& manager = Make("manager");
  auto* receiver = manager.AddComponent<Receiver>();
  std::vector<Vec3> seenAt;
  tweens.MoveTo(sponge, {3, 0, 0}, 0.5f).OnComplete([&] { seenAt.push_back(sponge.position()); });
  tweens.MoveTo(manager, {0, 3, 0}, 0.5f).OnComplete(manager, "Arrived");
  Run(2);
  ASSERT_EQ(seenAt.size(), 1u);
  EXPECT_EQ(seenAt[0], Vec3(3, 0, 0));
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_FALSE(HasError(bare.log()));
}

TEST_F(TweenTest, CallbackOnADestroyedObjectIsSkipped) {
  GameObject& sponge = Make("sponge");
  GameObject& manager = Make("manager");
  manager.AddComponent<Receiver>();
  tweens.MoveTo(sponge, {3, 0, 0}).OnComplete(manager, "Arrived");
  bare.scene().Destroy(&manager);
  bare.scene().FlushDestroyed();
  // Longer than the default one-second move, so the end is reached with the callback's target
  // already gone.
  Run(1.5f);
  EXPECT_EQ(sponge.position(), Vec3(3, 0, 0));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsDroppedSilently) {
  GameObject& sponge = Make("sponge");
  int calls = 0;
  tweens.MoveTo(sponge, {3, 0, 0}).OnComplete([&] { ++calls; });
  tweens.ShakeRotation(sponge, {0, 0, 10});
  bare.scene().Destroy(&sponge);
  bare.scene().FlushDestroyed();
  // Checked before any update: the count must already leave out tweens whose object is gone.
  EXPECT_EQ(tweens.Count(), 0u);
  Run(1.5f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(HasError(bare.log()));
}

TEST_F(TweenTest, KillCancelsEveryTweenOfTheObjectWithoutCallbacks) {
  GameObject& tool = Make("tool");
  GameObject& other = Make("other");
  int calls = 0;
  tweens.MoveTo(tool, {5, 0, 0}).OnComplete([&] { ++calls; });
  tweens.RotateTo(tool, {0, 0, 90}).OnComplete([&] { ++calls; });
  tweens.ShakeRotation(tool, {0, 0, 10}).OnComplete([&] { ++calls; });
  tweens.MoveTo(other, {5, 0, 0});
  Run(0.25f);
  ASSERT_TRUE(tweens.IsTweening(tool));
  // Taken part way through, so the later comparison shows that Kill leaves the object where it is,
  // neither finishing the tween nor putting it back.
  Vec3 where = tool.position(), turn = tool.eulerAngles();

  tweens.Kill(tool);
  EXPECT_FALSE(tweens.IsTweening(tool));
  EXPECT_TRUE(tweens.IsTweening(other));
  EXPECT_EQ(tweens.Count(), 1u);
  Run(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tool.position(), where);
  EXPECT_EQ(tool.eulerAngles(), turn);
  EXPECT_EQ(other.position(), Vec3(5, 0, 0));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensOfTheSameObject) {
  GameObject& tool = Make("tool");
  int slowCalls = 0, secondCalls = 0;
  tweens.RotateTo(tool, {0, 0, 90}, 1).OnComplete([&] { ++slowCalls; });
  // This callback runs from inside Update, so both the removal and the new tween reach the set
  // while it is being advanced. The set has to stand that without skipping or repeating other
  // tweens.
  tweens.MoveTo(tool, {2, 0, 0}, 0.5f).OnComplete([&] {
    tweens.Kill(tool);  // also the rotation still running
    tweens.MoveTo(tool, {2, 4, 0}, 0.5f).Linear().OnComplete([&] { ++secondCalls; });
  });
  Run(0.5f);
  EXPECT_EQ(tool.position(), Vec3(2, 0, 0)) << "a tween started in a callback waits a frame";
  EXPECT_EQ(tweens.Count(), 1u);
  // Half of the second move's 0.5 s, linear, so half of its 4 units.
  tweens.Update(0.25f);
  ExpectVec(tool.position(), {2, 2, 0});
  Run(1);
  EXPECT_EQ(tool.position(), Vec3(2, 4, 0));
  // The rotation was killed at 0.5 s of its 1 s, so its callback must stay silent.
  EXPECT_EQ(slowCalls, 0);
  EXPECT_EQ(secondCalls, 1);
}

// Turns go the short way about each axis and end exactly on the target, in world angles.
struct TurnCase {
  const char* name;
  // Degrees about z: the parent's turn, then the child's start, target and halfway angle in world
  // terms. The halfway angle is not wrapped into one turn, so 360 and 0 count as different values.
  float parentZ, fromZ, toZ, halfwayZ;
};

class RotateTest : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RotateTest, TurnsTheShortWayAndEndsOnTarget) {
  const TurnCase& c = GetParam();
  GameObject& parent = Make("parent");
  // The parent is turned before the child's world angle is set; turning it afterwards would carry
  // the child along.
  parent.SetLocalEulerAngles({0, 0, c.parentZ});
  GameObject& o = Make("o", &parent);
  o.SetEulerAngles({0, 0, c.fromZ});
  tweens.RotateTo(o, {0, 0, c.toZ}, 2).Linear();
  Run(1);
  EXPECT_NEAR(o.eulerAngles().z, c.halfwayZ, 1e-3f);
  Run(1);
  // The end reads as the angle asked for, not an equal one: from 350 to 10 the turn passes 360 but
  // must finish at 10, not 370.
  EXPECT_FLOAT_EQ(o.eulerAngles().z, c.toZ);
}

// The difference is brought to the short way round: 350 to 10 is +20, so halfway is 360; -170 to
// 170 is -20, so halfway is -180. At exactly half a turn both ways are equally long and the turn
// goes up, so targets 180 and -180 both pass 90. A target of 450 from 90 leaves no way to go.
INSTANTIATE_TEST_SUITE_P(Turns, RotateTest,
                         ::testing::Values(TurnCase{"UpThroughZero", 0, 350, 10, 360},
                                           TurnCase{"DownThroughZero", 0, 10, 350, 0},
                                           TurnCase{"HalfATurnGoesUp", 0, 0, 180, 90},
                                           TurnCase{"MinusHalfATurnGoesUpToo", 0, 0, -180, 90},
                                           TurnCase{"AFullTurnMoreStaysPut", 0, 90, 450, 90},
                                           TurnCase{"AcrossTheBack", 0, -170, 170, -180},
                                           TurnCase{"WorldAnglesUnderATurnedParent", 30, 30, 90,
                                                    60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NewerRotationTakesOverAndMovesCarryOn) {
  // A tilted seed bag is sent home upright while its 3 s tilt is still running.
  GameObject& bag = Make("bag");
  int tiltCalls = 0, moveCalls = 0;
  tweens.RotateTo(bag, {0, 0, 60}, 3).OnComplete([&] { ++tiltCalls; });
  tweens.MoveTo(bag, {4, 0, 0}, 2).OnComplete([&] { ++moveCalls; });
  Run(1);
  // With the default ease, a third of the time covers 1 - 2^(-10/3), about 0.9 of the way, so the
  // bag is near 54 degrees.
  ASSERT_GT(bag.eulerAngles().z, 30);
  tweens.RotateTo(bag, {0, 0, 0}, 1);
  // Runs past the time when the first tilt would have ended, so a tilt still alive would show in
  // the angle or in its callback count.
  Run(3);
  EXPECT_EQ(bag.eulerAngles(), Vec3(0, 0, 0));
  EXPECT_EQ(tiltCalls, 0);
  EXPECT_EQ(moveCalls, 1);
  EXPECT_EQ(bag.position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, ShakeDiesDownWithinItsBoundsAndEndsAtRest) {
  GameObject& su = Make("su");
  su.SetLocalEulerAngles({0, 0, 30});
  int calls = 0;
  tweens.ShakeRotation(su, {0, 0, 10}).OnComplete([&] { ++calls; });
  float widest = 0, widestLate = 0;
  // The shake should end after 60 frames; the 70-frame cap stops the loop if the callback never
  // comes.
  for (int frame = 1; calls == 0 && frame <= 70; ++frame) {
    tweens.Update(kFrame);
    float elapsed = static_cast<float>(frame) * kFrame;
    Vec3 e = su.localEulerAngles();
    float off = std::fabs(e.z - 30);
    // The bound shrinks evenly from 10 degrees to 0 over one second: at 0.75 s it is 2.5, the
    // limit for the late part checked below. The small addition allows for float rounding.
    EXPECT_LE(off, 10 * (1 - elapsed) + 1e-3f) << "frame " << frame;
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    widest = std::max(widest, off);
    if (elapsed > 0.75f) widestLate = std::max(widestLate, off);
  }
  // Without this, a shake that never moved the object would satisfy the bounds.
  EXPECT_GT(widest, 5) << "it does wobble";
  EXPECT_LE(widestLate, 2.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(su.localEulerAngles(), Vec3(0, 0, 30));
}

TEST_F(TweenTest, NewerShakeReplacesTheOlderAboutTheSameRest) {
  GameObject& su = Make("su");
  su.SetLocalEulerAngles({0, 0, 30});
  int olderCalls = 0;
  tweens.ShakeRotation(su, {0, 0, 10}).OnComplete([&] { ++olderCalls; });
  Run(0.2f);
  ASSERT_NE(su.localEulerAngles().z, 30) << "askew mid-shake";
  // Starts while the object is askew. The new shake must keep the resting angle of the one it
  // replaces; taking the current angle as rest would leave the object tilted a little further off
  // after each restart.
  tweens.ShakeRotation(su, {0, 0, 10});
  EXPECT_EQ(tweens.Count(), 1u);
  Run(0.5f);
  EXPECT_LE(std::fabs(su.localEulerAngles().z - 30), 10);
  Run(0.5f);
  EXPECT_EQ(su.localEulerAngles(), Vec3(0, 0, 30));
  EXPECT_EQ(olderCalls, 0);
}

// The mother's arm swings between its angle and 20 degrees at 30 degrees a second, for ever.
struct SwingCase {
  const char* name;
  float startZ;
  // Length of each update; the gaps between samples should be whole multiples of it, as Run rounds
  // to whole updates.
  float dt;
  std::vector<std::pair<float, float>> samples;  // (seconds since start, z)
};

class PingPongTest : public TweenTest, public ::testing::WithParamInterface<SwingCase> {};
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PingPongTest, TurnsAtTheEnds) {
  const SwingCase& c = GetParam();
  GameObject& arm = Make("anneKol");
  arm.SetLocalEulerAngles({0, 0, c.startZ});
  tweens.RotatePingPong(arm, 0, 20, 30).OnComplete([] { ADD_FAILURE() << "never ends"; });
  float at = 0;
  for (auto [time, z] : c.samples) {
    // Sample times count from the start of the swing, so only the gap since the previous sample is
    // run.
    Run(time - at, c.dt);
    at = time;
    EXPECT_NEAR(arm.localEulerAngles().z, z, 0.01f) << "at " << time << " s";
  }
  EXPECT_TRUE(tweens.IsTweening(arm));
}

// The ends are 0 and 20, so there and back is 40 degrees, or 4/3 s. One update of 1 s travels 30
// degrees: 20 up and 10 back, giving 10. One of 100 s travels 3000, which is 75 whole swings,
// giving 0. A start at 35 comes down through 20 and stands at 5 after 1 s; a start at 365 counts
// as 5 and so reaches 12.5 after 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    Swings, PingPongTest,
    ::testing::Values(
        SwingCase{"FromTheStartAngle",
                  0,
                  kFrame,
                  {{0.5f, 15}, {2.0f / 3, 20}, {1, 10}, {4.0f / 3, 0}, {1.5f, 5}, {60, 0}}},
        SwingCase{"OvershootCarriesOver", 0, 1, {{1, 10}, {2, 20}, {3, 10}}},
        SwingCase{"LongFrameSwingsManyTimes", 0, 100, {{100, 0}}},
        SwingCase{"FromBeyondTheFarEnd", 35, 0.25f, {{0.25f, 27.5f}, {0.5f, 20}, {1, 5}}},
        SwingCase{"AFullTurnAwayStartsNearby", 365, 0.25f, {{0.25f, 12.5f}, {0.5f, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NewerRotationStopsASwing) {
  GameObject& arm = Make("anneKol");
  tweens.RotatePingPong(arm, 0, 20, 30);
  Run(0.5f);
  tweens.RotateTo(arm, {0, 0, -10}, 1);
  // The newer rotation takes the swing's place at once, before the next update.
  EXPECT_EQ(tweens.Count(), 1u);
  Run(2);
  EXPECT_EQ(arm.eulerAngles(), Vec3(0, 0, -10));
  EXPECT_FALSE(tweens.IsTweening(arm));
}

TEST_F(TweenTest, FrozenWhileTheStepIsZero) {
  GameObject& sponge = Make("sponge");
  GameObject& arm = Make("arm");
  int moveCalls = 0, zeroCalls = 0;
  tweens.MoveTo(sponge, {5, 0, 0}).OnComplete([&] { ++moveCalls; });
  tweens.ShakeRotation(sponge, {0, 0, 10});
  tweens.RotatePingPong(arm, 0, 20, 30);
  Run(0.5f);
  // A move of no length would end at the next update, but not while the game stands still.
  tweens.MoveTo(arm, arm.position(), 2).Speed(10).OnComplete([&] { ++zeroCalls; });
  Vec3 where = sponge.position(), turn = sponge.localEulerAngles(),
       armTurn = arm.localEulerAngles();
  // A zero step must not draw a new shake angle either, so the turn is compared as well as the
  // positions.
  for (int i = 0; i < 100; ++i) tweens.Update(0);
  EXPECT_EQ(sponge.position(), where);
  EXPECT_EQ(sponge.localEulerAngles(), turn);
  EXPECT_EQ(arm.localEulerAngles(), armTurn);
  EXPECT_EQ(zeroCalls, 0);
  tweens.Update(kFrame);
  EXPECT_EQ(zeroCalls, 1);
  // With the 30 frames before the pause and the one just run, this passes the move's 60; the
  // frozen updates must not have counted.
  Run(0.5f);
  EXPECT_EQ(moveCalls, 1);
  EXPECT_EQ(sponge.position(), Vec3(5, 0, 0));
}

TEST(SceneTweens, StandStillAtTimeScaleZero) {
  evc_test::BareEngine bare;
  GameObject& sponge = *bare.scene().CreateObject("sponge");
  bare.scene().tweens().MoveTo(sponge, {5, 0, 0}).Linear();
  bare.engine().time.timeScale = 0;
  for (int i = 0; i < 30; ++i) bare.Frame();
  EXPECT_EQ(sponge.position(), Vec3(0, 0, 0));
  bare.engine().time.timeScale = 1;
  for (int i = 0; i < 30; ++i) bare.Frame();
  // Thirty running frames of 1/60 s are half of the default second, so half of 5 units; the thirty
  // stopped frames add nothing.
  ExpectVec(sponge.position(), {2.5f, 0, 0});
}

}  // namespace
