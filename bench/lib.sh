# Sourced by the benchmarks. bench_build FOLDER TARGET: builds TARGET in Release mode with
# the benchmark programs into FOLDER (configured on first use, through ccache when there is one).
bench_build() {
  local build=$1 target=$2
  if [ ! -f "$build/build.ninja" ]; then
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DSUPLENT_BENCH=ON \
      -DSUPLENT_TESTS=OFF >/dev/null
  else
    cmake "$build" -DCMAKE_BUILD_TYPE=Release -DSUPLENT_BENCH=ON >/dev/null
  fi
  cmake --build "$build" --target "$target" >/dev/null
}
