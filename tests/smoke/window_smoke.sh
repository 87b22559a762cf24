#!/usr/bin/env bash
# Starts the desktop program under Xvfb, lets it draw for a second and checks the PNG it writes.
# Usage: window_smoke.sh <quillo-farm executable> <work folder>
set -euo pipefail
exe="$1"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
data="$(mktemp -d "$work/smoke-data.XXXXXX")"
trap 'rm -rf "$data"' EXIT

export SDL_AUDIODRIVER=dummy
# Mesa's software GL driver leaks a few bytes and is unloaded before the leak check runs, so its leaks
# cannot be suppressed by name; address errors are still caught under the sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
check() {
python3 - "$1" "$2" "$3" <<'PY'
import struct
import sys
import zlib

path = sys.argv[1]
with open(path, "rb") as f:
    data = f.read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{path}: not a PNG")

pos = 8
width = height = depth = color_type = interlace = None
idat = bytearray()
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    pos += 12 + length
    if kind == b"IHDR":
        width, height, depth, color_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    elif kind == b"IEND":
        break

expected = (int(sys.argv[2]), int(sys.argv[3]))
if (width, height) != expected:
    sys.exit(f"{path}: expected {expected[0]}x{expected[1]}, got {width}x{height}")
channels = {2: 3, 6: 4}.get(color_type)
if depth != 8 or channels is None or interlace != 0:
    sys.exit(f"{path}: unexpected format (depth {depth}, colour type {color_type}, interlace {interlace})")

raw = zlib.decompress(bytes(idat))
stride = width * channels
rows = []
previous = bytearray(stride)
for y in range(height):
    start = y * (stride + 1)
    kind = raw[start]
    line = bytearray(raw[start + 1:start + 1 + stride])
    if kind == 1:
        for i in range(channels, stride):
            line[i] = (line[i] + line[i - channels]) & 0xFF
    elif kind == 2:
        line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
    elif kind == 3:
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + predictor) & 0xFF
    elif kind != 0:
        sys.exit(f"{path}: bad filter {kind} on row {y}")
    rows.append(bytes(line))
    previous = line

colours = set()
for line in rows[::4]:
    for x in range(0, stride, channels * 4):
        colours.add(line[x:x + 3])
if len(colours) < 16:
    sys.exit(f"{path}: the frame is nearly one colour ({len(colours)} distinct)")
brightness = sum(sum(line[x:x + 3]) for line in rows[::4] for x in range(0, stride, channels * 4))
samples = len(rows[::4]) * len(range(0, stride, channels * 4))
print(f"{path}: {width}x{height}, {len(colours)} colours sampled, brightness {brightness / samples / 3:.1f}")
PY
}

# The game at a tablet size (the view keeps its width; the phone size is the runs below), and the engine's
# test scene. Every game run opens on the intro splash, which gives way to the game after 1 s.
for size in 768x1024; do
  out="$work/window_smoke_$size.png"
  rm -f "$out"
  xvfb-run -a -s "-screen 0 1280x1100x24" "$exe" --data-dir "$data" --window "$size" --screenshot "$out" --after 4
  check "$out" "${size%x*}" "${size#*x}"
done
# A tall phone that reports no cutout: the top of the interface drops below the assumed notch.
out="$work/window_smoke_540x1200_notch.png"
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x1300x24" "$exe" --data-dir "$data" --window 540x1200 --api-level 28 \
  --screenshot "$out" --after 4
check "$out" 540 1200
out="$work/window_smoke_test_scene.png"
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$data" --test-scene --window 540x960 --screenshot "$out" --after 1
check "$out" 540 960

