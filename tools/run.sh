#!/usr/bin/env bash
# Installs what is missing, builds the two programs and what they need at run time (not the
# tests), and starts krv7 with the repository's run/ folder as its program folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/install-deps.sh"
"$here/tools/build.sh" krv7 roster
mkdir -p "$here/run"
cd "$here/run"
exec "$here/build/app/krv7/krv7"
