#!/bin/sh
# Records the expected trace and pictures of a replay: tools/record-replay.sh tests/replays/NAME
# Look at every picture it writes before committing them; they become what the replay test demands.
set -e
replay=${1:?usage: tools/record-replay.sh tests/replays/NAME}
tool=${KESTRANO_SCRIPT:-build-tests/kestrano-script}  # the one the replay test runs (make test builds it)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp "$replay"/*.KSL "$run"/ 2>/dev/null || true
rm -rf "$replay/expected"
mkdir -p "$replay/expected"
"$tool" --dir "$run" --shots "$replay/expected" --trace "$replay/expected/trace.txt" "$replay/keys.txt" || true
ls "$replay/expected"
