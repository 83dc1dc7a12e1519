#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (address and undefined-behaviour sanitizers)
# and runs each for a bounded time. Not part of CI.
#   bash scripts/fuzz.sh [seconds per target, default 60] [target ...]   (targets: csv_fuzz text_fuzz)
# Corpora and crash inputs stay in build-fuzz/; turn a crash input into a regular test case.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh clang libclang-rt-14-dev pkg-config

seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(csv_fuzz text_fuzz)

out=build-fuzz
mkdir -p "$out"
cxx=clang++
command -v "$cxx" >/dev/null || cxx=clang++-14
read -r -a qt <<<"$(pkg-config --cflags --libs Qt6Core)"
flags=(-std=c++20 -g -O1 -fPIC -Wall -Wextra -Isrc
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

status=0
for target in "${targets[@]}"; do
    case "$target" in
    csv_fuzz) sources=(fuzz/csv_fuzz.cpp src/lookup/CsvRecord.cpp) ;;
    text_fuzz) sources=(fuzz/text_fuzz.cpp src/framework/Text.cpp src/framework/Files.cpp) ;;
    *)
        echo "unknown target: $target" >&2
        exit 2
        ;;
    esac
    echo "== building $target"
    "$cxx" "${flags[@]}" "${sources[@]}" "${qt[@]}" -o "$out/$target"

    corpus="$out/corpus-$target"
    mkdir -p "$corpus"
    dict=()
    [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
    echo "== running $target for ${seconds}s"
    if ! UBSAN_OPTIONS=print_stacktrace=1 "$out/$target" "${dict[@]}" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -artifact_prefix="$out/$target-" \
        "$corpus" fuzz/seeds 2>"$out/$target.log"; then
        echo "!! $target found a failure; see $out/$target.log and $out/$target-*" >&2
        status=1
    fi
    grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+ +DONE" "$out/$target.log" || true
done
rm -f "${TMPDIR:-/tmp}"/text_fuzz_*.txt # the file text_fuzz writes each input to
exit $status
