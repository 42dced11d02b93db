#!/bin/sh
# Two stand-alone servers on one portal port: the second says so in one error line and exits 1,
# and the first serves on.
#   taken_port.sh POLIS_DEVSERVER WORK_DIR
# Every wait is bounded.
set -u
server_bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
first=

fail() {
    echo "taken_port: $*" >&2
    [ -n "$first" ] && kill "$first" 2>/dev/null
    exit 1
}

"$server_bin" >"$work/first.log" 2>&1 &
first=$!
timeout 30 sh -c 'until grep -q "^portal http" "$0"; do sleep 0.1; done' "$work/first.log" ||
    fail "the first server did not start"
port=$(sed -n 's#^portal http://127.0.0.1:\([0-9]*\)/$#\1#p' "$work/first.log")
timeout 60 "$server_bin" --portal-port "$port" >"$work/second.log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a second server on the portal port $port: exit $status"
[ "$(grep -c '\[error\]' "$work/second.log")" -eq 1 ] ||
    fail "not one error line: $(grep '\[error\]' "$work/second.log")"
grep '\[error\]' "$work/second.log" |
    grep -q "the portal port 127.0.0.1:$port could not be bound (Address already in use)" ||
    fail "$(grep '\[error\]' "$work/second.log")"
! grep -q "^portal http" "$work/second.log" || fail "the second server says it listens"
kill -0 "$first" 2>/dev/null || fail "the first server ended"
kill -TERM "$first"
wait "$first"
status=$?
[ "$status" -eq 0 ] || fail "the first server: exit $status"
echo "taken_port: the second server on port $port refused it; the first served on"
