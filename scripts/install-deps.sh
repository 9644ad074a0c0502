#!/usr/bin/env bash
# Installs the Debian packages Rivuka needs. Only missing packages are installed;
# without root, sudo is used.
#
#   bash scripts/install-deps.sh run    # building and running (scripts/run.sh)
#   bash scripts/install-deps.sh test   # the above and what testing adds (scripts/test.sh)
#
# Where a package goes:
#   - needed to build or start the program (compiler, Qt, a library it links or opens,
#     a font it shows): run_packages
#   - needed only by the tests, benchmarks, fuzzers, screenshots or the package checks:
#     test_packages
set -euo pipefail

run_packages=(
  # tool chain
  g++ cmake ninja-build pkg-config git ca-certificates
  # the program: Qt 6 Widgets with its X11 and Wayland platform plugins, SVG for the
  # icon, libcurl
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-wayland libgl-dev libxkbcommon-dev
  libcurl4-openssl-dev
  # Japanese fonts standing in for the MS gothic fonts
  fonts-ipafont-gothic
)

test_packages=(
  # tests, benchmarks, fuzzers
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang libclang-rt-14-dev
  # screenshots, desktop checks, the crash recovery test under Xvfb
  xvfb xdotool xauth desktop-file-utils
  # a real window manager for the window-place test
  openbox x11-utils
  # the Wayland test (a headless compositor), the package metadata checks
  weston appstream lintian dpkg-dev
  # the X clipboard test; the code recognition benchmark against nkf
  xclip nkf gettext python3
  # the synced-folder test: two Syncthing instances on 127.0.0.1
  syncthing
  # the accessibility test: the AT-SPI bus on a private D-Bus session, read as Orca reads it
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: bash scripts/install-deps.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages are installed"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
  else
    echo "install-deps: not root and no sudo. Please run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! { $sudo apt-get update -q && $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; }; then
  echo "install-deps: the installation failed. Please run:" >&2
  echo "  ${sudo:+sudo }apt-get update && ${sudo:+sudo }apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
