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
  # sealed memos: XChaCha20-Poly1305 and Argon2id; their data key in the desktop's
  # keyring (the Secret Service through libsecret, which QtKeychain opens at run time;
  # KWallet)
  libsodium-dev qtkeychain-qt6-dev libsecret-1-0
  # the translations: lupdate and lrelease with their CMake commands at build time,
  # Qt's own catalogues (the font dialog, the message box buttons) at run time
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # the global key on X11 (a key grab on the root window)
  libxcb1-dev
  # Japanese fonts standing in for the MS gothic fonts
  fonts-ipafont-gothic
)

test_packages=(
  # tests, benchmarks, fuzzers
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # clang and its sanitizer and libFuzzer runtime, libclang-rt-N-dev for the release's
  # clang N (14 on Debian 12, 19 on Debian 13): added below
  clang
  # screenshots, desktop checks, the crash recovery test under Xvfb
  xvfb xdotool xauth desktop-file-utils
  # a real window manager for the window-place test
  openbox x11-utils
  # a real XEmbed system tray for the tray icon test
  trayer
  # the Wayland test (a headless compositor), the package metadata checks
  weston appstream lintian dpkg-dev
  # the X clipboard test; the code recognition benchmark against nkf
  xclip nkf gettext python3
  # the synced-folder test: two Syncthing instances on 127.0.0.1
  syncthing
  # the accessibility test: the AT-SPI bus on a private D-Bus session, read as Orca reads it
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi
  # the keyring test: GNOME Keyring's Secret Service on a private D-Bus session
  gnome-keyring
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: bash scripts/install-deps.sh run|test" >&2
    exit 2
    ;;
esac

sudo=""
need_root() {
  [ "$(id -u)" -eq 0 ] && return 0
  if command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
    return 0
  fi
  echo "install-deps: not root and no sudo. Please run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends $*" >&2
  exit 1
}

export DEBIAN_FRONTEND=noninteractive
updated=false
apt_update() {
  $updated && return 0
  $sudo apt-get update -q && updated=true
}

# The major version of the release's clang: from the installed clang package, else
# from apt's lists (clang depends on clang-N).
clang_major() {
  { dpkg-query -W -f='${Depends}\n' clang 2>/dev/null || true
    apt-cache depends clang 2>/dev/null || true
  } | sed -n 's/.*\bclang-\([0-9][0-9]*\).*/\1/p' | head -n 1
}

if [ "$1" = test ]; then
  major=$(clang_major)
  if [ -z "$major" ]; then
    # A fresh system whose lists were never read yet.
    need_root clang
    apt_update || { echo "install-deps: apt-get update failed" >&2; exit 1; }
    major=$(clang_major)
  fi
  [ -n "$major" ] || { echo "install-deps: this release has no clang package" >&2; exit 1; }
  packages+=("libclang-rt-$major-dev")
fi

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

need_root "${missing[*]}"
echo "install-deps: installing ${missing[*]}"
if ! { apt_update && $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; }; then
  echo "install-deps: the installation failed. Please run:" >&2
  echo "  ${sudo:+sudo }apt-get update && ${sudo:+sudo }apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
