# Sourced by the system tests: an Xvfb display of the test's own (the display number
# comes back through -displayfd, so tests running at once never collide) and the
# helpers to start and stop Rivuka on it. The caller sets $work and traps cleanup.

start_xvfb() {
  local fifo=$work/displayfd
  : > "$fifo"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local i
  for i in $(seq 1 300); do
    if [ -s "$fifo" ] && grep -q . "$fifo"; then
      export DISPLAY=:$(head -n 1 "$fifo")
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  echo "Xvfb gave no display" >&2
  return 1
}

# Waits until the command succeeds, up to about $1 seconds.
wait_for() {
  local limit=$1
  shift
  local i
  for i in $(seq 1 $((limit * 10))); do
    if "$@"; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Starts Rivuka on data folder $1; its pid goes to $rivuka_pid and its first
# visible window to $rivuka_window.
start_rivuka() {
  RIVUKA_DATA_DIR=$1 QT_QPA_PLATFORM=xcb "$rivuka" >>"$work/rivuka.log" 2>&1 &
  rivuka_pid=$!
  rivuka_window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$rivuka_pid" | head -n 1)
  [ -n "$rivuka_window" ] || { echo "no Rivuka window" >&2; cat "$work/rivuka.log" >&2; return 1; }
  # The window gets the keyboard (there is no window manager to give it).
  xdotool windowfocus --sync "$rivuka_window" 2>/dev/null || xdotool windowfocus "$rivuka_window"
}

# Rivuka's second visible window (a question), if any.
question_window() { xdotool search --onlyvisible --pid "$rivuka_pid" 2>/dev/null | grep -vx "$rivuka_window" | head -n 1 || true; }

# Waits for Rivuka's passphrase question, types $1 into it and gives the keyboard back
# to the main window once the question is gone.
answer_passphrase() {
  local question= _
  for _ in $(seq 300); do
    question=$(question_window)
    [ -n "$question" ] && break
    sleep 0.1
  done
  [ -n "$question" ] || return 1
  xdotool windowfocus --sync "$question" 2>/dev/null || xdotool windowfocus "$question"
  xdotool type --delay 20 "$1"
  xdotool key Return
  for _ in $(seq 300); do
    [ -z "$(question_window)" ] && break
    sleep 0.1
  done
  xdotool windowfocus --sync "$rivuka_window" 2>/dev/null || xdotool windowfocus "$rivuka_window"
}

# The normal end: SIGTERM runs the shutdown (commit, save, settings).
stop_rivuka() {
  kill -TERM "$rivuka_pid"
  wait "$rivuka_pid" || true
  rivuka_pid=
}

stop_xvfb() {
  if [ -n "${rivuka_pid:-}" ]; then
    kill -KILL "$rivuka_pid" 2>/dev/null || true
    wait "$rivuka_pid" 2>/dev/null || true
  fi
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
