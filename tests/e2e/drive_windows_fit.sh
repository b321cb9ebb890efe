#!/usr/bin/env bash
# Drives the built program on a screen of 1024 x 768, the smallest its users work on, with a
# window manager, and opens every window that its menus open: the main window at its start and
# with the sample town open, the file dialogs, the City Loader, the tool windows, the dialogs of
# the lists' menus and of Block Details, the editors, the File Browser and the Shaders Editor that
# it opens on a package of the sample city, the import window compact and after "Advanced", the
# builder's windows, the boxes and input boxes. Each window's frame, as the window manager
# reports it, must lie wholly on the screen: nothing of it, its title bar least of all, may be out
# of the user's reach. It prints a table of what it measured and fails
# after the whole round when one or more windows reach off the screen.
#
# Usage: tests/e2e/drive_windows_fit.sh [build folder]    (default: build/release)
# It takes the program, the sample scene and the sample city from the build folder. Screenshots
# and the program's output are kept in <build folder>/e2e-fit/: one picture per window
# (01-main-at-start.png, ...), failed.png the screen at the moment a step failed.
#
# Every wait is on a condition with a deadline; a step that runs out of time fails with its name.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
out=$build/e2e-fit

readonly kWidth=1024
readonly kHeight=768
screen_size=${kWidth}x${kHeight}x24
# The window manager places and frames a window after it maps it, and the program may move it
# once the frame is known; this long after, the frame stands.
readonly kSettleSeconds=0.7
# Menu items without a key of their own, counted from the top of the objects list's menu.
readonly kAddNewItem=1
# Pixels from the top of the import window's client area to the middle of its first buttons.
readonly kTopRowY=20
# Tab presses from the File Browser's file list to its "Shaders Editor" button, along the window's
# tab order: the mask, the materials, the objects and the two check boxes lie between. The
# button's key is no help: "Export to ASE" has the same one.
readonly kFilesToShadersEditor=6

# shellcheck source=tests/e2e/driving.sh
source "$here/driving.sh"
game=$work/game
shots=0
off_screen=()

frame_known() { frame=$(frame_of "$1") && [[ -n $frame ]]; }

# Measures the window $1 (named $2 in the table), keeps a screenshot of it and notes it when its
# frame reaches off the screen.
measure() {
  local id=$1 name=$2 x y right bottom verdict=inside
  wait_for "$kStepSeconds" frame_known "$id"
  sleep "$kSettleSeconds"
  frame_known "$id" || fail "\"$name\" has no frame"
  read -r x y right bottom <<<"$frame"
  if ((x < 0 || y < 0 || right > kWidth || bottom > kHeight)); then
    verdict=OFF
    off_screen+=("$name")
  fi
  printf '   %-44s %5d %5d %5d %6d  %4dx%-4d %-11s %s\n' "$name" "$x" "$y" "$right" "$bottom" \
    $((right - x)) $((bottom - y)) "$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.* = //; s/ //g')" \
    "$verdict"
  ((++shots))
  shot "$out/$(printf '%02d' "$shots")-${name//[^A-Za-z0-9]/-}.png"
}

# Waits for the window titled $1, measures it as $2 (default: its title) and leaves its id in
# $window.
measure_window() {
  wait_window "$1"
  local id=$window
  measure "$id" "${2:-$1}"
  window=$id
}

# True when the window $1 draws a model in its 3D preview: the preview is the largest area of its
# clear colour, and a model drawn in it leaves pixels of other colours inside that area.
preview_shows_model() {
  local picture=$work/preview.png colour
  import -window "$1" "$picture" || return 1
  colour=$(clear_colour_of "$picture")
  [[ -n $colour ]] || return 1
  areas_of_colour "$picture" "$colour" |
    awk '$1 * $2 > most { most = $1 * $2; pixels = $5 } END { exit !(most > 0 && pixels < most) }'
}

# Chooses the last file of the File Browser's file list, which has the keys, and tells whether the
# browser $1 then previews it. The list fills in the background once its folder is chosen; a key
# pressed before that chooses nothing, and a second press of the key on the chosen file does
# nothing.
last_file_previewed() {
  keys_to "$1" End
  preview_shows_model "$1"
}

# Measures the file or folder dialog titled $1 (as $2) and cancels it.
measure_and_cancel() {
  measure_window "$1" "$2"
  answer "$window" Escape
}

# --- the run ---