# Offline: a screen opened by a tap on the options button (once the loading cover is gone) dims the world
# behind its backdrop and the back key closes it; then a click on field 2's ad counter (shown once field 0 is
# bought, the farm lesson being done) shows the no-internet toast over the dimmed farm for 1.2 s.
seeded() {
  rm -rf "$1"; mkdir -p "$1"
  printf '{"format":1,"values":{\n"completed_farm_tutorial":{"t":"bool","v":true},\n"L_0farm_tutorial_progress_index_v2":{"t":"int32","v":13},\n"L_0farm_tutorial_ended":{"t":"bool","v":true}\n}}\n' > "$1/quillofarm"
}
toast_data="$work/window_smoke_toast_data"
seeded "$toast_data"
open_png="$work/window_smoke_screen_open.png"
closed_png="$work/window_smoke_screen_closed.png"
toast_png="$work/window_smoke_toast.png"
after_toast_png="$work/window_smoke_toast_gone.png"
rm -f "$open_png" "$closed_png" "$toast_png" "$after_toast_png"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$toast_data" --window 540x960 --offline \
  --tap 495,45@4 --shot "5:$open_png" --back-key 5.3 --shot "6:$closed_png" \
  --tap 258,544@6.2 --tap 270,465@7 --tap 270,700@7.7 --tap 322,917@9.2 --shot "9.9:$toast_png" --screenshot "$after_toast_png" --after 11.4
open_light=$(check "$open_png" 540 960 | sed 's/.*brightness //')
closed_light=$(check "$closed_png" 540 960 | sed 's/.*brightness //')
echo "screen open: brightness $open_light; closed again: $closed_light"
python3 -c "import sys; o, c = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if o < 0.85 * c else 'the open screen did not dim the world')" "$open_light" "$closed_light"
toast_light=$(check "$toast_png" 540 960 | sed 's/.*brightness //')
gone_light=$(check "$after_toast_png" 540 960 | sed 's/.*brightness //')
echo "toast: brightness $toast_light; gone: $gone_light"
python3 -c "import sys; o, c = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if o < 0.85 * c else 'the toast did not show')" "$toast_light" "$gone_light"

# The farm at work under the mouse, in the farm tutorial's order from a fresh save: buy field 0 under its
# arrow, burst the seed pack that follows and skip its reveal, then start the field's cycle at the farmer's
# arrow (harvesting by itself here); once the crate holds five vegetables the tractor drives in from the top
# with an arrow on it; send it, and the trucks roll in with an arrow riding the first carton; click the
# cartons at the belt's end into the truck (their coins fly to the HUD counter). Frames along the way: the
# loading cover, the fresh farm with the arrow over field 0's price, a harvest, the tractor dropping in and
# under its arrow, the carton under its arrow and the cartons going into the truck. Then field 0's upgrade
# button (shown by the tutorial) opens its upgrade screen with the arrow over its buy button, a click on it
# raises the field to level 2 and lowers the coins counter, and Escape closes it: the farm income counter is
# there, with the arrow at the farmer for the second loop. The analytics lines hold the seven steps in order.
farm_data="$work/window_smoke_farm_data"
farm_png="$work/window_smoke_farm.png"
upgrade_png="$work/window_smoke_field_upgrade.png"
bought_png="$work/window_smoke_field_bought.png"
closed_png="$work/window_smoke_upgrade_closed.png"
pack_png="$work/window_smoke_unlock_pack.png"
named_png="$work/window_smoke_unlock_named.png"
shots=(intro loading fresh harvest tractor_drop tractor_arrow tractor carton_arrow truck)
for shot in "${shots[@]}"; do rm -f "$work/window_smoke_$shot.png"; done
rm -rf "$farm_data" "$farm_png" "$upgrade_png" "$bought_png" "$closed_png" "$pack_png" "$named_png"
mkdir -p "$farm_data"
echo '{"auto_harvesting": true, "upgrade_switch_unlock_index": 0}' > "$work/window_smoke_farm_remote.json"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$farm_data" --window 540x960 \
  --remote-config "$work/window_smoke_farm_remote.json" --analytics-consent on \
  --shot "0.3:$work/window_smoke_intro.png" --shot "1.2:$work/window_smoke_loading.png" --shot "3.2:$work/window_smoke_fresh.png" \
  --tap 258,544@3.5 --shot "4.1:$pack_png" --tap 270,465@4.3 --tap 270,700@5 --shot "5.8:$named_png" \
  --tap 330,544@6 --shot "12:$work/window_smoke_harvest.png" --shot "16:$work/window_smoke_tractor_drop.png" \
  --shot "18:$work/window_smoke_tractor_arrow.png" --tap 97,359@18.2 \
  --shot "21:$work/window_smoke_tractor.png" \
  --shot "31.5:$work/window_smoke_carton_arrow.png" \
  --tap 371,384@32 --tap 371,384@33 --tap 371,384@34 --shot "34.5:$work/window_smoke_truck.png" \
  --shot "35:$farm_png" \
  --tap 180,568@36 --shot "37:$upgrade_png" --tap 330,716@37.5 --shot "38.5:$bought_png" \
  --back-key 39 --screenshot "$closed_png" --after 41
