# Sourced by the test scripts: `stage NAME COMMAND...` runs the command and notes its
# wall time; `print_stage_times` prints them all, one line a stage, then the total.
STAGE_TIMES=${STAGE_TIMES:-$(mktemp)}
export STAGE_TIMES
stage() {
  local name=$1 t0 t1
  shift
  t0=$(date +%s)
  "$@"
  t1=$(date +%s)
  printf '%s\t%d\n' "$name" $((t1 - t0)) >>"$STAGE_TIMES"
}
print_stage_times() {
  local total=0 name seconds
  echo "== stage times"
  while IFS=$'\t' read -r name seconds; do
    printf '  %-40s %4d s (%d min %02d s)\n' "$name" "$seconds" $((seconds / 60)) $((seconds % 60))
    total=$((total + seconds))
  done <"$STAGE_TIMES"
  printf '  %-40s %4d s (%d min %02d s)\n' "total" "$total" $((total / 60)) $((total % 60))
}
