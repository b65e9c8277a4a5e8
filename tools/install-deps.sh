#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, only those that are
# missing: xdg-utils brings xdg-open, which opens the OnLine pages in the desktop's browser;
# poppler-utils brings pdftotext, with which the tests read printed PDF files back; tidy checks
# every HTML page the tests write, and chromium (for the tests only) shows the bracket pages as a
# browser draws them; libicu-dev gives the text layer Unicode's character properties. xvfb,
# openbox, x11-utils, xdotool and the X and XTest libraries (libx11-dev, libxtst-dev) carry the
# desktop test that runs both programs on a real X server with a window manager and types into
# them as a person does. A caller names what else it needs (the sanitized run: clang and its runtimes).
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config qt6-base-dev libicu-dev libsqlite3-dev libgtest-dev
          fonts-liberation fonts-dejavu-core xdg-utils poppler-utils tidy chromium sqlite3
          xvfb openbox x11-utils xdotool libx11-dev libxtst-dev "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
