#!/usr/bin/env bash
# The slowest first card of the recorded hard positions (bench/hard-deals.txt
# and bench/hunt-deals.txt), warm and fresh, on one thread and on the
# program's number of threads (bench/solve's default, DefaultSearchThreads):
#
#   bench/worstms.sh BUILD_DIR [RUNS]
#
# Warm: one solve process searches every position of a file in turn; fresh:
# a solve process for each position. Each is run RUNS times (3 by default),
# one thread and many taking turns (one, many, many, one, ...), and each
# position counts with its least time. Per file and thread count it prints
# the worst of those times (ms) warm and fresh with its position and nodes,
# their median, the positions at 100 ms or more, the most nodes of any
# position, the largest resident memory of a warm process (MB) and the load
# average before each run. It fails when a card or value differs from the
# recorded one or a search timed out.
set -euo pipefail
here=$(dirname "$0")
build=${1:?usage: worstms.sh BUILD_DIR [RUNS]}
runs=${2:-3}
solve=$build/bench/solve
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
load() { cut -d' ' -f1 /proc/loadavg; }
for file in hard-deals hunt-deals; do
  grep -v '^#' "$here/$file.txt" | grep -v '^$' > "$out/$file.in"
  awk -F'|' '{split($1, h, " "); split($NF, r, " "); print h[1], r[1], r[2]}' "$out/$file.in" \
    > "$out/$file.rec"
  for ((r = 1; r <= runs; ++r)); do
    if ((r % 2 == 1)); then order="1 default"; else order="default 1"; fi
    for threads in $order; do
      flag=()
      [[ $threads == 1 ]] && flag=(--threads 1)
      tag=$file-$threads
      echo "$(load)" >> "$out/$tag.load"
      /usr/bin/time -f %M -o "$out/$tag.rss.$r" "$solve" "${flag[@]}" "$out/$file.in" \
        > "$out/$tag.warm.$r"
      : > "$out/$tag.fresh.$r"
      while IFS= read -r line; do
        echo "$line" | "$solve" "${flag[@]}" >> "$out/$tag.fresh.$r"
      done < "$out/$file.in"
    done
  done
  for threads in 1 default; do
    tag=$file-$threads
    for kind in warm fresh; do
      for ((r = 1; r <= runs; ++r)); do
        f=$out/$tag.$kind.$r
        if grep -q 'timed-out' "$f" || ! diff -q <(cut -d' ' -f1-3 "$f") "$out/$file.rec" > /dev/null; then
          echo "$tag $kind run $r: a card or value differs from the recorded one, or a search timed out"
          status=1
        fi
      done
      # Each position's least time over the runs, and its nodes.
      cat "$out/$tag.$kind".* | awk '{ if (!($1 in t) || $5 < t[$1]) t[$1] = $5; n[$1] = $4 }
        END { for (id in t) print id, t[id], n[id] }' | sort -k2 -n > "$out/$tag.$kind.least"
    done
    read -r wid wus wnodes < <(tail -1 "$out/$tag.warm.least")
    read -r fid fus fnodes < <(tail -1 "$out/$tag.fresh.least")
    median() { sort -k2 -n "$1" | awk '{t[NR] = $2} END {printf "%.1f", t[int((NR + 1) / 2)] / 1000}'; }
    wmed=$(median "$out/$tag.warm.least")
    fmed=$(median "$out/$tag.fresh.least")
    over=$(awk '$2 >= 100000' "$out/$tag.warm.least" | wc -l)
    fover=$(awk '$2 >= 100000' "$out/$tag.fresh.least" | wc -l)
    most=$(sort -k3 -n "$out/$tag.warm.least" | tail -1 | awk '{printf "%s %.2f M", $1, $3 / 1e6}')
    rss=$(cat "$out/$tag.rss".* | sort -n | tail -1)
    printf "%-10s threads %-7s | warm worst %6.1f ms (%s, %.2f M nodes), median %s, %d at 100 ms or more | fresh worst %6.1f ms (%s), median %s, %d at 100 ms or more | most nodes %s | peak %.1f MB | load %s\n" \
      "$file" "$threads" "$(echo "$wus/1000" | bc -l)" "$wid" "$(echo "$wnodes/1000000" | bc -l)" \
      "$wmed" "$over" "$(echo "$fus/1000" | bc -l)" "$fid" "$fmed" "$fover" "$most" \
      "$(echo "$rss/1024" | bc -l)" "$(paste -sd' ' "$out/$tag.load")"
  done
done
exit "$status"
