#!/bin/sh
# Checks of the polis command line, one case per call: polis_cli.sh CASE POLIS [POLIS_DEVSERVER].
# Run in a folder of its own (the client keeps its records below the working folder).
set -u
case_name=$1
polis=$2
devserver=${3:-}

fail() {
    echo "FAIL: $*"
    exit 1
}

# Runs polis with the arguments; its status in $status, its standard error in err.txt, its log
# and standard output in out.txt.
run() {
    "$polis" "$@" >out.txt 2>err.txt
    status=$?
}

case $case_name in
named_errors)
    # Each wrong command line exits 2, and the first line says what is wrong.
    for args in "--bogus|unknown option \"--bogus\"" \
        "--frames abc|--frames wants a count of frames, not \"abc\"" \
        "--frames|--frames needs a value" \
        "--portal notaurl|--portal \"notaurl\" is no address the client may use" \
        "--portal ftp://127.0.0.1/|--portal \"ftp://127.0.0.1/\" is no address"; do
        line=${args#*|}
        # shellcheck disable=SC2086
        run ${args%%|*}
        [ "$status" -eq 2 ] || fail "${args%%|*}: exit $status"
        head -n 1 err.txt | grep -qF "polis: $line" || fail "${args%%|*}: $(head -n 1 err.txt)"
        grep -q "usage: polis" err.txt || fail "${args%%|*}: no usage"
    done
    ;;
unreachable_portal)
    # Nothing listens on port 1: the client's box waits in vain; after the frames, one error.
    rm -rf polis-data
    run --portal http://127.0.0.1:1/ --frames 600
    [ "$status" -eq 1 ] || fail "exit $status"
    cat out.txt err.txt >all.txt
    [ "$(grep -c '\[error\]' all.txt)" -eq 1 ] || fail "not one error line: $(grep '\[error\]' all.txt)"
    grep '\[error\]' all.txt | grep -qF "the portal http://127.0.0.1:1/ gave no version check" ||
        fail "$(grep '\[error\]' all.txt)"
    ;;
unreachable_portal_open_ended)
    # Without --frames the run ends by itself once the box has shown.
    rm -rf polis-data
    timeout 120 "$polis" --portal http://127.0.0.1:1/ >all.txt 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "exit $status"
    grep -q '\[error\].*gave no version check' all.txt || fail "no error line"
    ;;
snapshot_when_stopped)
    # An open-ended run stopped by SIGTERM ends as a finished one: its summary and its picture.
    rm -rf polis-data stopped.png
    : >all.txt
    "$polis" --snapshot stopped.png >all.txt 2>&1 &
    pid=$!
    # Waits for the line (no sleep): tail ends with the pipe once grep has seen it.
    timeout 120 sh -c 'tail -n +1 -f all.txt | grep -q -m 1 "polis: in the main city"' ||
        fail "the client never reached the city"
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 143 ] || fail "exit $status"
    grep -q "polis: stopped by signal 15" all.txt || fail "no stop line"
    grep -q "polis ran [0-9]* frames" all.txt || fail "no summary"
    [ "$(head -c 4 stopped.png | tail -c 3)" = "PNG" ] || fail "no picture written"
    ;;
no_missing_animations)
    # The new guest's road through the begin map, and a run on to the world map: no animation
    # file a map asks for is missing.
    rm -rf polis-data
    run --frames 600
    [ "$status" -eq 0 ] || fail "exit $status"
    cat out.txt err.txt >all.txt
    # A fresh device again: the world map's picture plays the seed's first account.
    rm -rf polis-data
    run --snapshot world.png --snapshot-after WorldMap --frames 3000
    [ "$status" -eq 0 ] || fail "world map run: exit $status"
    cat out.txt err.txt >>all.txt
    ! grep -q "animation file" all.txt || fail "$(grep "animation file" all.txt | head -n 3)"
    ;;
refused_account)
    # The folder stores the seeded account without its password: the portal refuses it, the
    # login's failure box stays up, and the run ends with one error line and exit 1 (with
    # --frames once they are played; without, by itself).
    rm -rf polis-data && mkdir polis-data
    printf '{"accounttype":"anonymous","account":"lysander","openid":"cli-device","uid":"1001"}' \
        >polis-data/GameRecord
    run --frames 600
    [ "$status" -eq 1 ] || fail "exit $status"
    cat out.txt err.txt >all.txt
    [ "$(grep -c '\[error\]' all.txt)" -eq 1 ] || fail "not one error line: $(grep '\[error\]' all.txt)"
    grep '\[error\]' all.txt | grep -q "refused the account lysander (Err: 2 Code: 403)" ||
        fail "$(grep '\[error\]' all.txt)"
    grep -q 'message box opens: .*"Err: 2 Code: 403 / .*\["Cancel" | "Retry"\]' all.txt ||
        fail "no failure box in the log"
    grep -q 'polis ran .*game session not connected, box up: .*Err: 2 Code: 403' all.txt ||
        fail "the summary names no box: $(grep 'polis ran' all.txt)"
    timeout 120 "$polis" >all.txt 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "open-ended run: exit $status"
    grep -q '\[error\].*refused the account lysander' all.txt || fail "open-ended run: no error"
    ;;
