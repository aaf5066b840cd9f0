# Sourced by scripts/web: fetches Debian's source packages of the libraries the game links
# (SDL2, SDL2_image, SDL2_ttf with FreeType, libogg and libvorbis, Box2D) and builds each
# once for the browser with Debian's emscripten, into a cache outside the repo. A library
# is built again only when its version, the compiler or the flags below change.
#
# Nothing under /etc changes and no root is needed: apt reads a sources list of our own
# (one deb-src line for the machine's own suite) and keeps its lists and downloads in the
# cache. Emscripten's ports (-sUSE_SDL=2 and friends) are never used: they would download.
#
# Sets EVC_WEB_PREFIX (the libraries' install prefix) and EM_CACHE for the build.

EVC_WEB_CACHE="${EVC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/evcilik}/web"

# Debian source package, the version its build is keyed on (the upstream part), in build order.
EVC_WEB_LIBS=(libsdl2 freetype libsdl2-ttf libsdl2-image libogg libvorbis box2d)

# Every library is compiled with threads (the game rasterises its art on worker threads:
# objects without atomics cannot link into a threaded program), and optimised. Both go in
# the release flags only: CMake's checks build without them (a threaded, optimising link
# costs emscripten seconds a check, and a check run under node needs no threads).
EVC_WEB_OPTFLAGS="-O2 -DNDEBUG -pthread"

evc_web_log() { echo "web: $*" >&2; }

# The suite the machine's own Debian packages come from (bookworm, trixie...).
evc_web_suite() {
  local suite=""
  if [ -r /etc/os-release ]; then
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  fi
  echo "${suite:-bookworm}"
}

# The mirror the machine's own deb lines use (the first one found), else Debian's.
evc_web_mirror() {
  local uri
  uri=$(grep -hs '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | awk '{print $2}')
  [ -z "$uri" ] && uri=$(grep -hs '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v security | head -1 |
    awk '{for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}')
  echo "${uri:-http://deb.debian.org/debian}"
}

evc_web_apt() {
  local apt="$EVC_WEB_CACHE/apt"
  apt-get -q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

# Downloads the source packages into $EVC_WEB_CACHE/src (once: kept there).
evc_web_fetch() {
  local apt="$EVC_WEB_CACHE/apt" src="$EVC_WEB_CACHE/src" missing=() p
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$src"
  for p in "${EVC_WEB_LIBS[@]}"; do
    compgen -G "$src/${p}_*.dsc" >/dev/null || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "deb-src $(evc_web_mirror) $(evc_web_suite) main" >"$apt/sources.list"
  evc_web_log "fetching the sources of ${missing[*]}"
  evc_web_apt update >/dev/null || { evc_web_log "apt-get update failed"; return 1; }
  (cd "$src" && evc_web_apt source --download-only "${missing[@]}" >/dev/null) || {
    evc_web_log "apt-get source failed for ${missing[*]}"
    return 1
  }
}

# The upstream version of a fetched source package (2.26.5 from libsdl2_2.26.5+dfsg-1.dsc).
evc_web_version() {
  local dsc
  dsc=$(compgen -G "$EVC_WEB_CACHE/src/${1}_*.dsc" | sort | tail -1)
  dsc=${dsc##*/}
  dsc=${dsc#"${1}"_}
  dsc=${dsc%.dsc}
  dsc=${dsc%-*}
  echo "${dsc%+dfsg*}"
}

# Unpacks a source package with Debian's patches applied, into a fresh folder; prints it.
evc_web_unpack() {
  local pkg=$1 dsc dir
  dsc=$(compgen -G "$EVC_WEB_CACHE/src/${pkg}_*.dsc" | sort | tail -1)
  dir="$EVC_WEB_CACHE/work/$pkg"
  rm -rf "$dir"
  mkdir -p "$EVC_WEB_CACHE/work"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null || return 1
  echo "$dir"
}

# The CMake options of one library for the game (the build is keyed on them).
evc_web_options() {
  case $1 in
    libsdl2)
      # The game draws with its own compositor onto the canvas: no GL renderer, and no
      # offscreen or dummy video drivers that could be picked instead of the canvas.
      echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON \
        -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF \
        -DSDL_DISKAUDIO=OFF ;;
    freetype)
      echo -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf)
      echo -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF ;;
    libsdl2-image)
      # SVG (nanosvg, built in) and PNG through stb_image (built in); nothing else is read.
      echo -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
        -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    libogg | libvorbis)
      echo -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF ;;
    box2d)
      echo -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF ;;
  esac
}