check "$farm_png" 540 960
for shot in "${shots[@]}"; do check "$work/window_smoke_$shot.png" 540 960; done
check "$upgrade_png" 540 960
check "$bought_png" 540 960
check "$closed_png" 540 960
# The seed pack dims the farm after the purchase click; once the reveal is skipped the farm is bright again.
pack_light=$(check "$pack_png" 540 960 | sed 's/.*brightness //')
named_light=$(check "$named_png" 540 960 | sed 's/.*brightness //')
echo "seed pack shown: brightness $pack_light; field named after the reveal: $named_light"
python3 -c "import sys; p, n = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if p < 0.9 * n else 'the seed pack did not dim the farm')" "$pack_light" "$named_light"
# The loading cover hides the farm: its frame is a different picture from the fresh farm's.
python3 -c "import sys; a, b = (open(p, 'rb').read() for p in sys.argv[1:]); sys.exit(0 if a != b else 'the loading cover did not show')" \
  "$work/window_smoke_loading.png" "$work/window_smoke_fresh.png"
python3 -c "import sys; a, b = (open(p, 'rb').read() for p in sys.argv[1:]); sys.exit(0 if a != b else 'the intro splash did not show')" \
  "$work/window_smoke_intro.png" "$work/window_smoke_fresh.png"
python3 - "$farm_data/quillofarm" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))["values"]
coins = values["current_coins"]["v"]
level = values.get("L_0field_0_level", {}).get("v", 1)
print(f"coins after the farm ran and field 0 was upgraded: {coins:.1f}; field 0 level {level}")
if level != 2:
    sys.exit("the field upgrade screen did not buy field 0 its second level")
index = values.get("L_0farm_tutorial_progress_index_v2", {}).get("v", 0)
print(f"farm tutorial at step {index}")
if index != 7:
    sys.exit("the farm tutorial did not reach its second loop")
sys.exit(0 if coins > 0.0 else "the farm earned nothing")
PY
python3 - "$farm_data/analytics.jsonl" <<'PY'
import json, sys
steps = [next(p["value"] for p in line["params"] if p["name"] == "step")
         for line in map(json.loads, open(sys.argv[1])) if line["service"] == "backend" and line["name"] == "tutorial_step_complete"]
expected = ["first_field_purchase", "tap_farmer", "wait_for_vegetables", "tap_tractor", "wait_for_carton",
            "open_field_upgrades", "purchase_field_upgrade"]
print(f"tutorial steps sent: {steps}")
sys.exit(0 if steps == expected else "the tutorial steps were not sent in order, each once")
PY
# The HUD band along the top (the counters and the rank bar) shows the purchase: the coins counter fell.
python3 - "$upgrade_png" "$bought_png" <<'PY'
import sys, zlib, struct

def rows(path):
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, bytearray(), 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, _, color_type = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[color_type]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    out, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 0xFF
        out.append(bytes(line))
        previous = line
    return out

band = 110
before, after = rows(sys.argv[1])[:band], rows(sys.argv[2])[:band]
changed = sum(1 for a, b in zip(before, after) if a != b)
print(f"HUD band rows changed by the purchase: {changed} of {band}")
sys.exit(0 if changed > 0 else "the HUD did not change with the purchase")
PY

# Porters, from a save at the farm tutorial's porter step with field 0 at level 12: an arrow stands over the
# porter for hire; a click on it opens the porters screen with an arrow over porter 0's price, and a click on
# its coin button hires porter 0 for its one coin and ends the tutorial: no arrow is left, the save holds the
# step 13 and the completion, and the analytics lines the porter step and then the tutorial's completion.
porters_data="$work/window_smoke_porters_data"
porters_png="$work/window_smoke_porters.png"
rm -rf "$porters_data" "$porters_png"
mkdir -p "$porters_data"
cp "$(dirname "$0")/porters_save.json" "$porters_data/quillofarm"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$porters_data" --window 540x960 --analytics-consent on \
  --shot "2.4:$work/window_smoke_porter_arrow.png" --tap 367,345@2.5 --shot "3.3:$porters_png" --tap 125,458@3.5 \
  --screenshot "$work/window_smoke_porter_hired.png" --after 4.5
