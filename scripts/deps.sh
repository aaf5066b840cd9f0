# Sourced by scripts/play and scripts/test: installs the Debian packages the build
# needs when they are missing (as root), or names them and how to install them.
evc_need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "apt-get could not install: ${missing[*]}" >&2
      return 1
    }
  else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

EVC_BUILD_PACKAGES=(g++ cmake make pkg-config libbox2d-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev fonts-dejavu-core)
# The install test also makes the Debian package (dpkg-dev) and checks it with lintian; the
# loudness test reads the sounds with python3 and oggdec (vorbis-tools).
EVC_TEST_PACKAGES=(ccache libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
  dpkg-dev lintian python3 vorbis-tools)
# scripts/fuzz only: clang and libFuzzer (the tests replay the corpus with g++ builds).
EVC_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev libfuzzer-14-dev)
# scripts/web: Debian's emscripten (with its binaryen and node), apt-get source's unpacker,
# the fonts packed into the page, Python for the little server and ccache for rebuilds.
EVC_WEB_PACKAGES=(emscripten dpkg-dev cmake make nlohmann-json3-dev fonts-dejavu-core python3
  ccache)
# The browser tests (after scripts/web): Debian's chromium, driven by puppeteer-core from npm
# on Node.js. npm comes with Node.js where that is not Debian's; see evc_web_test_packages.
EVC_WEB_TEST_PACKAGES=(chromium nodejs)

# The browser tests' packages, with Debian's npm only when no npm is on the PATH (a Node.js
# from elsewhere carries its own, which Debian's npm would conflict with).
evc_web_test_packages() {
  local list=("${EVC_WEB_TEST_PACKAGES[@]}")
  command -v npm >/dev/null 2>&1 || list+=(npm)
  echo "${list[@]}"
}
