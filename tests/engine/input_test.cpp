#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Input;
using eng::Key;
using eng::Vec2;

struct Expect {
  bool pressed, held, released;
  Vec2 position;
};

void Check(const Input& in, const Expect& e, const std::string& where) {
  EXPECT_EQ(in.PointerPressed(), e.pressed) << where;
  EXPECT_EQ(in.PointerHeld(), e.held) << where;
  EXPECT_EQ(in.PointerReleased(), e.released) << where;
  EXPECT_EQ(in.PointerPosition(), e.position) << where;
}

// Frame by frame, as the front end feeds it: the edges last one frame, the hold and the
// position stay until something changes them.
TEST(InputTest, EdgesLastOneFrameWhileHoldAndPositionStay) {
  Input in;
  struct Step {
    const char* what;
    void (*feed)(Input&);
    Expect after;
  };
  const Step steps[] = {
      {"nothing yet", [](Input&) {}, {false, false, false, {0, 0}}},
      {"down",
       [](Input& i) {
         i.PointerDown({10, 20});
       },
       {true, true, false, {10, 20}}},
      {"held, no event", [](Input&) {}, {false, true, false, {10, 20}}},
      {"drag",
       [](Input& i) {
         i.PointerMove({30, 40});
       },
       {false, true, false, {30, 40}}},
      {"up",
       [](Input& i) {
         i.PointerUp({35, 45});
       },
       {false, false, true, {35, 45}}},
      {"after the up", [](Input&) {}, {false, false, false, {35, 45}}},
      {"hover",
       [](Input& i) {
         i.PointerMove({5, 6});
       },
       {false, false, false, {5, 6}}},
      {"a tap within one frame",
       [](Input& i) {
         i.PointerDown({100, 100});
         i.PointerUp({101, 102});
       },
       {true, false, true, {101, 102}}},
      {"after the tap", [](Input&) {}, {false, false, false, {101, 102}}},
  };
  for (const Step& s : steps) {
    in.BeginFrame();
    s.feed(in);
    Check(in, s.after, s.what);
  }
}

TEST(InputTest, KeysAreFramePressesOfTheirOwn) {
  Input in;
  in.BeginFrame();
  in.PressKey(Key::Left);
  in.PressKey(Key::Down);
  EXPECT_TRUE(in.KeyPressed(Key::Left));
  EXPECT_TRUE(in.KeyPressed(Key::Down));
  EXPECT_FALSE(in.KeyPressed(Key::Right));
  EXPECT_FALSE(in.KeyPressed(Key::Up));
  EXPECT_FALSE(in.PointerPressed());

  in.BeginFrame();
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) EXPECT_FALSE(in.KeyPressed(k));
}

}  // namespace

namespace {

// A press a control took is the control's to its end: the game hears neither the press,
// the hold nor the release, and the next press is the game's again.
TEST(InputTest, ATakenPressIsHiddenUntilItsReleaseIsOver) {
  Input in;
  in.BeginFrame();
  in.PointerDown({5, 5});
  in.TakePointer();
  Check(in, {false, false, false, {5, 5}}, "taken press");
  EXPECT_TRUE(in.RawPressed());
  in.BeginFrame();
  in.PointerMove({8, 5});
  Check(in, {false, false, false, {8, 5}}, "held");
  in.BeginFrame();
  in.PointerUp({8, 5});
  Check(in, {false, false, false, {8, 5}}, "released");
  EXPECT_TRUE(in.RawReleased());
  in.BeginFrame();
  in.PointerDown({1, 1});
  Check(in, {true, true, false, {1, 1}}, "the next press");
}

}  // namespace