check "$porters_png" 540 960
check "$work/window_smoke_porter_arrow.png" 540 960
check "$work/window_smoke_porter_hired.png" 540 960
python3 - "$porters_data/quillofarm" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))["values"]
hired = values.get("worker_0_purchased_0", {}).get("v", False)
print(f"porter 0 hired: {hired}")
if hired is not True:
    sys.exit("the porters screen did not hire porter 0")
index = values.get("L_0farm_tutorial_progress_index_v2", {}).get("v", 0)
completed = values.get("completed_farm_tutorial", {}).get("v", False)
print(f"farm tutorial at step {index}, completed: {completed}")
sys.exit(0 if index == 13 and completed is True else "the porter did not complete the farm tutorial")
PY
python3 - "$porters_data/analytics.jsonl" <<'PY'
import json, sys
names = []
for line in map(json.loads, open(sys.argv[1])):
    if line["service"] != "backend":
        continue
    if line["name"] == "tutorial_step_complete":
        names.append(next(p["value"] for p in line["params"] if p["name"] == "step"))
    elif line["name"] == "farm_tutorial_complete":
        names.append(line["name"])
print(f"tutorial lines: {names}")
sys.exit(0 if names == ["purchase_porter", "farm_tutorial_complete"] else "the porter step did not end the tutorial")
PY

# Boosters, from a save with boosters unlocked and two boosters held (3x for 10 min, 2x for 20 min): a click
# on the HUD's boosters button opens the grid, and a click on the first held booster (3x) starts it, so the
# header and the row show it running and the saved list holds one booster fewer.
boosters_data="$work/window_smoke_boosters_data"
boosters_grid_png="$work/window_smoke_boosters_grid.png"
boosters_used_png="$work/window_smoke_boosters_used.png"
rm -rf "$boosters_data" "$boosters_grid_png" "$boosters_used_png"
mkdir -p "$boosters_data"
cp "$(dirname "$0")/boosters_save.json" "$boosters_data/quillofarm"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$boosters_data" --window 540x960 \
  --tap 45,135@3 --shot "4:$boosters_grid_png" --tap 270,470@4.3 --shot "5.3:$boosters_used_png" \
  --screenshot "$work/window_smoke_boosters_end.png" --after 5.6
check "$boosters_grid_png" 540 960
check "$boosters_used_png" 540 960
pixel_rows_differ() {
python3 - "$1" "$2" <<'PY'
import sys
a, b = (open(p, "rb").read() for p in sys.argv[1:])
sys.exit(0 if a != b else "starting a booster changed nothing on the boosters screen")
PY
}
pixel_rows_differ "$boosters_grid_png" "$boosters_used_png"
python3 - "$boosters_data/quillofarm" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))["values"]
held = values.get("boosters_list", {}).get("v", [])
running = values.get("global_boosters_states", {}).get("v", {})
print(f"boosters held after the click: {held}; running: {list(running)}")
if len(held) != 1:
    sys.exit(f"the saved boosters list holds {len(held)} boosters, not one")
sys.exit(0 if "3" in running else "the 3x booster did not start")
PY

# Offline income: a save past the farm tutorial with field 0 and the farm managed, left five hours ago. The
# offline-earnings view opens on its own with the earnings, the time away and its video button; a click on
# the button plays the sandbox video, and once it has run out the claim pop-up shows the doubled earnings and
# the saved coins rise by exactly twice what the view showed.
offline_data="$work/window_smoke_offline_data"
offline_png="$work/window_smoke_offline.png"
claim_png="$work/window_smoke_offline_claim.png"
rm -rf "$offline_data" "$offline_png" "$claim_png"
mkdir -p "$offline_data"
python3 - "$(dirname "$0")/offline_income_save.json" "$offline_data/quillofarm" <<'PY'
import datetime, json, sys
save = json.load(open(sys.argv[1]))
# Ticks of the device's local clock (100 ns since year 1), five hours back.
ticks = int((datetime.datetime.now() - datetime.datetime(1, 1, 1)).total_seconds() * 10**7)
save["values"]["L_0location_date"]["v"] = ticks - 5 * 3600 * 10**7
json.dump(save, open(sys.argv[2], "w"))
PY
offline_log="$work/window_smoke_offline.log"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$offline_data" --window 540x960 \
  --shot "3.2:$offline_png" --tap 270,603@3.5 --shot "9.2:$claim_png" \
  --screenshot "$work/window_smoke_offline_collected.png" --after 11 > "$offline_log" 2>&1
