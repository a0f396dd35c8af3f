#!/usr/bin/env bash
# Starts the real program headless in a fresh program folder that holds a good
# settings file written with LF line ends, closes it with SIGTERM once start-up
# is over, and checks that it wrote the settings back: 51 lines, each ending in
# CR LF, with the values it read.
# With "second-copy", the copy checked starts on the lock of a killed one, and a
# second copy started beside it must say so in a box (answered with Return on the
# X display) and end without touching a file.
#
# Usage: smoke_test.sh <path of the drelmont executable> [seconds to let it start] [second-copy]
set -euo pipefail

exe="$1"
start_seconds="${2:-8}"
second_copy="${3:-}"
folder="$(mktemp -d)"
pid=""
other=""
cleanup() {
    for p in $pid $other; do kill -KILL "$p" 2>/dev/null || true; done
    rm -rf "$folder"
}
trap cleanup EXIT

fail() {
    echo "smoke test: $*" >&2
    exit 1
}

cp "$exe" "$folder/"
for sounds in Sound sound; do
    if [ -d "$(dirname "$exe")/$sounds" ]; then cp -r "$(dirname "$exe")/$sounds" "$folder/"; fi
done

settings="$folder/quenz.ini"
{
    printf '%s\n' False "&Reverse L/R Motor" False "Reverse &To/From Mirror Motor" False False
    printf '%s\n' 0.000125 False False False "" "" "$folder/TestResults"
    printf '%s\n' False False True False False 1234 136 4 "&1 Smoke Mirror"
    for _ in 1 2 3 4 5 6 7 8 9; do printf '%s\n' mnu; done
    printf '%s\n' 60 30 0 0 0 False False False 4 10 0 0 15 15 0 20 0 30 0 0.0005
} >"$settings"
[ "$(wc -l <"$settings")" -eq 51 ] || fail "the seeded settings file is not 51 lines"

cd "$folder"
lock="$folder/drelmont.lock"
if [ -n "$second_copy" ]; then
    QT_QPA_PLATFORM=offscreen "./$(basename "$exe")" >/dev/null 2>&1 &
    other=$!
    for _ in $(seq 1 100); do [ -e "$lock" ] || sleep 0.1; done
    kill -KILL "$other"
    wait "$other" || true
    other=""
    [ -e "$lock" ] || fail "the killed copy left no lock behind"
fi
QT_QPA_PLATFORM=offscreen "./$(basename "$exe")" >"$folder/output.txt" 2>&1 &
pid=$!

# Start-up takes about two seconds of progress dots plus its three sounds.
for _ in $(seq 1 $((start_seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$folder/output.txt")"
    sleep 0.1
done

# Any rewrite, even of the same text, shows in the inode or the time.
snapshot() { find "$folder" -type f ! -name output2.txt -printf '%p %i %T@ %s\n' | sort; }
if [ -n "$second_copy" ]; then
    before="$(snapshot)"
    # Only this copy is on the X display: the window found is its box.
    QT_QPA_PLATFORM=xcb timeout 30 "./$(basename "$exe")" >"$folder/output2.txt" 2>&1 &
    other=$!
    box="$(timeout 30 xdotool search --sync --onlyvisible --name Drelmont | head -1)" ||
        fail "the second copy showed no window: $(cat "$folder/output2.txt")"
    xdotool windowfocus --sync "$box" key Return
    status=0
    wait "$other" || status=$?
    other=""
    [ "$status" -eq 1 ] || fail "the second copy ended with status $status (124: it ran on): $(cat "$folder/output2.txt")"
    grep -q "Drelmont already runs from the folder $folder" "$folder/output2.txt" ||
        fail "the second copy did not say why it ended: $(cat "$folder/output2.txt")"
    [ "$(snapshot)" = "$before" ] || fail "the second copy changed the first copy's files"
fi

kill -TERM "$pid"
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end within 15 seconds of SIGTERM"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ -f "$settings" ] || fail "quenz.ini is missing"
[ -e "$lock" ] && fail "the lock was left behind"
lines=$(tr -cd '\n' <"$settings" | wc -c)
crlf=$(grep -c $'\r$' "$settings" || true)
[ "$lines" -eq 51 ] || fail "quenz.ini has $lines lines, not 51"
[ "$crlf" -eq 51 ] || fail "only $crlf of the 51 lines end in CR LF (was it closed before start-up was over?)"
[ "$(tail -c 2 "$settings" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "quenz.ini does not end in CR LF"
[ "$(sed -n 19p "$settings" | tr -d '\r')" = 1234 ] || fail "line 19 did not keep its value"
[ "$(sed -n 22p "$settings" | tr -d '\r')" = "&1 Smoke Mirror" ] || fail "line 22 did not keep its value"
[ "$(sed -n 51p "$settings" | tr -d '\r')" = 0.0005 ] || fail "line 51 did not keep its value"
echo "smoke test: started, closed on SIGTERM and wrote quenz.ini"
