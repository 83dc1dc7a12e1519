#!/usr/bin/env bash
# Installs what is missing, builds the benchmark in Release, generates the data and prints the
# program's figures beside their baselines. Needs no display and no person.
#   bash scripts/bench.sh [--json FILE] [--lines N] [--runs N] [--import-runs N] [--startup-runs N] [--cold-runs N]
#                         [--only FIGURE,...]   (import, single lookup, range lookup, country lookup,
#                                                country box refill, start-up; the import always runs)
#                         [--cpu N]             (the one CPU the bench and every process it starts run on;
#                                                by default the one the bench starts on)
set -euo pipefail
caller_dir=$PWD
cd "$(dirname "$0")/.."

lines=400000
bench_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --json)
            [ $# -ge 2 ] || { echo "--json needs a file" >&2; exit 2; }
            case "$2" in /*) json=$2 ;; *) json=$caller_dir/$2 ;; esac
            bench_args+=(--json "$json"); shift 2 ;;
        --lines)
            [ $# -ge 2 ] || { echo "--lines needs a number" >&2; exit 2; }
            lines=$2; shift 2 ;;
        --runs | --import-runs | --startup-runs | --cold-runs | --only | --cpu)
            [ $# -ge 2 ] || { echo "$1 needs a value" >&2; exit 2; }
            bench_args+=("$1" "$2"); shift 2 ;;
        -h | --help)
            sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *)
            echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
    esac
done

bash scripts/install-deps.sh sqlite3
# Build output goes to standard error, so standard output is the table alone.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTALLOWMERE_BENCH=ON -DTALLOWMERE_TESTS=OFF >/dev/null
# Two jobs at most: the machine is shared.
cmake --build build-bench -j2 --target gen_country_csv tallowmere_bench minimal_import startup_probe plain_qt_window bare_qt_window >&2

work=$(mktemp -d "${TMPDIR:-/tmp}/tallowmere-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
build-bench/bench/gen_country_csv --lines "$lines" --out "$work/country.csv" >&2
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen build-bench/bench/tallowmere_bench --csv "$work/country.csv" --work "$work" \
    ${bench_args[@]+"${bench_args[@]}"}
