#!/usr/bin/env bash
# The game in a real window under a virtual X server, once per SDL renderer, from the frame log
# (--frame-log): the busy-volley frame (a 170-ball volley into a full board), the level-map fling frame
# (the mouse dragged by xdotool), the CPU share at rest in the menu, waiting to aim and paused, the first
# present, and the peak RSS; with the frame times, the most texture switches a measured frame took. Frame
# times are the main thread's busy time: vsync is off (its wait would count as drawing) and the pacing
# sleeps are left out.
#   usage: bench/window_bench.sh [path/to/quintavel] [renderer ...]   (default build/quintavel, opengl software)
set -euo pipefail
binary=$(realpath "${1:-build/quintavel}")
shift || true
renderers=("$@")
[ ${#renderers[@]} -eq 0 ] && renderers=(opengl software)
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null || { echo "window_bench: needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A full board of five rows and 170 balls on level 1, numbers too high to break within a volley.
mkdir -p "$work/volley/levels"
python3 - "$work/volley/levels" <<'EOF'
import sys
rows = [[0] * 9 for _ in range(9)]
codes = [[1 if 1 <= r <= 5 else 0 for _ in range(9)] for r in range(9)]
values = [[900 + ((r * 9 + c) * 7) % 97 if codes[r][c] else 0 for c in range(9)] for r in range(9)]
text = lambda grid: ",\n".join(", ".join(str(v) for v in row) for row in grid)
open(sys.argv[1] + "/mapdata1.txt", "w").write(text(codes) + "\n.\n" + text(values) + "\n")
open(sys.argv[1] + "/ball_starting.txt", "w").write("170\n" + "10\n" * 29)
EOF
printf '1.0 down 3.8 -3.5\n1.05 drag 3.8 -3.5\n1.1 up 3.8 -3.5\n' >"$work/volley.txt"

# At rest: waiting to aim from the start, paused at 5 s, the menu at 9.5 s, the level map at 14 s.
cat >"$work/rest.txt" <<'EOF'
5.0 click ButtonPause
9.0 click ButtonMenu
9.3 click ButtonYes
14.0 click ButtonClassic
EOF

# Runs the game in a window of $3 with renderer $2, flinging the level map when $1 is "fling"; extra
# arguments follow. Leaves the frame log in $work/$4.log and the peak RSS in $work/$4.rss.
run() {
  local fling=$1 renderer=$2 size=$3 name=$4
  shift 4
  rm -rf "$work/data"
  FLING=$fling RSS="$work/$name.rss" SDL_RENDER_DRIVER=$renderer SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1200x2000x24" bash -c '"$@" & pid=$!
      if [ "$FLING" = fling ]; then
        sleep 15.5
        window=$(xdotool search --name Quintavel | head -n 1)
        # Press low, drag up fast and let go; then the same downwards.
        for dir in -1 1; do
          xdotool mousemove --window "$window" 270 480 mousedown 1
          for i in $(seq 1 12); do xdotool mousemove --window "$window" 270 $((480 + dir * i * 30)); sleep 0.008; done
          xdotool mouseup 1
          sleep 1.2
        done
      fi
      sleep 0.3
      grep VmHWM /proc/$pid/status >"$RSS" || true
      wait $pid' _ "$binary" --window "$size" --data-dir "$work/data" --frame-log "$work/$name.log" "$@" \
    >"$work/$name.out" 2>&1
}

report() {
  python3 - "$@" <<'EOF'
import statistics, sys
work, renderer = sys.argv[1], sys.argv[2]
def frames(name):
    return [tuple(float(x) for x in line.split()) for line in open(f"{work}/{name}.log")]
def busy(rows, start, end):
    ms = sorted(r[2] for r in rows if start <= r[0] < end and r[3] == 1)
    if not ms: return "no frame drawn"
    p95 = ms[min(len(ms) - 1, int(0.95 * len(ms)))]
    switches = max(int(r[4]) for r in rows if start <= r[0] < end and r[3] == 1)
    return f"median {statistics.median(ms):6.2f} ms  p95 {p95:6.2f} ms  ({len(ms)} frames, at most {switches} texture switches)"
def cpu(rows, start, end):
    inside = [r for r in rows if start <= r[0] < end]
    if len(inside) < 2: return "n/a"
    drawn = sum(r[3] for r in inside)
    share = (inside[-1][1] - inside[0][1]) / (inside[-1][0] - inside[0][0]) * 100
    return f"{share:5.1f}% of a core  ({int(drawn)} of {len(inside)} frames drawn)"
rest = frames(f"{renderer}-rest")
first = next((r[0] for r in rest if r[3] == 1), None)
rss = open(f"{work}/{renderer}-rest.rss").read().split()[1:2] or ["0"]
print(f"== {renderer}")
print(f"first present       {first * 1000:.0f} ms after the run began")
print(f"peak RSS            {int(rss[0]) / 1024:.1f} MiB (after the map fling)")
print(f"idle, waiting to aim {cpu(rest, 2.5, 4.9)}")
print(f"idle, paused         {cpu(rest, 6.5, 8.9)}")
print(f"idle, menu           {cpu(rest, 11.0, 13.9)}")
print(f"map fling frame      {busy(rest, 15.5, 18.5)}")
for size in ("540x960", "1080x1920"):
    print(f"busy volley {size:9} {busy(frames(f'{renderer}-volley-{size}'), 2.0, 7.0)}")
EOF
}

for renderer in "${renderers[@]}"; do
  run fling "$renderer" 540x960 "$renderer-rest" --seconds 19.5 --script "$work/rest.txt"
  head -n 1 "$work/$renderer-rest.out"
  for size in 540x960 1080x1920; do
    run still "$renderer" "$size" "$renderer-volley-$size" --seconds 7.5 --level 1 --assets "$work/volley" \
      --script "$work/volley.txt"
  done
  report "$work" "$renderer"
done