mkdir -p "$out"
rm -f "$out"/*.png "$out/program.log"
[[ -x $program && -s $sample/city/town.psdl ]] || fail "build the release tree first"
mkdir -p "$game" "$work/packages" "$work/empty"
cp -r "$sample/city" "$sample/geometry" "$sample/texture" "$sample/race" "$game/"
# The game brings the police car's model; any package stands in for it here, so that opening the
# city reports no missing package.
packages=("$game/geometry/"*.pkg)
cp "${packages[0]}" "$game/geometry/vpcop.pkg"
cp "${packages[0]}" "$work/packages/"

begin "start the display and the window manager"
start_display

begin "start the program"
start_program "$game"
echo "   window                                        left   top right bottom  frame     l,r,t,b"
measure "$main" "main window at its start"

begin "the windows of the Help, Advance and Tools menus"
keys_to "$main" alt+h a
measure_window About
answer "$window" Return

keys_to "$main" alt+a i
measure_window 'INST Editor 1\.2 \(new\) by Orrin' 'INST Editor'
answer "$window" Escape

keys_to "$main" alt+a p
measure_window 'PATHS Editor 1\.41 \(new\) by Orrin' 'PATHS Editor'
answer "$window" Escape

keys_to "$main" alt+a 3
measure_window "$kImportTitle" 'importer, compact'
importer=$window
# "Advanced" is the right one of the two buttons in the window's top row.
compact=$(frame_of "$importer")
wait_for "$kStepSeconds" is_active "$importer"
read -r client_w < <(xwininfo -id "$importer" | awk '/Width:/ { print $NF }')
xdotool mousemove --window "$importer" --sync $((client_w * 3 / 4)) "$kTopRowY" click 1
resized() { [[ $(frame_of "$importer") != "$compact" ]]; }
wait_for "$kStepSeconds" resized
measure "$importer" 'importer, advanced'
answer "$importer" Escape

keys_to "$main" F9
measure_window 'File Browser 1\.5' 'File Browser'
browser=$window
# The browser opens in the program's folder, the game's, with the keys in its folder list, which
# goes to the folder whose name is typed.
type_to "$browser" geometry
keys_to "$browser" Tab Tab
wait_for "$kStepSeconds" last_file_previewed "$browser"
for ((i = 0; i < kFilesToShadersEditor; i++)); do keys_to "$browser" Tab; done
keys_to "$browser" space
wait_window 'Shaders Editor 1\.2'
editor=$window
# A shader chosen, so that its groups of controls show in the screenshot.
keys_to "$editor" Down
measure "$editor" 'Shaders Editor'
# The editor asks whether to close without saving, changed or not: Yes.
keys_to "$editor" Escape
wait_window "$kMessageTitle"
answer "$window" alt+y
wait_for "$kStepSeconds" window_closed "$editor"
answer "$browser" Escape

keys_to "$main" alt+t c
measure_window 'Creating City Directories Structure'
answer "$window" Escape

keys_to "$main" alt+t m
measure_and_cancel 'Select directory contains city' 'folder dialog (Make AR Archive)'

keys_to "$main" alt+t v
measure_and_cancel 'Select directory contains TGA files' 'folder dialog (TGA Validator)'

begin "the windows of opening a city"
keys_to "$main" alt+f o
measure_window Open 'file dialog (Open PSDL)'
keys_to "$window" ctrl+a
type_to "$window" "$game/city/town.psdl"
keys_to "$window" Return
measure_window 'City Loader'
answer "$window" Return
wait_for "$kStepSeconds" takes_keys "$main"
measure "$main" 'main window with the town open'

begin "the tool windows"
wait_for "$kStepSeconds" find_lists
read -r block_x block_y <<<"${rows[0]}"
read -r object_x object_y <<<"${rows[${#rows[@]} - 1]}"
keys_to "$main" F3
measure_window Selection
selection=$window
click_at "$block_x" "$block_y"
keys_to "$main" ctrl+b
measure_window "$kDetailsTitle" 'Block Details'
details=$window
keys_to "$main" ctrl+g
measure_window 'PSDL Informations'
informations=$window

begin "the dialogs of Block Details"
# The perimeter menu's keys work in the perimeter list, the control after the attributes.
keys_to "$details" Tab
keys_to "$details" ctrl+e
measure_window 'Vertexs editing'
vertices=$window
keys_to "$vertices" ctrl+a
type_to "$vertices" abc
keys_to "$vertices" alt+o
measure_window "$kMessageTitle" 'box (Wrong number format.)'
answer "$window" Return
answer "$vertices" Escape
keys_to "$details" Down
keys_to "$details" ctrl+e
measure_window Vertex 'input box (Vertex)'
answer "$window" Escape
# The tool windows stay on top: out of the way of the lists now.
for id in "$selection" "$details" "$informations"; do xdotool windowunmap "$id"; done

begin "the dialogs of the objects list's menu"
click_at "$object_x" "$object_y"
choose_from_row_menu "$object_x" "$object_y" "$kAdjustScaleItem"
measure_window 'Scale Adjust'
xdotool windowunmap "$window"
choose_from_row_menu "$object_x" "$object_y" "$kAddNewItem"
measure_window 'Choose PKG file' 'model picker'
answer "$window" Escape

begin "the save dialog and the dialogs of the Advance menu"
keys_to "$main" ctrl+shift+s
measure_and_cancel 'Save As' 'file dialog (Save INST As)'

keys_to "$main" alt+a a
measure_window Open 'file dialog (Generate BAI from PSDL)'
keys_to "$window" ctrl+a
type_to "$window" "$game/city/town.psdl"
keys_to "$window" Return
wait_gone Open
choose_file 'Save As' "$work/town.bai"
measure_window 'BAI Settings'
answer "$window" Escape
measure_window "$kMessageTitle" 'box (route map result)'
answer "$window" Return

keys_to "$main" alt+a r
choose_file Open "$game/city/town.psdl"
measure_window Input 'input box (Remove blocks)'
answer "$window" Escape

# The item is the last of its menu.
keys_to "$main" alt+a Up Return
wait_window 'Choose directory which contains PKG files'
keys_to "$window" ctrl+a
type_to "$window" "$work/packages"
keys_to "$window" Return
measure_window Bodies
answer "$window" Escape

begin "exit and answer Yes"
keys_to "$main" alt+f x
measure_window "$kMessageTitle" 'box (exit question)'
keys_to "$window" Return
program_exited

echo "   ${shots} windows measured on a screen of ${kWidth} x ${kHeight}"
((${#off_screen[@]} == 0)) || fail "these windows reach off the screen: $(printf '"%s" ' "${off_screen[@]}")"
echo "program test passed in ${SECONDS}s; screenshots in $out"
