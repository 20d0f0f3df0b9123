#!/usr/bin/env bash
# Writes the seed corpus of fuzz_adr: the edge cases of receiver lists, and lists at the
# limits (80,000 characters, 5,000 items). Run again after changing a seed.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/corpus/fuzz_adr
rm -rf "$out"
mkdir -p "$out"

seed() { printf '%s' "$2" >"$out/$1"; }

# count items of 15 characters ("1000000000.1000", ...): 5,000 make 79,999 characters.
list15() {
    local i text=""
    for ((i = 0; i < $1; i++)); do
        text+="$((1000000000 + i * 7919)).$((1000 + i % 9000)),"
    done
    printf '%s' "${text%,}"
}
# count items "1", "2", ...
numbered() {
    local i text=""
    for ((i = 1; i <= $1; i++)); do text+="$i,"; done
    printf '%s' "${text%,}"
}

seed mixed '1001,1002.3,#,#7'
seed trailing-comma '1,'
seed leading-comma ',1'
seed doubled-comma '1,,2'
seed zero-id '0'
seed zero-id-sub '0.5'
seed hash '#'
seed hash-zero '#0'
seed full-stop-end '5.'
seed full-stop-start '.5'
seed two-full-stops '1.2.3'
seed sub-max '1.65535'
seed sub-over '1.65536'
seed id-max '2147483646'
seed id-over '2147483647'
seed hash-over '#2147483647'
seed id-wraps '4294967297'
seed sixteen '2147483646.65535'
seed sixteen-nines '9999999999999999'
seed seventeen-comma '12345678901234567,1'
seed seventeen-end '1,12345678901234567'
seed space '1 2'
seed minus '-1'
seed letter '1a'
seed high-byte $'1,\xb1'
printf '\0' >"$out/empty-text"
seed null-address ''

largest=$(list15 5000)
seed largest "$largest"
seed longest-valid "$largest,"
seed too-long "$largest,1"
seed too-long-bad-char "$largest, "
seed bad-char-at-end "$largest "
seed zero-id-last "${largest%,*},0"
seed max-items "$(numbered 5000)"
seed too-many-items "$(numbered 5001)"