world_map_keeps_the_folder)
    # The world map's picture plays the seeded account for its run only: the guest this folder
    # holds stays, and the folder is left as it was.
    rm -rf polis-data world.png
    run --frames 600
    [ "$status" -eq 0 ] && [ -f polis-data/GameRecord ] || fail "no guest of this folder"
    before=$(find polis-data -type f -exec md5sum {} + | sort)
    run --snapshot world.png --snapshot-after WorldMap --frames 3000
    [ "$status" -eq 0 ] || fail "exit $status"
    cat out.txt err.txt | grep -q "this run plays the seeded account lysander" ||
        fail "the log does not say so"
    [ "$(head -c 4 world.png | tail -c 3)" = "PNG" ] || fail "no picture"
    [ "$(find polis-data -type f -exec md5sum {} + | sort)" = "$before" ] ||
        fail "the folder's records changed"
    ;;
world_map_unreachable)
    # Against a stand-alone server a new guest's city hides the world map button: the run ends
    # with one clear error, long before its frames are played.
    [ -n "$devserver" ] || fail "no polis-devserver given"
    rm -rf polis-data server.log
    "$devserver" >server.log 2>&1 &
    server=$!
    timeout 30 sh -c 'until grep -q "^portal http" server.log; do sleep 0.1; done' ||
        { kill "$server"; fail "the server did not start"; }
    portal=$(sed -n 's/^portal \(http[^ ]*\)$/\1/p' server.log)
    timeout 280 "$polis" --portal "$portal" --snapshot w.png --snapshot-after WorldMap \
        --frames 100000 >all.txt 2>&1
    status=$?
    kill "$server"
    wait "$server"
    [ "$status" -eq 1 ] || fail "exit $status"
    [ "$(grep -c '\[error\]' all.txt)" -eq 1 ] || fail "not one error line: $(grep '\[error\]' all.txt)"
    grep -q '\[error\].*the world map cannot be reached from this city' all.txt ||
        fail "$(grep '\[error\]' all.txt)"
    frames=$(sed -n 's/.*polis ran \([0-9]*\) frames.*/\1/p' all.txt)
    [ -n "$frames" ] && [ "$frames" -lt 100000 ] || fail "ran $frames frames"
    [ ! -f w.png ] || fail "a picture was written"
    ;;
read_only_folder)
    # A working folder the client cannot write: the account's record is lost. The run ends with
    # exit 1 and two error lines, the first record's write and the summary naming what was lost:
    # with --frames once they are played, without them by itself.
    rm -rf polis-data
    : >all.txt  # made before the folder is closed: the log still goes there
    chmod a-w .
    for frames in 600 ""; do
        # shellcheck disable=SC2086
        if [ "$(id -u)" -eq 0 ]; then
            # root writes whatever the mode says unless it gives up that right.
            timeout 120 setpriv --bounding-set=-dac_override "$polis" ${frames:+--frames $frames} \
                >all.txt 2>&1
        else
            timeout 120 "$polis" ${frames:+--frames $frames} >all.txt 2>&1
        fi
        status=$?
        [ ! -e polis-data ] || { chmod u+w .; fail "polis-data was written"; }
        [ "$status" -eq 1 ] || { chmod u+w .; fail "--frames '$frames': exit $status"; }
        errors=$(grep '\[error\]' all.txt)
        [ "$(echo "$errors" | wc -l)" -eq 2 ] || { chmod u+w .; fail "not two error lines: $errors"; }
        echo "$errors" | head -n 1 |
            grep -q "local file [A-Za-z]* not written: the folder .*polis-data cannot be made: Permission denied" ||
            { chmod u+w .; fail "$errors"; }
        echo "$errors" | tail -n 1 |
            grep -q "polis ran ${frames:-[0-9]*} frames, state [A-Za-z]*.*; the account's record is lost: Credentials, GameRecord not written in .*/polis-data" ||
            { chmod u+w .; fail "summary: $(grep 'polis ran' all.txt)"; }
    done
    chmod u+w .
    ;;
