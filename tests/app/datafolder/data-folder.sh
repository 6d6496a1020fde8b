#!/bin/sh
# Usage: data-folder.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The player's own data folder for these runs; the bot's stores go to its cache.
export VARNHOLT_DATA_DIR="$work/home"
unset VARNHOLT_STORE
mkdir -p "$VARNHOLT_DATA_DIR/cache"
cache="$VARNHOLT_DATA_DIR/cache"

# A store left by a killed run (its process has ended) and one of a run still going (this shell).
sh -c 'exit 0' &
dead=$!
wait "$dead"
: >"$cache/varnholt-autoplay-$dead.sqlite3"
: >"$cache/varnholt-autoplay-$dead.sqlite3-wal"
: >"$cache/varnholt-autoplay-$$.sqlite3"

# Without --data: a new player's game in a store of the bot's own, gone afterwards.
"$program" --headless --autoplay --levels 1 >"$work/own.out" || fail "own store run: exit $?"
grep -q "^battle 1, level 1: " "$work/own.out" || fail "own store run: $(cat "$work/own.out")"
[ ! -e "$cache/varnholt-autoplay-$dead.sqlite3" ] || fail "a killed run's store was kept"
[ ! -e "$cache/varnholt-autoplay-$dead.sqlite3-wal" ] || fail "a killed run's companion file was kept"
[ -e "$cache/varnholt-autoplay-$$.sqlite3" ] || fail "a live run's store was removed"
[ ! -e "$VARNHOLT_DATA_DIR/prefs.sqlite3" ] || fail "the player's store was written"
leftover=$(find "$cache" -name 'varnholt-autoplay-*' ! -name "varnholt-autoplay-$$.sqlite3")
[ -z "$leftover" ] || fail "the run left its store: $leftover"

# With --data: the record saved in the folder is played on and saved back.
mkdir "$work/record"
"$program" --headless --autoplay --levels 1 --data "$work/record" >"$work/first.out" || fail "first run: exit $?"
[ -s "$work/record/prefs.sqlite3" ] || fail "no record saved in the data folder"
reached=$(sed -n 's/.*reached level \([0-9]*\),.*/\1/p' "$work/first.out")
[ -n "$reached" ] || fail "first run: $(cat "$work/first.out")"
"$program" --headless --autoplay --levels 1 --data "$work/record" >"$work/second.out" || fail "second run: exit $?"
grep -q "^battle 1, level $reached: " "$work/second.out" ||
    fail "the second run did not go on at level $reached: $(head -1 "$work/second.out")"

# A folder that is not there: a clear error and exit status 2.
"$program" --headless --autoplay --data "$work/missing" >/dev/null 2>"$work/bad.err"
status=$?
[ "$status" -eq 2 ] || fail "a missing folder gave exit $status"
grep -q "is not a folder" "$work/bad.err" || fail "no clear error: $(cat "$work/bad.err")"
echo "data folder runs: ok"
