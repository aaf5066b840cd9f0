// The natural size read from a picture's header (PNG, SVG): when one is given, it is finite,
// positive and within the largest side a sprite may have; a refusal says why.
#include <cmath>
#include <string>

#include "engine/resources.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = "left over";
  auto found = eng::PictureSize(evc_fuzz::AsText(data, size), problem);
  if (found) {
    FUZZ_CHECK(problem.empty());
    for (float side : {found->x, found->y}) {
      FUZZ_CHECK(std::isfinite(side));
      FUZZ_CHECK(side > 0);
      FUZZ_CHECK(side <= eng::kMaxPictureSide);
    }
  }
  return 0;
}