# emcmake cmake + build + install of one library.
evc_web_build_one() {
  local pkg=$1 dir opts
  dir=$(evc_web_unpack "$pkg") || { evc_web_log "cannot unpack $pkg"; return 1; }
  read -r -a opts <<<"$(evc_web_options "$pkg")"
  local log="$EVC_WEB_CACHE/work/$pkg.log"
  # CMake's checks of this library on this compiler, answered ahead when they were written
  # down for it (each is a program built and linked by emscripten: minutes for SDL's).
  local seed="$PWD/platform/web/seeds/$pkg-$(evc_web_version "$pkg").cmake"
  if [ -f "$seed" ] && grep -qxF "# $(emcc --version | sed -n 1p)" "$seed"; then
    opts+=(-C "$seed")
  fi
  # CMake runs some checks' programs under node; a node with fetch() of its own would have
  # emscripten's loader fetch the .wasm by its path, which fails.
  {
    emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$EVC_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$EVC_WEB_PREFIX" \
      -DCMAKE_FIND_ROOT_PATH="$EVC_WEB_PREFIX" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
      -DCMAKE_C_FLAGS_RELEASE="$EVC_WEB_OPTFLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$EVC_WEB_OPTFLAGS" \
      -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" "${opts[@]}" &&
      cmake --build "$dir/build-web" -j"${EVC_JOBS:-4}" &&
      cmake --install "$dir/build-web"
  } >"$log" 2>&1 && cp "$dir/build-web/CMakeCache.txt" "$EVC_WEB_CACHE/work/$pkg.CMakeCache.txt" || {
    evc_web_log "building $pkg failed; the last lines of $log:"
    tail -20 "$log" >&2
    return 1
  }
  rm -rf "$dir"
}

# Builds whatever is not in the cache yet; sets EVC_WEB_PREFIX.
evc_web_libs() {
  # Emscripten's own library cache, writable (Debian's is frozen under /usr/share).
  export EM_CACHE="$EVC_WEB_CACHE/emcache"
  export EM_FROZEN_CACHE=0
  # The toolchain is Debian's, checked by its package: no sanity check on every call.
  export EMCC_SKIP_SANITY_CHECK=1
  # Emscripten's JavaScript tools require Debian's node modules (acorn, terser); a node
  # that does not look in /usr/share/nodejs by itself is told to.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  if [ ! -f "$EM_CACHE/.copied" ]; then
    evc_web_log "copying emscripten's library cache to $EM_CACHE"
    rm -rf "$EM_CACHE"
    mkdir -p "$EVC_WEB_CACHE"
    cp -a /usr/share/emscripten/cache "$EM_CACHE" && touch "$EM_CACHE/.copied" || return 1
  fi
  evc_web_fetch || return 1
  # One prefix per compiler and flags: a change of either builds everything again.
  local key
  key=$( (emcc --version | sed -n 1p; echo "$EVC_WEB_OPTFLAGS"; declare -f evc_web_options) |
    sha1sum | cut -c1-12)
  export EVC_WEB_PREFIX="$EVC_WEB_CACHE/libs-$key"
  mkdir -p "$EVC_WEB_PREFIX"
  local pkg version stamp start
  for pkg in "${EVC_WEB_LIBS[@]}"; do
    version=$(evc_web_version "$pkg")
    stamp="$EVC_WEB_PREFIX/.built-$pkg-$version"
    [ -f "$stamp" ] && continue
    start=$SECONDS
    evc_web_log "building $pkg $version for the browser"
    evc_web_build_one "$pkg" || return 1
    touch "$stamp"
    evc_web_log "built $pkg $version in $((SECONDS - start)) s"
  done
}

# Prints the answers of a library's CMake checks from its last build (the cache kept beside
# its log), as the seed file evc_web_build_one reads: platform/web/seeds/PKG-VERSION.cmake.
#   source scripts/web_libs.sh && evc_web_seed libsdl2 >platform/web/seeds/libsdl2-2.26.5.cmake
evc_web_seed() {
  local pkg=$1 cache="$EVC_WEB_CACHE/work/$1.CMakeCache.txt"
  [ -f "$cache" ] || { evc_web_log "no cache of $pkg's last build"; return 1; }
  echo "# The answers of $pkg $(evc_web_version "$pkg")'s CMake checks on this compiler, from a"
  echo "# build of it (scripts/web_libs.sh, evc_web_seed); used only with the compiler below."
  echo "# $(emcc --version | sed -n 1p)"
  # What CMake's check macros leave: HAVE_* and the like, internal, with a value.
  grep -E '^[A-Za-z0-9_]+:INTERNAL=' "$cache" |
    grep -Ev '^(CMAKE_|_|SDL_|FT_|DETECTED_|EMSCRIPTEN|.*_(DIR|PATH|FOUND|VERSION)[^=]*:)' |
    grep -E '^(HAVE_|LIBC_|COMPILER_|HAS_|C_|CXX_|LINKER_|STDC_HEADERS|[A-Z0-9_]*(SIZE|_result))' |
    sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
}
