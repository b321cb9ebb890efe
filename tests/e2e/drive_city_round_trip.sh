#!/usr/bin/env bash
# Drives the built program from outside, as a city maker would, by keyboard and mouse through its
# real menus and dialogs on a virtual display of its own with a window manager: imports the
# sample scene in the city import window, makes the city, opens it, moves one object by the
# editing panel, saves the objects, saves them again over another file (No to the dialog's
# question first, then Yes) and exits with Yes. Then it checks the built files, the saved
# move, the exit code and that the 3D view showed the town.
#
# Usage: tests/e2e/drive_city_round_trip.sh [build folder]    (default: build/release)
# It takes from the build folder the program, the sample scene (sample/town.3ds, sample/_texture)
# and tests/support/check_moved_object. Screenshots and the program's output are kept in
# <build folder>/e2e/: city-open.png and city-view.png show the opened city, replace-question.png
# the save dialog's question, failed.png the screen at the moment a step failed.
#
# Every wait is on a condition with a deadline; a step that runs out of time fails with its name.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
checker=$build/tests/support/check_moved_object
out=$build/e2e

# Seconds that making the city may take, on a busy machine most of all.
readonly kMakeSeconds=600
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

# shellcheck source=tests/e2e/driving.sh
source "$here/driving.sh"
game=$work/game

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
  # The objects list is the lowest of the lists.
  read -r list_x list_y < <(first_rows_of_lists "$boxes" | tail -n 1)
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

mkdir -p "$out" "$game/city"
rm -f "$out"/*.png "$out/program.log"
for file in "$program" "$checker" "$sample/town.3ds"; do
  [[ -e $file ]] || fail "$file is missing: build the release tree first"
done
cp -r "$sample/town.3ds" "$sample/_texture" "$game/"

begin "start the display and the window manager"
start_display

begin "start the program"
start_program "$game"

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

begin "save the objects over another file (File, Save INST As): the dialog asks first"
cp "$work/town-built.inst" "$game/city/other.inst"
keys_to "$main" shift+ctrl+s
answer_replace 'Save As' "$game/city/other.inst" Return "$out/replace-question.png"
cmp -s "$work/town-built.inst" "$game/city/other.inst" || fail "a No replaced the file"
has_window 'Save As' || fail "a No closed the save dialog"
answer_replace 'Save As' "$game/city/other.inst" alt+y
wait_gone 'Save As'
wait_window "$kMessageTitle"
keys_to "$window" Return
wait_gone "$kMessageTitle"

begin "exit and answer Yes"
keys_to "$main" alt+f x
wait_window "$kMessageTitle"
keys_to "$window" Return
program_exited

begin "check the saved move"
"$checker" "$work/town-built.inst" "$game/city/town.inst" "${kMove[@]}" ||
  fail "the saved objects do not hold the move"
"$checker" "$work/town-built.inst" "$game/city/other.inst" "${kMove[@]}" ||
  fail "the objects saved over another file do not hold the move"

echo "program test passed in ${SECONDS}s; screenshots in $out"
