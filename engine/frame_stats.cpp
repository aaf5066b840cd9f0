/*
 * Times frames between a Begin and End pair on two clocks, keeps one record per frame in memory
 * and turns the records into a JSON report on request. Begin leaves its two readings in the object
 * and End subtracts them, so the calls must alternate and cannot nest. Json does all the
 * statistics from scratch at each call, and Write only puts its text into a file.
 */
#include "engine/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Rounds to whole microseconds before scaling, so 0.0166667 s becomes 16667 and then 16.667 ms.
double Ms(double seconds) { return std::round(seconds * 1e6) / 1e3; }

/// The value below which `share` of the sorted values lie (nearest rank).
double Rank(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  // Five values at share 0.5 give ceil(2.5) = 3, the third smallest; the clamp keeps a share of 0
  // from indexing below the start.
  size_t i = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(i, 1, sorted.size()) - 1];
}

nlohmann::json Summary(std::vector<double> values) {
  double worst = 0;
  // Must run before the sort, while index 0 is still the first frame; the median and the 99th
  // percentile do include that frame.
  for (size_t i = 1; i < values.size(); ++i) worst = std::max(worst, values[i]);
  std::sort(values.begin(), values.end());
  return {{"median_ms", Ms(Rank(values, 0.5))},
          {"p99_ms", Ms(Rank(values, 0.99))},
          {"worst_ms", Ms(worst)}};
}

}  // namespace

double FrameStats::CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double FrameStats::WallNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FrameStats::Begin() {
  wallStart_ = WallNow();
  cpuStart_ = CpuNow();
}

void FrameStats::End(int scene, const FrameCosts& costs) {
  frames_.push_back({WallNow() - wallStart_, CpuNow() - cpuStart_, scene, costs});
}

std::string FrameStats::Json() const {
  std::vector<double> wall, cpu;
  nlohmann::json slow = nlohmann::json::array();
  for (size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    wall.push_back(f.wall);
    cpu.push_back(f.cpu);
    if (f.wall <= kSlowSeconds) continue;
    slow.push_back({{"frame", i},
                    {"scene", f.scene},
                    {"ms", Ms(f.wall)},
                    {"load_ms", Ms(f.costs.load)},
                    {"raster_ms", Ms(f.costs.raster)},
                    {"draw_ms", Ms(f.costs.draw)}});
  }
  nlohmann::json out = Summary(wall);
  out["frames"] = frames_.size();
  out["cpu"] = Summary(cpu);
  out["slow"] = std::move(slow);
  return out.dump(2) + "\n";
}

bool FrameStats::Write(const std::string& path, std::string& error) const {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  file << Json();
  // Closing flushes the buffer, so the check below catches a failed write as well as a failed
  // open.
  file.close();
  if (!file) {
    error = "cannot write the frame-time report '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace eng
