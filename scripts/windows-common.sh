# Sourced by the Windows scripts: the toolchain prefix, the icons rendered to PNG, and the
# cross-build of the application and its tests in build-windows/.
# Sets: WIN_BUILD, WIN_PREFIX, WINE, WINESERVER; defines win_configure, win_build, win_runtime_dirs.

WIN_BUILD=${BUILD_WINDOWS:-build-windows}
JOBS=${JOBS:-$(nproc)}

bash scripts/install-deps >&2            # the icons (npm), Qt Svg for rendering them, the .qm
bash scripts/install-windows-deps >&2
WIN_PREFIX=$(bash scripts/build-windows-toolchain | tail -n 1)

# Debian's wine64 package keeps its programs under /usr/lib/wine (the `wine` package adds the
# wrappers on PATH).
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The toolchain's Qt has no SVG module: the icons, the emblem and the program's .ico are
# rendered to PNG here by a small tool built against this machine's Qt Svg.
win_render_icons() {
  local tool="$WIN_BUILD/host/icon_masks" out="$WIN_BUILD/raster-icons"
  mkdir -p "$WIN_BUILD/host"
  if [[ ! -x "$tool" || tools/windows/icon_masks.cpp -nt "$tool" ]]; then
    # shellcheck disable=SC2046
    g++ -std=c++17 -O1 -fPIC tools/windows/icon_masks.cpp $(pkg-config --cflags --libs Qt6Svg Qt6Gui) -o "$tool"
  fi
  rm -rf "$out"
  "$tool" "$out" node_modules/lucide-static/icons ui/resources/icons.txt \
    ui/resources/emblem.svg ui/resources/chevron-down.svg
}

win_configure() {
  win_render_icons
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  PKG_CONFIG_LIBDIR="$WIN_PREFIX/lib/pkgconfig" PKG_CONFIG_PATH="" \
  cmake -G Ninja -S . -B "$WIN_BUILD" \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKORINDALA_PCH=ON \
    -DKORINDALA_RASTER_ICONS="$PWD/$WIN_BUILD/raster-icons" \
    -DKORINDALA_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
}

win_build() {  # targets...
  PKG_CONFIG_LIBDIR="$WIN_PREFIX/lib/pkgconfig" PKG_CONFIG_PATH="" \
  cmake --build "$WIN_BUILD" -j "$JOBS" --target "$@"
}

# Where a Windows program of this build finds its DLLs: Qt's, and mingw's runtime.
win_runtime_dirs() {
  echo "$WIN_PREFIX/bin"
  dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)"
  dirname "$(x86_64-w64-mingw32-gcc-posix -print-file-name=libwinpthread-1.dll)"
}

# A throw-away Wine prefix, removed with its wineserver when the calling script ends.
win_new_wine_prefix() {
  WINEPREFIX=$(mktemp -d)
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  trap 'WINEPREFIX="$WINEPREFIX" "$WINESERVER" -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
}
