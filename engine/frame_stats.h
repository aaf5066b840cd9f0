// The frame-time report (--frame-stats FILE): the wall and CPU time of every whole frame
// (input, logic, drawing, presenting), summed up at the end of a run as JSON, with every
// frame slower than a 60 Hz display's beat listed with what it spent its time on.
#pragma once
#include <string>
#include <vector>

namespace eng {

/// What a frame spent its time on besides the game's own logic, in seconds.
struct FrameCosts {
  double load = 0;    ///< loading a scene
  double raster = 0;  ///< making pictures for sprites on the main thread (waits included)
  double draw = 0;    ///< drawing and presenting
};

class FrameStats {
 public:
  /// A frame slower than this (seconds) is listed on its own.
  static constexpr double kSlowSeconds = 1.0 / 60;

  /// Starts timing a frame.
  void Begin();
  /// Ends the frame begun last; `scene` is the build index it showed.
  void End(int scene, const FrameCosts& costs);
  size_t frames() const { return frames_.size(); }

  /// The report: {"frames", "median_ms", "p99_ms", "worst_ms", "cpu": {...}, "slow": [...]}.
  /// The worst frame leaves out the first one, which also opens the window and loads.
  std::string Json() const;
  /// Writes Json() to `path`; false with the reason when it cannot.
  bool Write(const std::string& path, std::string& error) const;

  /// Process CPU seconds so far (every thread: the compositor's and the rasterisers' too).
  static double CpuNow();
  /// A steady clock in seconds.
  static double WallNow();

 private:
  struct Frame {
    double wall = 0, cpu = 0;
    int scene = -1;
    FrameCosts costs;
  };
  std::vector<Frame> frames_;
  double wallStart_ = 0, cpuStart_ = 0;
};

}  // namespace eng
