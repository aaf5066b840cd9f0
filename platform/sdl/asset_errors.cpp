/*
 * Loads whole files through SDL and limits error messages to one per key.
 */
#include "platform/sdl/asset_errors.h"

#include <SDL.h>

#include <cstdio>

#include "engine/log.h"

namespace eng {

bool ReadAssetFile(const std::string& file, std::string& bytes, std::string& reason) {
  size_t size = 0;
  void* data = nullptr;
  // The final 1 makes SDL close `rw` even when reading fails, so only `data` is left to free.
  if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) data = SDL_LoadFile_RW(rw, &size, 1);
  if (!data) {
    reason = SDL_GetError();
    return false;
  }
  bytes.assign(static_cast<const char*>(data), size);
  SDL_free(data);
  return true;
}

void AssetErrors::Once(const std::string& key, const std::string& message) {
  if (!reported_.insert(key).second) return;
  if (log_) {
    log_->Error(message);
  } else {
    std::fprintf(stderr, "error: %s\n", message.c_str());
  }
}

}  // namespace eng
