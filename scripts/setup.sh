#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (only those missing).
set -euo pipefail

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config
                libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev)
TEST_PACKAGES=(googletest libgtest-dev xvfb xauth libx11-dev libxtst-dev x11-utils
               libgl1-mesa-dri clang libclang-rt-14-dev)

wanted=("${BUILD_PACKAGES[@]}")
if [ "${1:-}" = "--tests" ]; then
  wanted+=("${TEST_PACKAGES[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