check "$offline_png" 540 960
check "$claim_png" 540 960
python3 -c "import sys; a, b = (open(p, 'rb').read() for p in sys.argv[1:]); sys.exit(0 if a != b else 'the claim pop-up did not show')" \
  "$offline_png" "$claim_png"
python3 - "$offline_log" "$offline_data/quillofarm" <<'PY'
import json, re, sys
log = open(sys.argv[1]).read()
shown = re.findall(r"Offline earnings shown: ([0-9.eE+]+) for ([0-9.]+) s away", log)
if len(shown) != 1:
    sys.exit(f"the offline-earnings view opened {len(shown)} times, not once")
amount, away = float(shown[0][0]), float(shown[0][1])
if not 5 * 3600 <= away < 5 * 3600 + 60:
    sys.exit(f"the view counted {away} s away, not five hours")
if "Showing ad with placement passive_income" not in log:
    sys.exit("the view's button did not play the passive_income video")
coins = json.load(open(sys.argv[2]))["values"]["current_coins"]["v"]
print(f"offline earnings: {amount} for {away:.0f} s away; coins {coins}")
sys.exit(0 if coins == 10.0 + 2.0 * amount else f"the video paid {coins - 10.0}, the view showed {amount}")
PY

# Analytics on the desktop stand-ins: the toast run above had no consent, so it wrote no event line; with
# consent the start-up events and a stamped field unlock are written, and "unique_user" only once.
events() {
python3 - "$@" <<'PY'
import json, sys
path, skip = sys.argv[1], int(sys.argv[2])
try:
    lines = open(path).read().splitlines()[skip:]
except FileNotFoundError:
    lines = []
for line in lines:
    call = json.loads(line)
    if call["call"] == "event":
        names = [p["name"] for p in call["params"]]
        stamped = names[-2:] == ["time_elapsed", "session"]
        print(f'{call["service"]}:{call["name"]}:{len(names)}:{"stamped" if stamped else "plain"}')
PY
}
toast_events=$(events "$toast_data/analytics.jsonl" 0)
if [ -n "$toast_events" ]; then
  echo "a run without consent wrote events: $toast_events"; exit 1
fi
# Online, the same ad counter plays the sandbox video: its countdown over the darkened farm.
consent_data="$work/window_smoke_consent_data"
seeded "$consent_data"
video_png="$work/window_smoke_video.png"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$consent_data" --window 540x960 \
  --analytics-consent on --tap 258,544@3.5 --tap 270,465@4.3 --tap 270,700@5 --tap 322,917@6.5 --shot "8:$video_png" \
  --screenshot "$work/window_smoke_consent.png" --after 8.2
video_light=$(check "$video_png" 540 960 | sed 's/.*brightness //')
python3 -c "import sys; v, g = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if v < 0.6 * g else 'the sandbox video did not show')" "$video_light" "$gone_light"
first_run=$(events "$consent_data/analytics.jsonl" 0)
echo "$first_run" | grep -qx 'backend:config_init:20:plain' || { echo "no config_init: $first_run"; exit 1; }
echo "$first_run" | grep -qx 'backend:unique_user:2:stamped' || { echo "no unique_user: $first_run"; exit 1; }
echo "$first_run" | grep -qx 'backend:field_unlocked:7:stamped' || { echo "no field_unlocked: $first_run"; exit 1; }
written=$(wc -l < "$consent_data/analytics.jsonl")
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$consent_data" --window 540x960 \
  --screenshot "$work/window_smoke_consent_again.png" --after 3
second_run=$(events "$consent_data/analytics.jsonl" "$written")
echo "$second_run" | grep -qx 'backend:config_init:20:plain' || { echo "no config_init again: $second_run"; exit 1; }
if echo "$second_run" | grep -q '^backend:unique_user:'; then
  echo "unique_user was sent again"; exit 1
