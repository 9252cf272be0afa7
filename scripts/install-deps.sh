#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Brambly needs.
# Quick when everything is already there; otherwise refreshes the package lists first.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config python3 git
  # runtime: window, input, GL context, audio output
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  # text into bitmaps and the fonts programs ask for
  libpango1.0-dev libcairo2-dev fonts-liberation2 fonts-dejavu-core
  # images, MP3 decoding, downloads
  libstb-dev libmpg123-dev libcurl4-openssl-dev ca-certificates
  # IDE
  qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev libqrcodegencpp-dev
  # file dialogs of the runtime
  zenity
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth lame
  # the share upload's tests: a TLS server with a certificate made at test time
  openssl libssl-dev
  # the code format check
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
