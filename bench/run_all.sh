#!/usr/bin/env bash
# Runs every benchmark program of a build folder, passing on the remaining arguments (each program repeats every
# benchmark 5 times unless told otherwise), then prints one table of every target of every program and says
# whether all are met. Exits non-zero only when a program fails; a missed target is reported, not fatal.
set -u
dir=${1:?usage: run_all.sh BUILD/bench [benchmark arguments...]}
shift

table=$(mktemp)
trap 'rm -f "$table"' EXIT
export DRAVIK_BENCH_TABLE=$table

failed=()
for program in "$dir"/*_bench; do
    [ -x "$program" ] || continue
    name=$(basename "$program")
    echo "== $name"
    "$program" "$@"
    status=$?
    [ $status -eq 0 ] || failed+=("$name (exit $status)")
done

echo
echo "== Every target (median of the repetitions; ratios are measured / baseline)"
awk -F'\t' '
    { for (i = 1; i <= 5; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
    END {
        split("program|target|median|at most|met", head, "|")
        for (i = 1; i <= 5; ++i) if (length(head[i]) > width[i]) width[i] = length(head[i])
        format = "%-" width[1] "s  %-" width[2] "s  %" width[3] "s  %" width[4] "s  %s\n"
        printf format, head[1], head[2], head[3], head[4], head[5]
        for (r = 1; r <= NR; ++r) printf format, cell[r, 1], cell[r, 2], cell[r, 3], cell[r, 4], cell[r, 5]
    }' "$table"

targets=$(awk -F'\t' '$4 != "-"' "$table" | wc -l)
missed=$(awk -F'\t' '$4 != "-" && $5 != "yes"' "$table" | wc -l)
# A row without a target that could not be measured is a fault too.
broken=$(awk -F'\t' '$4 == "-" && $5 != "-"' "$table" | wc -l)
echo
if [ "$missed" -eq 0 ] && [ "$broken" -eq 0 ]; then
    echo "All $targets targets met."
else
    echo "NOT all targets met: $missed of $targets targets missed or not measured, $broken other rows not measured."
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed programs: ${failed[*]}"
    exit 1
fi
