#!/usr/bin/env bash
# Long runs of the fuzz drivers: the custom format import with hostile contents (then New
# Tourney and a printed sheet for what it accepts), and the three import readers with mutations
# of valid files. Each driver runs in the ordinary build and under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitized/, configured by tools/test-sanitized.sh), and the
# figures are printed at the end: runs, accepted, refused, success notices on refused files,
# refusals that left files changed, crashes (a driver killed by a signal or a sanitizer) and
# hangs (the watchdog's exit 3).
#
#   tools/fuzz.sh                  RUNS=20000 per reader, FORMAT_RUNS=3000, SEED=47, both builds
#   RUNS=500 FORMAT_RUNS=100 BUILDS=plain tools/fuzz.sh
#
# A finding names its driver and run: KRV_FUZZ_SEED=<seed> KRV_FUZZ_FIRST=<run> KRV_FUZZ_RUNS=1
# replays it alone.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-4}"
runs="${RUNS:-20000}"
format_runs="${FORMAT_RUNS:-3000}"
seed="${SEED:-47}"
builds="${BUILDS:-plain sanitized}"
targets="import_fuzz_tests format_fuzz_tests"

build() {  # folder, extra cmake arguments
    local folder="$1"; shift
    cmake -S "$here" -B "$here/$folder" -G Ninja "$@" >/dev/null &&
        cmake --build "$here/$folder" -j "$jobs" --target $targets
}

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitizer-suppressions/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

summary=()
failed=0
for kind in $builds; do
    case "$kind" in
    plain) folder=build; build build || exit 1 ;;
    sanitized)
        folder=build-sanitized
        # the same clang configuration as the sanitized test run
        "$here/tools/test-sanitized.sh" --configure &&
            cmake --build "$here/build-sanitized" -j "$jobs" --target $targets || exit 1 ;;
    *) echo "unknown build: $kind" >&2; exit 2 ;;
    esac
    for driver in "tests/entries/import_fuzz_tests ImportFuzz.CommaDelimitedPairs $runs" \
                  "tests/entries/import_fuzz_tests ImportFuzz.TeamWrestlerPairsOfTheExports $runs" \
                  "tests/entries/import_fuzz_tests ImportFuzz.PairsOfTheRosterProgram $runs" \
                  "tests/tourney/format_fuzz_tests FormatFuzz.HostileContentsOfSoundCustomFormatFiles $format_runs"; do
        set -- $driver
        log="$(mktemp)"
        start=$(date +%s)
        (cd "$here/$folder" && KRV_FUZZ_RUNS="$3" KRV_FUZZ_SEED="$seed" "./$1" --gtest_filter="$2") >"$log" 2>&1
        status=$?
        seconds=$(( $(date +%s) - start ))
        crashes=0; hangs=0
        if [ $status -eq 3 ]; then hangs=1; elif [ $status -gt 128 ] || grep -q "Sanitizer" "$log"; then crashes=1; fi
        figures="$(grep '^FUZZ' "$log" | tr '\n' ' ')"
        [ -n "$figures" ] || figures="(no figures: the driver ended early)"
        summary+=("[$kind] $2: exit $status in ${seconds}s, crashes $crashes, hangs $hangs; $figures")
        if [ $status -ne 0 ]; then
            failed=1
            echo "---- $kind $2 (exit $status) ----"
            grep -E "HANG|Failure|run [0-9]+:|ERROR: |runtime error" "$log" | head -40
        fi
        rm -f "$log"
    done
done
echo
printf '%s\n' "${summary[@]}"
exit $failed
