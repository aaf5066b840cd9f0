// Whether a frame just drawn goes on screen. One that lacks a picture still being made (the
// background of a scene or a panel that has just come) is held back for a few frames while
// the screen keeps the last whole frame, so the new scene or panel appears whole a frame or
// two later instead of as a blank sky first. A hold is short; one that runs its length is
// followed by a rest in which frames are shown as they come, so that a picture made again and
// again cannot hold the game back. A frame the painter left unfinished (drawn over a few frames
// for the time it takes) is never shown, rest or not: the one that finishes it is.
#pragma once

namespace eng {

class ShowGate {
 public:
  /// Frames a frame lacking pictures may be held back, at most.
  static constexpr int kHoldFrames = 6;
  /// Frames shown as they come after a hold that ran its length.
  static constexpr int kRestFrames = 60;

  /// Called once a frame: `drawn`, the painter's frame was drawn anew; `lacking`, it lacks a
  /// picture (meaningful when drawn); `unfinished`, the painter has not drawn all of it yet.
  /// True when the painter's frame is to be shown now.
  bool Frame(bool drawn, bool lacking, bool unfinished = false) {
    if (rest_ > 0) --rest_;
    if (drawn) lacking_ = lacking;
    if (unfinished) {
      waiting_ = true;
      return false;
    }
    if (!drawn && held_ == 0 && !waiting_) return false;  // nothing new, nothing waiting
    waiting_ = false;
    if (lacking_ && rest_ == 0 && held_ < kHoldFrames) {
      ++held_;
      return false;
    }
    if (held_ >= kHoldFrames) rest_ = kRestFrames;
    held_ = 0;
    return true;
  }
  /// Frames the frame on the painter has been held back so far.
  int held() const { return held_; }

 private:
  int held_ = 0;
  int rest_ = 0;
  bool lacking_ = false;
  bool waiting_ = false;  ///< a frame left unfinished is still to be shown
};

}  // namespace eng