fi
echo "analytics lines: $(echo "$first_run" | wc -l) events in the first run, $(echo "$second_run" | wc -l) in the second"

# The farm camera under the mouse. A slow drag up shows the lower fields; a flick over the same distance
# glides on past where the drag stopped; strong flicks reach the bottom, where the last field shows with
# the ground under it, at a phone and at a tablet size.
pixel_rows() {
python3 - "$@" <<'PY'
import struct, sys, zlib

def load(path):
    data = open(path, "rb").read()
    pos, idat = 8, bytearray()
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, _, color_type = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    channels = {2: 3, 6: 4}[color_type]
    raw, stride, rows, prev = zlib.decompress(bytes(idat)), width * channels, [], bytearray(width * channels)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows

mode = sys.argv[1]
if mode == "differ":
    _, _, _, a = load(sys.argv[2])
    _, _, _, b = load(sys.argv[3])
    changed = sum(1 for x, y in zip(a, b) if x != y)
    print(f"{sys.argv[2]} and {sys.argv[3]}: {changed} of {len(a)} rows differ")
    sys.exit(0 if changed > len(a) // 10 else "the two frames show the farm at the same place")
else:
    width, height, channels, rows = load(sys.argv[2])
    background = (140, 199, 107)
    for y in (height - 1, height - 4):
        pixel = tuple(rows[y][(width // 2) * channels:(width // 2) * channels + 3])
        if max(abs(p - q) for p, q in zip(pixel, background)) < 6:
            sys.exit(f"{sys.argv[2]}: the bottom edge shows past the ground ({pixel})")
    print(f"{sys.argv[2]}: ground at the bottom edge")
PY
}
scroll_data="$work/window_smoke_scroll_data"
top_png="$work/window_smoke_farm_top.png"
dragged_png="$work/window_smoke_farm_dragged.png"
flicked_png="$work/window_smoke_farm_flicked.png"
rm -f "$top_png" "$dragged_png" "$flicked_png"
# The farm scrolls once the farm tutorial is done.
seeded "$scroll_data"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$scroll_data" --window 540x960 \
  --shot "2:$top_png" --drag 270,850:270,550@2.5+3 --screenshot "$dragged_png" --after 8
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$scroll_data" --window 540x960 \
  --drag 270,850:270,550@2.5+0.25 --screenshot "$flicked_png" --after 8
check "$dragged_png" 540 960
check "$flicked_png" 540 960
pixel_rows differ "$top_png" "$dragged_png"
pixel_rows differ "$dragged_png" "$flicked_png"
for size in 540x960 768x1024; do
  width="${size%x*}"
  height="${size#*x}"
  bottom_png="$work/window_smoke_farm_bottom_$size.png"
  rm -f "$bottom_png"
  from=$((height * 9 / 10))
  to=$((height / 10))
  xvfb-run -a -s "-screen 0 1280x1100x24" "$exe" --data-dir "$scroll_data" --window "$size" \
    --drag "$((width / 2)),$from:$((width / 2)),$to@2+0.15" --drag "$((width / 2)),$from:$((width / 2)),$to@3+0.15" \
    --screenshot "$bottom_png" --after 12
  check "$bottom_png" "$width" "$height"
  pixel_rows bottom "$bottom_png"
done

# The second field gate, from a save with fields 0-7 bought, the coins for the gate and the farm tutorial
# done: three slow drags bring the fence into view, a click on its coin price starts its 30-minute timer.
gate_data="$work/window_smoke_gate_data"
gate_png="$work/window_smoke_gate_running.png"
rm -rf "$gate_data" "$gate_png"
mkdir -p "$gate_data"
cp "$(dirname "$0")/gate_save.json" "$gate_data/quillofarm"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$gate_data" --window 540x960 \
  --drag 270,850:270,160@2.5+1.5 --drag 270,850:270,160@4.5+1.5 --drag 270,850:270,160@6.5+1.5 \
  --tap 304,806@9 --shot "11:$gate_png" --screenshot "$work/window_smoke_gate_later.png" --after 12.2
check "$gate_png" 540 960
python3 - "$gate_data/quillofarm" <<'PY'
import datetime, json, sys
values = json.load(open(sys.argv[1]))["values"]
unlocked = values.get("L_0gate_8_unlocked", {}).get("v", False)
finish = values.get("L_0gate_8_finish_date", {}).get("v", 0)
now = int((datetime.datetime.now() - datetime.datetime(1, 1, 1)).total_seconds() * 10**7)
minutes = (finish - now) / (60 * 10**7)
coins = values["current_coins"]["v"]
print(f"gate 8 paid: {unlocked}; {minutes:.1f} min left; coins {coins:.4g}")
if unlocked is not True:
    sys.exit("the click on the gate's price did not pay it")
if not 28 <= minutes <= 30:
    sys.exit(f"the gate's timer ends in {minutes:.1f} min, not about 30")
sys.exit(0 if coins < 5e15 else "the gate took no coins")
PY
# The sandbox store: the test screen's buy row (a pack of 300 diamonds) opens the sandbox store dialog over
# the game; "Buy" raises the saved diamonds by exactly 300 and leaves no purchase unconfirmed.
store_data="$work/window_smoke_store_data"
store_open_png="$work/window_smoke_store_screen.png"
store_dialog_png="$work/window_smoke_store_dialog.png"
rm -rf "$store_data" "$store_open_png" "$store_dialog_png"
mkdir -p "$store_data"
printf '{"format":1,"values":{\n"completed_farm_tutorial":{"t":"bool","v":true},\n"currency_diamonds":{"t":"double","v":50.0}\n}}\n' \
  > "$store_data/quillofarm"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$store_data" --window 540x960 \
  --tap 495,45@4 --shot "4.8:$store_open_png" --tap 412,446@5 --shot "6:$store_dialog_png" --tap 389,607@6.5 \
  --screenshot "$work/window_smoke_store_bought.png" --after 8
check "$store_open_png" 540 960
check "$store_dialog_png" 540 960
python3 -c "import sys; a, b = (open(p, 'rb').read() for p in sys.argv[1:]); sys.exit(0 if a != b else 'the sandbox store dialog did not show')" \
  "$store_open_png" "$store_dialog_png"
python3 - "$store_data/quillofarm" "$store_data/sandbox_store" <<'PY'
import json, sys
diamonds = json.load(open(sys.argv[1]))["values"]["currency_diamonds"]["v"]
unconfirmed = json.load(open(sys.argv[2]))["values"].get("unconfirmed", {}).get("v", [])
print(f"diamonds after the sandbox purchase: {diamonds}; unconfirmed purchases: {len(unconfirmed)}")
if diamonds != 350.0:
    sys.exit(f"Buy raised the diamonds by {diamonds - 50.0}, not 300")
sys.exit(0 if not unconfirmed else "the purchase was not confirmed to the store")
PY

# Managers, from a save at the farm tutorial's managers step with field 0 bought at level 4 (the first-time
# badge's unlock level): the tutorial shows field 0's badge with an arrow on it; the list button beside it
# opens the managers list with an arrow on its Hire button, and the back key closes it again; a click on the
# badge opens the draw with four cards face down, a click on a card flies it to the middle and turns it, the
# claim closes the draw and the reveal shows the new manager; once the reveal is skipped the arrow stands on
# the badge's booster button; the save then holds that manager on field 0.
managers_data="$work/window_smoke_managers_data"
badge_png="$work/window_smoke_manager_badge.png"
hire_png="$work/window_smoke_manager_hire_arrow.png"
draw_png="$work/window_smoke_manager_draw.png"
turned_png="$work/window_smoke_manager_turned.png"
reveal_png="$work/window_smoke_manager_reveal.png"
booster_png="$work/window_smoke_manager_booster_arrow.png"
rm -rf "$managers_data" "$badge_png" "$hire_png" "$draw_png" "$turned_png" "$reveal_png" "$booster_png"
mkdir -p "$managers_data"
cp "$(dirname "$0")/managers_save.json" "$managers_data/quillofarm"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$managers_data" --window 540x960 \
  --shot "3:$badge_png" --tap 471,537@3.3 --shot "4.1:$hire_png" --back-key 4.4 \
  --tap 504,563@5.3 --shot "6.1:$draw_png" --tap 212,450@6.4 --shot "7.8:$turned_png" \
  --tap 270,673@8.3 --shot "9.3:$reveal_png" --tap 270,300@9.8 --screenshot "$booster_png" --after 10.8
for png in "$badge_png" "$hire_png" "$draw_png" "$turned_png" "$reveal_png" "$booster_png"; do check "$png" 540 960; done
python3 -c "import sys; a, b = (open(p, 'rb').read() for p in sys.argv[1:]); sys.exit(0 if a != b else 'the list did not open')" \
  "$badge_png" "$hire_png"
python3 -c "import sys; a, b = (open(p, 'rb').read() for p in sys.argv[1:]); sys.exit(0 if a != b else 'the card did not turn')" \
  "$draw_png" "$turned_png"
python3 - "$managers_data/quillofarm" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))["values"]
assigned = values.get("L_0field0_manager", {}).get("v", "")
hired = [m.get("Id") for m in values.get("L_0fields_managers", {}).get("v", [])]
print(f"field 0 manager: {assigned!r}; hired: {hired}")
sys.exit(0 if assigned and hired == [assigned] else "the draw did not put the claimed manager on field 0")
PY

# The managers list, from a save with field 0 at level 20 and one manager at work there: the list button
# beside its badge opens the list, a click on Hire hires one more (the save's list grows by one record), and
# once the list is closed a click on the badge opens the current manager's card.
list_data="$work/window_smoke_managers_list_data"
list_png="$work/window_smoke_managers_list.png"
hired_png="$work/window_smoke_managers_hired.png"
current_png="$work/window_smoke_current_manager.png"
rm -rf "$list_data" "$list_png" "$hired_png" "$current_png"
mkdir -p "$list_data"
cp "$(dirname "$0")/managers_list_save.json" "$list_data/quillofarm"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$list_data" --window 540x960 \
  --tap 471,537@3 --shot "3.8:$list_png" --tap 172,705@4.1 --shot "4.8:$hired_png" --back-key 5 \
  --tap 504,563@5.8 --shot "6.6:$current_png" --screenshot "$work/window_smoke_current_manager_later.png" --after 7
for png in "$list_png" "$hired_png" "$current_png"; do check "$png" 540 960; done
python3 -c "import sys; a, b = (open(p, 'rb').read() for p in sys.argv[1:]); sys.exit(0 if a != b else 'the hire changed nothing on the list')" \
  "$list_png" "$hired_png"
python3 - "$list_data/quillofarm" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))["values"]
hired = values.get("L_0fields_managers", {}).get("v", [])
print(f"field managers after the hire: {len(hired)}")
sys.exit(0 if len(hired) == 2 else "the list's Hire did not add a manager")
PY

