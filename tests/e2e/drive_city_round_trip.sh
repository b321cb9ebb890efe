#!/usr/bin/env bash
# Drives the built program from outside, as a city maker would, by keyboard and mouse through its
# real menus and dialogs on a virtual display of its own with a window manager: imports the
# sample scene in the city import window, makes the city, opens it, moves one object by the
# editing panel, saves the objects and exits with Yes. Then it checks the built files, the saved
# move, the exit code and that the 3D view showed the town.
#
# Usage: tests/e2e/drive_city_round_trip.sh [build folder]    (default: build/release)
# It takes from the build folder the program, the sample scene (sample/town.3ds, sample/_texture)
# and tests/support/check_moved_object. Screenshots and the program's output are kept in
# <build folder>/e2e/: city-open.png and city-view.png show the opened city, failed.png the
# screen at the moment a step failed.
#
# Every wait is on a condition with a deadline; a step that runs out of time fails with its name.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
program=$build/src/mainwindow/quenby
checker=$build/tests/support/check_moved_object
sample=$build/sample
out=$build/e2e

# Seconds one step may take; making the city takes longest, on a busy machine most of all.
readonly kStepSeconds=60
readonly kMakeSeconds=600
readonly kPollSeconds=0.1
readonly kScreen=1280x1024x24
# The offset typed into the editing panel: whole numbers read the same in every locale.
readonly kMove=(25 5 -10)
readonly kPrefix=town
# The view showed the town when it holds this many pixels of the town, in this many colours,
# with the brick and the paving of its textures among them.
readonly kTownPixels=800
readonly kTownColours=200
readonly kBrickPixels=20
readonly kPavingPixels=50
# Drags that bring the camera closer, each over the height of the view, until the town covers
# this many pixels; a shorter view takes more of them, up to the most given.
readonly kMostCloserDrags=10
readonly kDragSeconds=3
readonly kDragMargin=10
readonly kCloseTownPixels=20000

readonly kMainTitle='Quenby 0\.32 \((new|town)\) by Orrin'
readonly kMessageTitle='Quenby by Orrin'
readonly kImportTitle='3DS/ASE Importer 0\.8 by Orrin'

work=$(mktemp -d)
game=$work/game
started=()
program_pid=
step=start
window=

stop_everything() {
  local status=$?
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done
  for i in "${started[@]}"; do wait "$i" 2>/dev/null || true; done
  rm -rf "$work"
  exit "$status"
}
trap stop_everything EXIT
trap 'exit 130' INT TERM

fail() {
  echo "program test failed at step \"$step\": $*" >&2
  if [[ -n ${DISPLAY:-} ]] && import -window root "$out/failed.png" 2>/dev/null; then
    echo "the screen at that moment: $out/failed.png" >&2
  fi
  if [[ -s $out/program.log ]]; then
    echo "the program's output:" >&2
    tail -n 20 "$out/program.log" >&2
  fi
  exit 1
}

begin() {
  step=$1
  echo "-- $step"
}

program_running() {
  local state
  [[ -z $program_pid ]] && return 0
  state=$(ps -o stat= -p "$program_pid" 2>/dev/null) && [[ $state != Z* ]]
}

# Runs the command until it succeeds; the step fails when the program ends or time runs out.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    # The program may have ended between the test and this look: one more test decides.
    program_running || "$@" || fail "the program ended while waiting for: $*"
    ((SECONDS < deadline)) || fail "no success within ${seconds}s of: $*"
    sleep "$kPollSeconds"
  done
}

# --- windows and input ---

# The id of the visible window whose whole title matches the expression; empty when none.
window_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_window() {
  window=$(window_titled "$1")
  [[ -n $window ]]
}
no_window() { [[ -z $(window_titled "$1") ]]; }
# True once the window of that id is closed or hidden.
window_closed() { ! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }

# Waits for the window; its id is then in $window.
wait_window() { wait_for "${2:-$kStepSeconds}" has_window "$1"; }
wait_gone() { wait_for "$kStepSeconds" no_window "$1"; }

