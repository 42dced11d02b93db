#!/bin/sh
# A stand-alone `polis-devserver` on fixed ports that stops and starts again under its clients.
#   restart.sh two_clients POLIS_DEVSERVER POLIS WORK_DIR
#     Two `polis` clients stand in the city when the server stops (SIGTERM) and a new one starts on
#     the same ports, and again when that one is killed (SIGKILL) and a third starts: each answers
#     the boxes as a player does (the stop's OK; the lost connection's OK, then the Retry of the
#     reconnect the new server refuses, a fresh login), is back in the city (the new server
#     takes its stored account in under its name), its chat logged in at the new chat address.
#   restart.sh returning_device POLIS_DEVSERVER POLIS WORK_DIR
#     One device plays before the restart, a new one after it, then the first again: the first
#     plays, with no refusal (it needs a server that gives no guest name twice across restarts).
# Every wait is bounded.
set -u
case_name=$1 server_bin=$2 client_bin=$3 work=$4
rm -rf "$work" && mkdir -p "$work/a" "$work/b" || exit 1
server_pid= a_pid= b_pid=

fail() {
    echo "restart: $*" >&2
    for f in "$work"/server*.log "$work"/a/log "$work"/b/log; do
        [ -f "$f" ] && { echo "--- $f (last lines)" >&2; tail -n 20 "$f" >&2; }
    done
    for p in $a_pid $b_pid $server_pid; do kill "$p" 2>/dev/null; done
    exit 1
}

# Waits up to $1 seconds until the file $2 has at least $4 lines (default 1) matching $3.
wait_for_lines() {
    timeout "$1" sh -c 'until [ "$(grep -c -- "$1" "$0" 2>/dev/null)" -ge "$2" ]; do sleep 0.1; done' \
        "$2" "$3" "${4:-1}"
}

# Starts the server on the fixed ports (chosen at the first start, again while they are taken);
# its log is $work/server$1.log, its chat service's port $chat_port.
start_server() {
    log=$work/server$1.log
    tries=0
    while :; do
        if [ "$1" = a ]; then
            portal_port=$((20000 + ($$ * 7 + tries * 131) % 20000))
            game_port=$((portal_port + 1))
        fi
        "$server_bin" --portal-port "$portal_port" --game-port "$game_port" >"$log" 2>&1 &
        server_pid=$!
        timeout 30 sh -c 'until grep -q "^portal http" "$0" || ! kill -0 "$1" 2>/dev/null; do
            sleep 0.1; done' "$log" "$server_pid"
        grep -q '^portal http' "$log" && break
        kill "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
        server_pid=
        tries=$((tries + 1))
        [ "$1" = a ] && [ "$tries" -lt 5 ] || fail "server $1 did not start"
    done
    wait_for_lines 30 "$log" 'prosody listens on' || fail "server $1 has no chat service"
    chat_port=$(sed -n 's/.*prosody listens on [0-9.]*:\([0-9]*\).*/\1/p' "$log" | tail -n 1)
}

stop_server() {
    kill -TERM "$server_pid"
    timeout 30 sh -c 'while kill -0 "$0" 2>/dev/null; do sleep 0.1; done' "$server_pid" ||
        fail "the server did not stop on SIGTERM"
    wait "$server_pid"
    server_pid=
}

# Runs a client in folder $1 in the background; its pid in $client_pid.
start_client() {
    (cd "$work/$1" && exec timeout 280 "$client_bin" --portal "http://127.0.0.1:$portal_port/" \
        --frames "$2" >log 2>&1) &
    client_pid=$!
}

kill_server() {
    kill -KILL "$server_pid"
    wait "$server_pid" 2>/dev/null
    server_pid=
}

# Client $1 answers the box of the server's end, logs in again and stands in the city for the
# $2nd time, its chat logged in at the new service's address ($chat_port), and no more at the old
# one ($3) than before the server went.
back_in_city() {
    log=$work/$1/log
    wait_for_lines 60 "$log" "polis: the guest answers the box" $(($2 - 1)) ||
        fail "client $1 answered no box"
    wait_for_lines 180 "$log" "polis: in the main city" "$2" ||
        fail "client $1 is not back in the city"
    wait_for_lines 60 "$log" "chat: logged in" "$2" || fail "client $1: chat not logged in again"
    last=$(grep "chat: logging in to" "$log" | tail -n 1)
    case $last in
    *":$chat_port") ;;
    *) fail "client $1: chat logs in at $last, not at the new address :$chat_port" ;;
    esac
    old=$(grep -c "chat: logging in to 127.0.0.1:$3\$" "$log")
    [ "$chat_port" = "$3" ] || [ "$old" -eq "$(cat "$work/$1/old_logins")" ] ||
        fail "client $1: chat logs in at the ended server's address"
}

# The account a client's folder stores.
account_of() {
    sed -n 's/.*"account" *: *"\([^"]*\)".*/\1/p' "$work/$1/polis-data/GameRecord"
}

case $case_name in
two_clients)
    start_server a
    start_client a 10000000
    a_pid=$client_pid
    start_client b 10000000
    b_pid=$client_pid
    for c in a b; do
        wait_for_lines 120 "$work/$c/log" "polis: in the main city" ||
            fail "client $c did not reach the city"
        wait_for_lines 60 "$work/$c/log" "chat: logged in" || fail "client $c: chat not logged in"
    done
    # Stopped with SIGTERM (its sessions told), then killed (SIGKILL, its sockets just lost).
    round=1
    for stop in stop_server kill_server; do
        old_chat=$chat_port
        for c in a b; do
            grep -c "chat: logging in to 127.0.0.1:$old_chat\$" "$work/$c/log" >"$work/$c/old_logins"
        done
        $stop
        round=$((round + 1))
        start_server $round
        for c in a b; do
            back_in_city "$c" "$round" "$old_chat"
        done
        grep -q "devserver: new guest $(account_of a) " "$work/server$round.log" &&
            grep -q "devserver: new guest $(account_of b) " "$work/server$round.log" ||
            fail "server $round did not take the stored accounts in under their names"
    done
    answered=$(grep -h "polis: the guest answers the box" "$work/a/log" | sed 's/.*polis: //')
    for p in $a_pid $b_pid; do kill "$p" 2>/dev/null; done
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null
    echo "restart: both clients back in the city after a stop and a kill; client a answered:"
    echo "$answered"
    ;;
returning_device)
    start_server a
    start_client a 3000
    wait "$client_pid" || fail "client a failed before the restart"
    first=$(account_of a)
    stop_server
    start_server b
    start_client b 3000
    wait "$client_pid" || fail "the new device failed"
    start_client a 3000
    wait "$client_pid" || fail "the first device failed when it came back"
    grep -q "login: authenticated as user" "$work/a/log" || fail "the first device did not log in"
    grep -q "polis: in the main city" "$work/a/log" || fail "the first device does not play"
    [ "$(account_of a)" = "$first" ] || fail "the first device's account changed"
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null
    echo "restart: $first plays again after a new device came"
    ;;
*)
    fail "no case $case_name"
    ;;
esac
