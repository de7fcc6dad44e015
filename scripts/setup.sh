#!/usr/bin/env bash
# Makes sure every Debian package the build, the game and the tests need is installed.
# As root it installs what is missing; otherwise it prints the one apt-get line to run.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libopenal-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin fonts-comic-neue espeak-ng sox
  xvfb xauth clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "setup: missing packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