is_active() {
  xdotool windowactivate "$1" 2>/dev/null || true
  [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}

# The time of the last key or click that the window took in (its _NET_WM_USER_TIME).
user_time() { xprop -id "$1" _NET_WM_USER_TIME 2>/dev/null | awk '{ print $NF }'; }

# Taps Shift, which does nothing in the program, and tells whether the window took it in. Keys
# pressed while the program is still busy with a long command (reading a scene) can go astray,
# so after one the next keys wait until the window takes them. (Not while a popup such as the
# file name completer has the keys: the window itself then sees none.)
takes_keys() {
  local before tries
  before=$(user_time "$1")
  xdotool key shift
  for ((tries = 0; tries < 10; tries++)); do
    [[ $(user_time "$1") != "$before" ]] && return 0
    sleep "$kPollSeconds"
  done
  return 1
}

# Keys for the window: it is made active first, so that nothing typed goes astray.
keys_to() {
  wait_for "$kStepSeconds" is_active "$1"
  xdotool key "${@:2}"
}
type_to() {
  wait_for "$kStepSeconds" is_active "$1"
  xdotool type -- "$2"
}
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# Answers a file dialog by typing the full path into its file-name box.
choose_file() {
  wait_window "$1"
  local dialog=$window
  keys_to "$dialog" ctrl+a
  type_to "$dialog" "$2"
  keys_to "$dialog" Return
  wait_gone "$1"
}

# --- the screen ---

shot() { import -window root "$1"; }

# "count r g b", one a line, for every colour of the picture; options after the file (a crop)
# apply first.
colour_counts() {
  convert "$1" "${@:2}" -format %c histogram:info:- | awk '{
      colour = $0; sub(/^[^(]*\(/, "", colour); sub(/\).*$/, "", colour); split(colour, c, ",")
      print $1 + 0, c[1] + 0, c[2] + 0, c[3] + 0
    }'
}

# "r g b" of the most common colour of the picture that is not a grey: the 3D view's clear
# colour, which fills far more of the screen than any colour of the town or of the window.
clear_colour_of() {
  colour_counts "$1" |
    awk '($2 != $3 || $3 != $4) && $1 > best { best = $1; found = $2 " " $3 " " $4 }
         END { print found }'
}

# "w h x y", one a line, of the areas of one colour "r g b" (area-threshold merges specks away).
areas_of_colour() {
  local colour="rgb(${2// /,})"
  convert "$1" -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -define connected-components:verbose=true -define connected-components:area-threshold=200 \
    -connected-components 4 null: |
    awk '$NF ~ /\(255,255,255\)$|gray\(255\)$/ {
      split($2, g, /[x+]/); print g[1], g[2], g[3], g[4]
    }'
}

# The white areas: list views and edit fields.
white_boxes() { areas_of_colour "$1" "255 255 255"; }

# Sets clear_colour, view_w, view_h, view_x and view_y from a screenshot: the 3D view is the
# largest area of its clear colour, which frames the town drawn in its middle.
find_view() {
  clear_colour=$(clear_colour_of "$1")
  [[ -n $clear_colour ]] || return 1
  read -r view_w view_h view_x view_y < <(areas_of_colour "$1" "$clear_colour" |
    awk '$1 * $2 > most { most = $1 * $2; box = $0 } END { print box }')
  ((view_w > 200 && view_h > 200)) && return 0
  view_w=
  return 1
}

# Counts in the view box of a screenshot: "town_pixels colours brick paving".
town_counts() {
  colour_counts "$1" -crop "${view_w}x${view_h}+${view_x}+${view_y}" +repage |
    awk -v clear="$clear_colour" '$2 " " $3 " " $4 == clear { next } {
      n = $1; r = $2; g = $3; b = $4
      town += n; colours++
      if (r > g + 50 && r > b + 50 && g > 30) brick += n
      if (r > 150 && g > 100 && r > g && g > b && r - b > 40) paving += n
    } END { print town + 0, colours + 0, brick + 0, paving + 0 }'
}