# The city, from a save with two bought locations and the city tutorial passed: the bar's city button, the
# middle slot's obstacle and its menu, the build button, the first tile of the purchase screen, the timer's
# free first-build finish, the built shop and its upgrade screen; the shop's sales leave more dollars than the
# build left.
city_data="$work/window_smoke_city_data"
rm -rf "$city_data" "$work"/window_smoke_city_*.png
mkdir -p "$city_data"
cp "$(dirname "$0")/city_save.json" "$city_data/quillofarm"
xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$city_data" --window 540x960 \
  --shot "8.5:$work/window_smoke_city_bar.png" --tap 150,919@9 --shot "9.8:$work/window_smoke_city_view.png" \
  --tap 270,480@10 --shot "10.6:$work/window_smoke_city_menu.png" --tap 270,377@11 --tap 270,480@12 \
  --shot "12.8:$work/window_smoke_city_purchase.png" --tap 162,470@13.5 \
  --shot "14.2:$work/window_smoke_city_gate.png" --tap 270,519@14.5 --tap 319,413@15.5 \
  --shot "17:$work/window_smoke_city_shop.png" --tap 270,480@18 \
  --screenshot "$work/window_smoke_city_upgrade.png" --after 21
for shot in bar view menu purchase gate shop upgrade; do
  check "$work/window_smoke_city_$shot.png" 540 960
done
python3 - "$city_data/quillofarm" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))["values"]
shop = values.get("7_assigned_shop", {}).get("v", "")
dollars = values["current_dollars"]["v"]
print(f"slot 7: {shop}; dollars {dollars:.6g}")
if shop != "shop_greengrocer":
    sys.exit("the taps did not build the greengrocer on the middle slot")
sys.exit(0 if dollars > 100000.0 - 1.0 else "the shop sold nothing after it was built")
PY
