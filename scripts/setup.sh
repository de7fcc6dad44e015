#!/usr/bin/env bash
# Makes sure every Debian package the build, the game and the tests need is installed.
# As root it installs what is missing; otherwise it prints the one apt-get line to run.
# Then the browser tests' npm packages, pinned by their lockfile (playwright-core for
# chromium, puppeteer-core for Firefox ESR, selenium-webdriver for WebKitGTK's WebKitWebDriver);
# none of them downloads a browser: the tests drive Debian's own.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libopenal-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev libvorbis-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin fonts-comic-neue fonts-comfortaa fonts-wqy-microhei espeak-ng sox pngquant webp vorbis-tools
  xvfb xauth clang-format
  e2fsprogs python3
  emscripten terser chromium firefox-esr webkit2gtk-driver
)
# Node comes with npm from some sources and without it from Debian's.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

install_test_modules() {
  local dir=tests/web module want have
  for module in playwright-core puppeteer-core selenium-webdriver; do
    want=$(node -p "require('./$dir/package-lock.json').packages['node_modules/$module'].version")
    have=$(node -p "require('./$dir/node_modules/$module/package.json').version" 2>/dev/null || true)
    [ "$want" = "$have" ] || break
  done
  [ "$want" = "$have" ] && return 0
  echo "setup: installing the browser tests' npm packages (npm ci in $dir)"
  npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error >/dev/null
}

if [ ${#missing[@]} -eq 0 ]; then
  install_test_modules
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  install_test_modules
else
  echo "setup: missing packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