waits_out_the_server)
    # An open-ended client in the city outlives a stop of its server longer than a rebuild takes:
    # the server is stopped (SIGTERM) for 12 s and started again on the same ports, and the client,
    # which has answered the "Could not connect" boxes meanwhile, is back in the city as the same
    # player (its stored account, which the new server takes in under its name). Every wait is
    # bounded; the processes are ended on every way out.
    [ -n "$devserver" ] || fail "no polis-devserver given"
    rm -rf polis-data ./*.log
    server= client=
    trap 'for p in $client $server; do kill "$p" 2>/dev/null; done' EXIT
    # Waits up to $1 seconds until $2 has at least $4 (default 1) lines matching $3.
    wait_for() {
        timeout "$1" sh -c 'until [ "$(grep -c -- "$1" "$0" 2>/dev/null)" -ge "$2" ]; do
            sleep 0.1; done' "$2" "$3" "${4:-1}"
    }
    # Starts the server with the options given, its log in $1; false when it prints no portal.
    start_server() {
        log=$1
        shift
        "$devserver" "$@" >"$log" 2>&1 &
        server=$!
        timeout 30 sh -c 'until grep -q "^portal http" "$0" || ! kill -0 "$1" 2>/dev/null; do
            sleep 0.1; done' "$log" "$server"
        grep -q "^portal http" "$log"
    }
    # The first server takes free ports; the second is given the same ones.
    start_server server1.log || fail "the server did not start: $(cat server1.log)"
    portal=$(sed -n 's/^portal \(http[^ ]*\)$/\1/p' server1.log)
    portal_port=$(echo "$portal" | sed 's/.*:\([0-9]*\)\/$/\1/')
    game_port=$(sed -n 's/^game [0-9.]*:\([0-9]*\)$/\1/p' server1.log)
    [ -n "$portal_port" ] && [ -n "$game_port" ] || fail "no ports in: $(cat server1.log)"
    "$polis" --portal "$portal" >client.log 2>&1 &
    client=$!
    wait_for 90 client.log "polis: in the main city" || fail "the client never reached the city"
    account=$(sed -n 's/.*"account" *: *"\([^"]*\)".*/\1/p' polis-data/GameRecord)
    [ -n "$account" ] || fail "no account stored"
    kill -TERM "$server"
    wait "$server"
    server=
    # The server stays away as long as a rebuild takes: the absence itself is the wait here.
    sleep 12
    kill -0 "$client" 2>/dev/null || fail "the client ended while the server was away: $(tail -n 5 client.log)"
    wait_for 1 client.log 'answers the box .*Could not connect' ||
        fail "the client answered no \"Could not connect\" box"
    start_server server2.log --portal-port "$portal_port" --game-port "$game_port" ||
        fail "the server did not start again on its ports: $(cat server2.log)"
    wait_for 120 client.log "polis: in the main city" 2 || fail "the client is not back in the city"
    [ "$(sed -n 's/.*"account" *: *"\([^"]*\)".*/\1/p' polis-data/GameRecord)" = "$account" ] ||
        fail "the client's account changed"
    user=$(sed -n "s/.*devserver: new guest $account as user \([0-9]*\)$/\1/p" server2.log)
    [ -n "$user" ] || fail "the new server did not take $account in under its name"
    grep "polis: in the main city" client.log | tail -n 1 | grep -qF "[user $user] " ||
        fail "the city line names no user $user: $(grep 'polis: in the main city' client.log | tail -n 1)"
    kill -TERM "$client"
    wait "$client"
    status=$?
    client=
    [ "$status" -eq 143 ] || fail "the client's exit $status"
    grep -q '\[error\]' client.log && fail "error lines: $(grep '\[error\]' client.log)"
    kill "$server"
    wait "$server"
    server=
    ;;
dead_peers)
    # The stand-alone server (and with it its chat service) is killed under a client while chat
    # logs in, and the client's sockets have dead peers. A write to one raises SIGPIPE, sent here
    # by hand too, since the kernel's depends on the race: the client ignores it, lives on and
    # ends with its summary when it is stopped.
    [ -n "$devserver" ] || fail "no polis-devserver given"
    rm -rf polis-data server.log
    "$devserver" >server.log 2>&1 &
    server=$!
    timeout 30 sh -c 'until grep -q "^portal http" server.log; do sleep 0.1; done' ||
        { kill "$server"; fail "the server did not start"; }
    portal=$(sed -n 's/^portal \(http[^ ]*\)$/\1/p' server.log)
    : >all.txt
    "$polis" --portal "$portal" >all.txt 2>&1 &
    pid=$!
    timeout 120 sh -c 'tail -n +1 -f all.txt | grep -q -m 1 "chat: logging in"' ||
        { kill "$server" "$pid"; fail "the client's chat never logged in"; }
    kill -KILL "$server"
    wait "$server" 2>/dev/null
    timeout 30 sh -c 'tail -n +1 -f all.txt | grep -q -m 1 "game server connection lost"' ||
        { kill "$pid"; fail "the client did not see its server go"; }
    kill -PIPE "$pid" 2>/dev/null || fail "the client died when its peers went: $(tail -n 3 all.txt)"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    [ "$status" -eq 143 ] || fail "exit $status (141: killed by SIGPIPE)"
    grep -q "polis ran [0-9]* frames, state .*game session not connected" all.txt ||
        fail "no summary: $(tail -n 3 all.txt)"
    ;;
*)
    fail "no case $case_name"
    ;;
esac
echo "ok: $case_name"
