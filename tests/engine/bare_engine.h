// A bare engine for engine tests: its assets folder is a fresh temporary directory that the
// test fills with the few small files it needs, and its scene starts empty, built by code.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "tests/harness.h"

namespace evc_test {

class BareEngine {
 public:
  explicit BareEngine(eng::Vec2 screen = {1920, 1080}) : root_(dir_.path()) {
    eng::EngineConfig cfg;
    cfg.assetsRoot = root_.string();
    cfg.screenSize = screen;
    engine_ = std::make_unique<eng::Engine>(cfg);
    engine_->log.KeepLines(true);
    engine_->scenes.SetActive(std::make_unique<eng::Scene>(*engine_, "test"));
    engine_->activeScene()->RunAwake();
  }
  BareEngine(const BareEngine&) = delete;
  BareEngine& operator=(const BareEngine&) = delete;

  eng::Engine& engine() { return *engine_; }
  eng::Scene& scene() { return *engine_->activeScene(); }
  eng::Log& log() { return engine_->log; }
  const std::filesystem::path& root() const { return root_; }

  /// Writes a file under the assets folder, making its directories.
  void Write(const std::string& rel, const std::string& bytes) {
    auto path = root_ / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  /// A PCM WAV file holding `seconds` of silence, with a LIST chunk of odd length before the
  /// samples (as recorders write), so the reader has to walk the chunks.
  void WriteWav(const std::string& rel, float seconds, uint32_t rate = 8000,
                uint16_t channels = 1) {
    uint16_t bits = 16;
    uint32_t byteRate = rate * channels * bits / 8;
    uint32_t dataBytes = static_cast<uint32_t>(seconds * static_cast<float>(byteRate));
    std::string list = "INFOabc";
    list += '\0';  // the odd chunk's pad byte
    std::string body = "WAVE";
    body += "fmt " + U32(16) + U16(1) + U16(channels) + U32(rate) + U32(byteRate) +
            U16(static_cast<uint16_t>(channels * bits / 8)) + U16(bits);
    body += "LIST" + U32(static_cast<uint32_t>(list.size() - 1)) + list;
    body += "data" + U32(dataBytes) + std::string(dataBytes, '\0');
    Write(rel, "RIFF" + U32(static_cast<uint32_t>(body.size())) + body);
  }

  /// The start of a PNG file: its signature and header chunk, enough to tell its size.
  void WritePng(const std::string& rel, uint32_t w, uint32_t h) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += Be32(13) + "IHDR" + Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    bytes += Be32(0);  // CRC, not checked when only the size is read
    Write(rel, bytes);
  }

  /// Steps one frame of `dt` seconds with the pointer edges given by `feed` (may be empty).
  template <class F>
  void Frame(float dt, F&& feed) {
    engine_->input.BeginFrame();
    feed(engine_->input);
    engine_->Frame(dt);
  }
  void Frame(float dt = 1.0f / 60) {
    Frame(dt, [](eng::Input&) {});
  }

 private:
  static std::string U16(uint16_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  }
  static std::string U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v & 0xffff)) + U16(static_cast<uint16_t>(v >> 16));
  }
  static std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xff),
            static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)};
  }

  TempDir dir_;  // declared first: made before, removed after, everything in it
  std::filesystem::path root_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace evc_test
