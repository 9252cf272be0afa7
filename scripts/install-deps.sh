#!/usr/bin/env bash
# Installs the Debian packages Brambly needs: with no argument what building and running it need,
# with --tests also what its tests, fuzz targets and benchmarks use.
# Quick when everything is already there; otherwise refreshes the package lists first.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # runtime: window, input, GL context, audio output
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  # text into bitmaps and the fonts programs ask for
  libpango1.0-dev libcairo2-dev fonts-liberation2 fonts-dejavu-core
  # images, MP3 decoding, downloads
  libstb-dev libmpg123-dev libcurl4-openssl-dev ca-certificates
  # IDE: Qt (libqt6svg6 holds the SVG icon engine), the editor component, the icon
  # theme of the ribbon, the desktop's cache tools for the file association
  qt6-base-dev qt6-svg-dev libqt6svg6 libqscintilla2-qt6-dev libqrcodegencpp-dev
  # the sound preview's player: Qt Multimedia and the GStreamer parts that decode MP3 and
  # reach the audio output
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  breeze-icon-theme desktop-file-utils shared-mime-info
  # file dialogs of the runtime
  zenity
)
test_packages=(
  # the help pages' generator check, the format check's file list
  python3 git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth lame
  # the share upload's tests: a TLS server with a certificate made at test time
  openssl libssl-dev
  # the window-manager tests (label "wm") and looking at the programs on a real X server:
  # window manager, screenshots, input
  openbox imagemagick xdotool
  # the code format check
  clang-format
  # the fuzz targets under libFuzzer (scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # a decimal-comma locale for the tests that number texts ignore the process locale
  locales
)

with_tests=0
case "${1:-}" in
  "") ;;
  --tests) with_tests=1; packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$with_tests" = 1 ] && ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
