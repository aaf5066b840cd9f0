#include "platform/sdl/asset_errors.h"

#include <cstdio>

#include "engine/log.h"

namespace eng {

void AssetErrors::Once(const std::string& key, const std::string& message) {
  if (!reported_.insert(key).second) return;
  if (log_) {
    log_->Error(message);
  } else {
    std::fprintf(stderr, "error: %s\n", message.c_str());
  }
}

}  // namespace eng
