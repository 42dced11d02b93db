#!/bin/sh
# Two `polis` clients, each in a working folder of its own, against one `polis-devserver` run as
# a process of its own: both reach the main city as two different new players (none of them a
# seeded one). Then a third client stands in the city when the server gets SIGTERM: the server
# tells its session (CONNECT_KICK_NTF), which the client shows, and exits 0. Every wait is bounded.
# usage: two_players.sh POLIS_DEVSERVER POLIS WORK_DIR
set -u
server_bin=$1 client_bin=$2 work=$3
rm -rf "$work" && mkdir -p "$work/server" "$work/a" "$work/b" "$work/c" || exit 1
server_pid= client_pid=

fail() {
    echo "two_players: $*" >&2
    for f in "$work"/server/log "$work"/a/log "$work"/b/log "$work"/c/log; do
        [ -f "$f" ] && { echo "--- $f (last lines)" >&2; tail -n 15 "$f" >&2; }
    done
    [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    exit 1
}

# Waits up to $1 seconds until the file $2 has a line matching $3.
wait_for_line() {
    timeout "$1" sh -c 'until grep -q -- "$1" "$0" 2>/dev/null; do sleep 0.1; done' "$2" "$3"
}

# The user id a client's log says it was authenticated as.
user_of() {
    sed -n 's/.*login: authenticated as user \([0-9]*\).*/\1/p' "$1" | tail -n 1
}

(cd "$work/server" && exec "$server_bin" >log 2>&1) &
server_pid=$!
wait_for_line 30 "$work/server/log" '^portal http' || fail "the server did not start"
portal=$(sed -n 's/^portal \(http[^ ]*\)$/\1/p' "$work/server/log")

(cd "$work/a" && exec timeout 300 "$client_bin" --portal "$portal" --frames 3000 >log 2>&1) &
a=$!
(cd "$work/b" && exec timeout 300 "$client_bin" --portal "$portal" --frames 3000 >log 2>&1) &
b=$!
wait "$a" || fail "client a failed"
wait "$b" || fail "client b failed"
for c in a b; do
    grep -q "polis: in the main city" "$work/$c/log" || fail "client $c did not reach the city"
done
ua=$(user_of "$work/a/log") ub=$(user_of "$work/b/log")
[ -n "$ua" ] && [ -n "$ub" ] || fail "a client was not authenticated"
[ "$ua" != "$ub" ] || fail "both clients played user $ua"
for u in "$ua" "$ub"; do
    case "$u" in 1001 | 1002 | 1003) fail "a new guest played the seeded player $u" ;; esac
done
[ -f "$work/a/polis-data/GameRecord" ] && [ -f "$work/b/polis-data/GameRecord" ] ||
    fail "a client kept no record in its own folder"

# A stopping server tells the session standing in the city.
(cd "$work/c" && exec "$client_bin" --portal "$portal" --frames 100000 >log 2>&1) &
client_pid=$!
wait_for_line 120 "$work/c/log" "polis: in the main city" || fail "client c did not reach the city"
kill -TERM "$server_pid"
timeout 30 sh -c 'while kill -0 "$0" 2>/dev/null; do sleep 0.1; done' "$server_pid" ||
    fail "the server did not stop on SIGTERM"
wait "$server_pid"
status=$?
server_pid=
[ "$status" -eq 0 ] || fail "the server exited $status on SIGTERM"
grep -q -- "-> CONNECT_KICK_NTF" "$work/server/log" || fail "the stopping server told no session"
wait_for_line 30 "$work/c/log" "kicked by the server" || fail "client c was not told of the stop"
kill "$client_pid" 2>/dev/null
wait "$client_pid" 2>/dev/null
client_pid=
echo "two_players: users $ua and $ub in the city; the stop was told"
