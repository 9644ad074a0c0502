#!/usr/bin/env bash
# Checks the README's two commands on a freshly installed Debian: makes a minimal root
# of RELEASE with debootstrap (from the Debian mirror this machine's apt uses), copies
# the source tree in (the files git tracks: no build folders) and runs there
#   bash scripts/run.sh    until Rivuka's window is shown on an Xvfb display, then ends it
#   bash scripts/test.sh   whole
# and prints the times and the test count. Needs root, debootstrap and, on this
# machine, Xvfb and xdotool. Takes 30 to 60 minutes per release; not part of the tests.
#
#   sudo nice -n 5 bash scripts/check-fresh-root.sh bookworm|trixie [DIR]
#
# The root is DIR/RELEASE (DIR: default /var/tmp/rivuka-roots), remade on each run
# and kept afterwards for a look inside; the logs are DIR/RELEASE-*.log.
set -euo pipefail

release=${1:-}
case $release in
  bookworm | trixie) ;;
  *)
    echo "usage: bash scripts/check-fresh-root.sh bookworm|trixie [DIR]" >&2
    exit 2
    ;;
esac
src=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${2:-/var/tmp/rivuka-roots}")
root=$dir/$release
log=$dir/$release

say() { echo "check-fresh-root [$release] $(date -u +%H:%M:%S): $*"; }
die() { say "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot)"
for tool in debootstrap Xvfb xdotool git; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

# The mirror of the Debian archive (and of its security archive) that apt reads here,
# from one-line .list files and deb822 .sources files alike.
apt_uris() {
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    sed -n -e 's/^deb \(\[[^]]*\] \)\{0,1\}\([a-z+]*:[^ ]*\).*/\2/p' -e 's/^URIs: *//p' | tr ' ' '\n'
}
mirror=$(apt_uris | grep -m 1 '/debian/\{0,1\}$' || true)
security=$(apt_uris | grep -m 1 '/debian-security/\{0,1\}$' || true)
[ -n "$mirror" ] || die "no Debian mirror in /etc/apt/sources.list*"
security=${security:-${mirror%/debian*}/debian-security}

mounted=()
xvfb_pid=""
run_pid=""

# Every process whose root is the new root (a build, a test's helper, a daemon a
# package started) is ended before the root's mounts go.
end_root_processes() {
  local pid target
  for pid in /proc/[0-9]*; do
    target=$(readlink "$pid/root" 2>/dev/null) || continue
    case $target in "$root" | "$root"/*) kill -TERM "${pid#/proc/}" 2>/dev/null || true ;; esac
  done
  sleep 2
  for pid in /proc/[0-9]*; do
    target=$(readlink "$pid/root" 2>/dev/null) || continue
    case $target in "$root" | "$root"/*) kill -KILL "${pid#/proc/}" 2>/dev/null || true ;; esac
  done
}

unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[$i]}" 2>/dev/null || umount -R -l "${mounted[$i]}" || true
  done
  mounted=()
}

cleanup() {
  [ -n "$run_pid" ] && kill -TERM -- "-$run_pid" 2>/dev/null || true
  [ -d "$root" ] && end_root_processes
  unmount_all
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
# An interrupted check still ends its processes and leaves no mount behind.
trap 'exit 130' INT TERM HUP

in_root() { # command... : runs in the root as root, with a clean environment
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# 1. The minimal root. A root left from an earlier run is removed first, never across
# a mount (--one-file-system) and only when nothing is mounted below it any more.
mkdir -p "$dir"
if [ -e "$root" ]; then
  if findmnt -rn -o TARGET | grep -q -e "^$root\$" -e "^$root/"; then
    die "something is still mounted below $root"
  fi
  rm -rf --one-file-system "$root"
fi
say "debootstrap $release from $mirror"
start=$(date +%s)
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$log-debootstrap.log" 2>&1 ||
  { tail -n 20 "$log-debootstrap.log" >&2; die "debootstrap (log: $log-debootstrap.log)"; }
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
# As in any chroot: packages do not start their services here.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
# The root is a mount point of its own, as / is on a real system: the tests that
# mount a small tmpfs in a mount namespace of their own make / private first.
mount --bind "$root" "$root" && mount --make-private "$root" && mounted+=("$root")
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" && mounted+=("$root/sys")
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")
debootstrap_s=$(($(date +%s) - start))
say "root made in ${debootstrap_s} s: $(in_root sh -c '. /etc/os-release; echo "$PRETTY_NAME"')"

# 2. The tree: the files git tracks, as they are in the working tree.
mkdir -p "$root/root/rivuka"
git -C "$src" ls-files -z | (cd "$src" && tar --null -T - -cf -) | tar -xf - -C "$root/root/rivuka"
say "tree copied: $(git -C "$src" ls-files | wc -l) files"

# 3. The run command, on an Xvfb display of this machine (the root shares its
# network, so its clients reach the display's abstract socket), until the window shows.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$log-display" >"$log-xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$log-display" ] && break; sleep 0.2; done
[ -s "$log-display" ] || die "Xvfb did not start (log: $log-xvfb.log)"
display=:$(head -n 1 "$log-display")
say "bash scripts/run.sh on display $display"
start=$(date +%s)
# The run command replaces its shell with the program: the process it starts as is
# the program's window's process.
setsid chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DISPLAY="$display" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/rivuka && exec bash scripts/run.sh' >"$log-run.log" 2>&1 &
run_pid=$!
window=""
while kill -0 "$run_pid" 2>/dev/null && [ $(($(date +%s) - start)) -lt 5400 ]; do
  window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$run_pid" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 5
done
run_s=$(($(date +%s) - start))
if [ -z "$window" ]; then
  tail -n 30 "$log-run.log" >&2
  die "no window from bash scripts/run.sh after ${run_s} s (log: $log-run.log)"
fi
title=$(DISPLAY=$display xdotool getwindowname "$window" 2>/dev/null || true)
geometry=$(DISPLAY=$display xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/ *Geometry: //p')
say "window shown after ${run_s} s: \"$title\" $geometry"
kill -TERM -- "-$run_pid" 2>/dev/null || true
wait "$run_pid" 2>/dev/null || true
run_pid=""
kill "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

# 4. The test command, whole.
say "bash scripts/test.sh"
start=$(date +%s)
status=0
# In the background, so that an interruption is handled at once, not after the tests.
in_root bash -c 'cd /root/rivuka && bash scripts/test.sh' >"$log-test.log" 2>&1 &
wait $! || status=$?
test_s=$(($(date +%s) - start))
summary=$(grep -E '^[0-9]+% tests passed' "$log-test.log" | tail -n 1 || true)
if [ "$status" -ne 0 ]; then
  grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Not Run)' "$log-test.log" >&2 || tail -n 30 "$log-test.log" >&2
  die "bash scripts/test.sh ended with $status after ${test_s} s: ${summary:-no test summary} (log: $log-test.log)"
fi
say "test command passed in ${test_s} s: $summary"

versions=$(in_root dpkg-query -W -f='${Package} ${Version}\n' qt6-base-dev g++ clang cmake 2>/dev/null | tr '\n' ';' || true)
say "RESULT $release: root ${debootstrap_s} s, run command to the window ${run_s} s, test command ${test_s} s ($summary); $versions"
