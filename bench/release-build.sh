# Sourced by benchmark scripts: builds the targets named in "$@" in Release mode into
# $build (default build-bench-render/ in the source tree), with ccache when there is one.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench-render}
bench_build() {
  if [ ! -f "$build/build.ninja" ]; then
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DSUPLENT_BENCH=ON \
      -DSUPLENT_TESTS=OFF >/dev/null
  else
    cmake "$build" -DCMAKE_BUILD_TYPE=Release -DSUPLENT_BENCH=ON >/dev/null
  fi
  cmake --build "$build" --target "$@" >/dev/null
}