# True when the screen shows the town in the 3D view; leaves the screenshot in $work/screen.png.
view_shows_town() {
  has_window "$kMessageTitle" && fail "the program showed a message instead of the town"
  shot "$work/screen.png"
  # The view stays where it is: it is found once, while the town in its middle is small.
  [[ -n ${view_w:-} ]] || find_view "$work/screen.png" || return 1
  read -r town colours brick paving < <(town_counts "$work/screen.png")
  ((town >= kTownPixels && colours >= kTownColours && brick >= kBrickPixels &&
    paving >= kPavingPixels))
}

# Sets the positions of the objects list's first row and of the three typed-offset fields.
find_editing_controls() {
  shot "$work/screen.png"
  local boxes
  boxes=$(white_boxes "$work/screen.png")
  # The objects list: the lowest tall white area right of the view; its first row is 7 pixels
  # below its top.
  read -r list_x list_y < <(awk -v right=$((view_x + view_w)) '
    $3 > right && $2 > 100 && $4 > y { y = $4; x = $3 + $1 / 2 }
    END { if (y) print int(x), y + 7 }' <<<"$boxes")
  # The offset fields: below the view, edit-sized, the leftmost column of three, top to bottom.
  mapfile -t offset_fields < <(
    awk -v bottom=$((view_y + view_h)) -v right=$((view_x + view_w)) '
      $4 > bottom && $3 < right && $2 >= 12 && $2 <= 40 && $1 >= 30 && $1 <= 120' <<<"$boxes" |
      sort -n -k3,3 -k4,4 |
      awk 'NR == 1 { x = $3 } $3 <= x + 3 { print int($3 + $1 / 2), int($4 + $2 / 2) }' |
      head -n 3)
  [[ -n ${list_x:-} ]]
}
editing_panel_shown() {
  find_editing_controls && ((${#offset_fields[@]} == 3))
}

# --- the run ---

mkdir -p "$out" "$game/city" "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
rm -f "$out"/*.png "$out/program.log"
for file in "$program" "$checker" "$sample/town.3ds"; do
  [[ -e $file ]] || fail "$file is missing: build the release tree first"
done
cp -r "$sample/town.3ds" "$sample/_texture" "$game/"

begin "start the display and the window manager"
# No setting of the person running the test reaches the programs on the display.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset DISPLAY
Xvfb -displayfd 3 -screen 0 "$kScreen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
started+=($!)
display_known() { [[ -s $work/display ]]; }
wait_for "$kStepSeconds" display_known
DISPLAY=":$(<"$work/display")"
export DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "$kStepSeconds" window_manager_up

begin "start the program"
(cd "$game" && exec "$program") >"$out/program.log" 2>&1 &
program_pid=$!
started+=("$program_pid")
wait_window "$kMainTitle"
main=$window

begin "open the import window (Advance, Import 3DS/ASE)"
keys_to "$main" alt+a 3
wait_window "$kImportTitle"
importer=$window

begin "open the sample scene"
keys_to "$importer" alt+o
choose_file Open "$game/town.3ds"

begin "make the city"
wait_for "$kStepSeconds" takes_keys "$importer"
keys_to "$importer" alt+m
wait_window Input
keys_to "$window" ctrl+a
type_to "$window" "$kPrefix"
keys_to "$window" Return
wait_gone Input
choose_file 'Save As' "$game/city/town.psdl"
# The police map asks for the car model of each police car; the game's own is the answer.
build_question() { has_window 'Police car name' || has_window "$kMessageTitle"; }
while :; do
  wait_for "$kMakeSeconds" build_question
  question=$window
  title=$(xdotool getwindowname "$question")
  keys_to "$question" Return
  wait_for "$kStepSeconds" window_closed "$question"
  [[ $title == "$kMessageTitle" ]] && break
done
keys_to "$importer" Escape
wait_gone "$kImportTitle"

begin "check the built city"
for file in city/town.psdl city/town.inst city/town_bai.txt city/town.bai city/town/props.pathset \
  city/town/decals.pathset race/town/roam.aimap race/town/roam.aimap_p; do
  [[ -s $game/$file ]] || fail "the build wrote no $file"
done
for folder in geometry:pkg bound:bnd tune/banger:dgBangerData; do
  compgen -G "$game/${folder%%:*}/$kPrefix"'_*.'"${folder#*:}" >/dev/null ||
    fail "the build put no ${folder#*:} file into ${folder%%:*}"
done
sources=$(find "$game/_texture" -type f | wc -l)
copied=$(find "$game/texture" -type f -name "${kPrefix}_*" | wc -l)
((copied == sources)) || fail "texture holds $copied prefixed textures of $sources sources"
cp "$game/city/town.inst" "$work/town-built.inst"
# The game brings the police car's model; any package stands in for it here, so that opening the
# city reports no missing package.
packages=("$game/geometry/${kPrefix}_"*.pkg)
cp "${packages[0]}" "$game/geometry/vpcop.pkg"

begin "open the city (File, Open PSDL)"
keys_to "$main" alt+f o
choose_file Open "$game/city/town.psdl"
wait_window 'City Loader'
keys_to "$window" Return
wait_gone 'City Loader'

begin "see the town in the 3D view"
wait_for "$kStepSeconds" view_shows_town

begin "come closer by dragging down with the right mouse button"
wait_for "$kStepSeconds" is_active "$main"
town_close() { view_shows_town && ((town >= kCloseTownPixels)); }
closer_by_drag() {
  xdotool mousemove --sync $((view_x + view_w / 2)) $((view_y + kDragMargin)) mousedown 3 \
    mousemove --sync $((view_x + view_w / 2)) $((view_y + view_h - kDragMargin)) mouseup 3
  local deadline=$((SECONDS + kDragSeconds))
  until town_close; do
    ((SECONDS < deadline)) || return 1
    sleep "$kPollSeconds"
  done
}
for ((drag = 1; ; drag++)); do
  closer_by_drag && break
  ((drag < kMostCloserDrags)) || fail "the town covers $town pixels after $drag drags"
done
cp "$work/screen.png" "$out/city-open.png"
convert "$out/city-open.png" -crop "${view_w}x${view_h}+${view_x}+${view_y}" +repage \
  "$out/city-view.png"
echo "   view ${view_w}x${view_h} after $drag drags: $town pixels of the town in $colours" \
  "colours, $brick of brick, $paving of paving"

begin "select the first object in the objects list"
find_editing_controls || fail "no objects list beside the view"
wait_for "$kStepSeconds" is_active "$main"
click_at "$list_x" "$list_y"
wait_for "$kStepSeconds" editing_panel_shown

begin "move it by (${kMove[*]}) with the Move button"
for axis in 0 1 2; do
  read -r x y <<<"${offset_fields[axis]}"
  click_at "$x" "$y"
  keys_to "$main" ctrl+a
  type_to "$main" "${kMove[axis]}"
done
# The Move button follows the last offset field.
keys_to "$main" Tab space

begin "save the objects (File, Save INST)"
keys_to "$main" alt+f s
wait_window "$kMessageTitle"
keys_to "$window" Return
wait_gone "$kMessageTitle"

begin "exit and answer Yes"
keys_to "$main" alt+f x
wait_window "$kMessageTitle"
keys_to "$window" Return
program_ended() { ! program_running; }
wait_for "$kStepSeconds" program_ended
set +e
wait "$program_pid"
exit_code=$?
set -e
program_pid=
((exit_code == 0)) || fail "the program ended with exit code $exit_code"

begin "check the saved move"
"$checker" "$work/town-built.inst" "$game/city/town.inst" "${kMove[@]}" ||
  fail "the saved objects do not hold the move"

echo "program test passed in ${SECONDS}s; screenshots in $out"
