#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitized/
# and runs every test under them: a memory error, a leak or undefined behaviour fails its test.
# Leaks inside the system's font libraries are suppressed (sanitizer-suppressions/lsan.supp),
# nothing of our own. JOBS sets the build's and the tests' parallelism (default: every core).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$here/tools/install-deps.sh"

flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S "$here" -B "$here/build-sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$here/build-sanitized" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitizer-suppressions/lsan.supp:print_suppressions=0"
cd "$here/build-sanitized"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 900
