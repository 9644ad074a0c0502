# What the desktop tests share; sourced after the test has made its folder $work.

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/rivuka.log" ] && sed 's/^/rivuka: /' "$work/rivuka.log" >&2
    exit 1
}

# Waits until the command succeeds, for at most 30 seconds.
await() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "$what"
}
