// Where tests and benchmarks find the source tree and the game's binary. The paths are
// written into one source the build generates (source_paths.cpp), not onto every compile
// line, so the other objects compile the same in any clone and ccache can share them.
#pragma once

namespace evc_paths {
const char* SourceDir();
const char* GameBinary();
}  // namespace evc_paths

#define EVC_SOURCE_DIR (::evc_paths::SourceDir())
#define EVC_GAME_BINARY (::evc_paths::GameBinary())
