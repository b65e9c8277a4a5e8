#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitized/ and
# runs it under them: a memory error, a leak or undefined behaviour fails its test. Leaks inside
# the system's font libraries are suppressed (sanitizer-suppressions/lsan.supp), nothing of our own.
#
#   tools/test-sanitized.sh           every test
#   tools/test-sanitized.sh --layers  the suites of the layers where memory faults live (below)
#   tools/test-sanitized.sh --configure  only configure build-sanitized/ (tools/fuzz.sh builds there)
#
# The build uses clang: its sanitizers cost half of gcc's to compile, and the plain build stays
# on gcc, so the code meets both compilers. -O1 with line tables is what sanitizer reports need.
# JOBS sets the build's and the tests' parallelism (default: every core).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
scope="${1:-all}"
"$here/tools/install-deps.sh" clang libclang-rt-14-dev

# The layers where memory faults live: the platform (text, keyed files, text files, the UI
# runtime, the page model), core and the formats' check, the tournament files with the custom
# format fuzzing, the results engine, the imports and exports with their fuzzing, the
# tournament day with its kill tests. The other suites (seeding, printing, reports, the web
# site, the desktop, the scenarios) run in the plain build.
layers=(tests/text tests/keyedfile tests/textfile tests/ui tests/print tests/core tests/formats
        tests/tourney tests/results tests/entries tests/roster tests/tournament_day)

flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S "$here" -B "$here/build-sanitized" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
[ "$scope" != --configure ] || exit 0

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitizer-suppressions/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cd "$here/build-sanitized"
case "$scope" in
    all)
        cmake --build . -j "$jobs"
        ctest --output-on-failure -j "$jobs" --timeout 900 ;;
    --layers)
        folders=("${layers[@]}")
        # Each folder's own "all" target builds its tests and what they run.
        cmake --build . -j "$jobs" --target "${folders[@]/%//all}"
        failed=0
        for folder in "${folders[@]}"; do
            (cd "$folder" && ctest --output-on-failure -j "$jobs" --timeout 900) || failed=1
        done
        exit "$failed" ;;
    *)
        echo "usage: $0 [--layers | --configure]" >&2
        exit 2 ;;
esac
