#!/usr/bin/env bash
# Drives the built program from outside, as a city maker would, with the windows that stay on
# top shown (Block Details, PSDL Informations, Selection, Scale Adjust), and raises the boxes and
# modal windows that users meet from them and from the main window: the vertex editing dialog,
# "Wrong number format.", the vertex input box and its conversion error, the delete question,
# the folder dialog, the Bodies dialog and the result of Remove bodies, and the exit question.
# Each one must open above every shown window of the program, by the stacking order that the
# window manager reports (_NET_CLIENT_LIST_STACKING). Which window a box belongs to can change
# from one start of the program to the next, so the program is started several times.
# While a modal window (the INST editor, and a box over it) is open, the tool windows are not on
# top: another program's window that the user activates comes above every window of this one.
# Once the modal window has closed, the tool windows are on top of the main window again.
#
# Usage: tests/e2e/drive_boxes_on_top.sh [build folder]    (default: build/release)
# It takes the program and the sample city (sample/city/town.psdl with its folders) from the
# build folder. Screenshots and the program's output are kept in <build folder>/e2e-boxes/:
# box-1.png, box-2.png, ... show the boxes of the first run in their order over the windows,
# failed.png the screen at the moment a step failed.
#
# Every wait is on a condition with a deadline; a step that runs out of time fails with its name.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/release}" && pwd)
out=$build/e2e-boxes

readonly kRuns=3
# The window manager stacks a window as it maps it; this long after, the order holds.
readonly kSettleSeconds=0.5
# Menu items without a key of their own, counted from the top of the objects list's menu.
readonly kDeleteItem=3
# Where the tool windows go, over the view (Scale Adjust above the main window).
readonly kToolsTop=300
readonly kInformationsLeft=320

readonly kEditorTitle='INST Editor 1\.2 \(new\) by Orrin'
# A window of another X client, placed over Block Details and the INST editor.
readonly kOtherTitle='Another program'
readonly kOtherPlace=420x240+60+260

# shellcheck source=tests/e2e/driving.sh
source "$here/driving.sh"
readonly kToolTitles=("$kDetailsTitle" 'PSDL Informations' 'Selection' 'Scale Adjust')
game=$work/game
boxes_seen=0

# The window ids on the display from the bottom up, as the window manager stacks them.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr ',' '\n' |
    while read -r id; do [[ -n $id ]] && printf '%d\n' "$id"; done
}
listed() { stacking | grep -qx "$1"; }
# The place of the window $1 in the stacking $2, counted from the bottom; empty when not listed.
place_in() { grep -nx "$1" <<<"$2" | cut -d: -f1; }

show_stacking() {
  echo "the stacking from the bottom up:" >&2
  while read -r id; do echo "  $id $(xdotool getwindowname "$id" 2>/dev/null)" >&2; done <<<"$1"
}

# Fails unless the window $1 (named $2) is on top of every shown window, the stay-on-top tool
# windows among them. It is looked at before anything activates it, which would raise it.
check_on_top() {
  local box=$1 name=$2 title
  for title in "${kToolTitles[@]}"; do
    has_window "$title" || fail "the tool window \"$title\" is not shown under \"$name\""
  done
  wait_for "$kStepSeconds" listed "$box"
  sleep "$kSettleSeconds"
  local order
  order=$(stacking)
  if [[ $(tail -n 1 <<<"$order") == "$box" ]]; then
    # The first run keeps a picture of each box over the windows.
    ((run == 1)) && shot "$out/box-$((++boxes_seen)).png"
    return 0
  fi
  show_stacking "$order"
  fail "\"$name\" opened under another window"
}

# Fails unless every tool window is stacked above the window $1 (named $2).
check_tools_above() {
  sleep "$kSettleSeconds"
  local order title id under
  order=$(stacking)
  under=$(place_in "$1" "$order")
  [[ -n $under ]] || fail "\"$2\" is not listed"
  for title in "${kToolTitles[@]}"; do
    id=$(window_titled "$title")
    [[ -n $id ]] || fail "the tool window \"$title\" is not shown"
    (($(place_in "$id" "$order") > under)) && continue
    show_stacking "$order"
    fail "the tool window \"$title\" is under \"$2\""
  done
}

# Starts a window of another program; its id is then in $other.
start_other_program() {
  xmessage -title "$kOtherTitle" -geometry "$kOtherPlace" "$kOtherTitle" >/dev/null 2>&1 &
  other_pid=$!
  started+=("$other_pid")
  wait_window "$kOtherTitle"
  other=$window
}

stop_other_program() {
  kill "$other_pid" 2>/dev/null || true
  wait "$other_pid" 2>/dev/null || true
  wait_gone "$kOtherTitle"
}

# The user activates the other program's window: it must come above every window of this one.
other_program_on_top() {
  wait_for "$kStepSeconds" is_active "$other"
  check_on_top "$other" "$kOtherTitle (activated)"
}

# Waits for the box titled $1, checks that it is on top and leaves its id in $box.
box_on_top() {
  wait_window "$1"
  box=$window
  check_on_top "$box" "${2:-$1}"
}

# The tool windows open where the window manager finds room, at times over the rows of the
# lists that the test clicks; they stay on top of the main window, so they are moved over the
# view, left of the lists.
keep_off_the_lists() {
  xdotool windowmove "$scale" 0 0
  xdotool windowmove "$details" 0 "$kToolsTop"
  xdotool windowmove "$(window_titled 'PSDL Informations')" "$kInformationsLeft" "$kToolsTop"
}

# --- the run ---

mkdir -p "$out"
rm -f "$out"/*.png "$out/program.log"
[[ -x $program && -s $sample/city/town.psdl ]] || fail "build the release tree first"
mkdir -p "$game" "$work/packages"
cp -r "$sample/city" "$sample/geometry" "$sample/texture" "$sample/race" "$game/"
# The game brings the police car's model; any package stands in for it here, so that opening the
# city reports no missing package.
packages=("$game/geometry/"*.pkg)
cp "${packages[0]}" "$game/geometry/vpcop.pkg"

begin "start the display and the window manager"
start_display

for ((run = 1; run <= kRuns; run++)); do
  begin "run $run: start the program"
  start_program "$game"

  begin "run $run: open the city (File, Open PSDL)"
  keys_to "$main" alt+f o
  choose_file Open "$game/city/town.psdl"
  wait_window 'City Loader'
  keys_to "$window" Return
  wait_gone 'City Loader'
  wait_for "$kStepSeconds" takes_keys "$main"

  begin "run $run: find the lists beside the view"
  wait_for "$kStepSeconds" find_lists
  read -r block_x block_y <<<"${rows[0]}"
  read -r object_x object_y <<<"${rows[${#rows[@]} - 1]}"

  begin "run $run: show Scale Adjust for the first object"
  wait_for "$kStepSeconds" is_active "$main"
  click_at "$object_x" "$object_y"
  choose_from_row_menu "$object_x" "$object_y" "$kAdjustScaleItem"
  wait_window 'Scale Adjust'
  scale=$window

  begin "run $run: show Block Details for the first block, PSDL Informations and Selection"
  click_at "$block_x" "$block_y"
  keys_to "$main" ctrl+b
  wait_window "$kDetailsTitle"
  details=$window
  keys_to "$main" ctrl+g
  wait_window 'PSDL Informations'
  keys_to "$main" F3
  wait_window 'Selection'
  keep_off_the_lists

  begin "run $run: a bad scale typed in Scale Adjust"
  keys_to "$scale" ctrl+a
  type_to "$scale" abc
  keys_to "$scale" Return
  box_on_top "$kMessageTitle" "Wrong number format."
  answer "$box" Return

  begin "run $run: the vertex editing dialog from Block Details (Edit without a line)"
  # The perimeter menu's keys work in the perimeter list, the control after the attributes.
  keys_to "$details" Tab
  keys_to "$details" ctrl+e
  box_on_top 'Vertexs editing'
  vertices=$box

  begin "run $run: a bad offset in the vertex editing dialog"
  keys_to "$vertices" ctrl+a
  type_to "$vertices" abc
  keys_to "$vertices" alt+o
  box_on_top "$kMessageTitle" "Wrong number format."
  answer "$box" Return
  answer "$vertices" Escape

  begin "run $run: one vertex from Block Details (Edit on one line)"
  keys_to "$details" Down
  keys_to "$details" ctrl+e
  box_on_top Vertex
  question=$box

  begin "run $run: a position that is no number"
  keys_to "$question" ctrl+a
  type_to "$question" 'abc 1 2'
  keys_to "$question" Return
  wait_for "$kStepSeconds" window_closed "$question"
  box_on_top "$kMessageTitle" "'abc' is not a valid floating point value"
  answer "$box" Return

  begin "run $run: the delete question of the objects list"
  wait_for "$kStepSeconds" is_active "$main"
  choose_from_row_menu "$object_x" "$object_y" "$kDeleteItem"
  box_on_top "$kMessageTitle" "Do you really want to delete this object?"
  answer "$box" Escape

  begin "run $run: Remove bodies from PKG files (Advance)"
  cp "${packages[0]}" "$work/packages/"
  # The item is the last of its menu.
  keys_to "$main" alt+a Up Return
  box_on_top 'Choose directory which contains PKG files'
  keys_to "$box" ctrl+a
  type_to "$box" "$work/packages"
  answer "$box" Return
  box_on_top Bodies
  answer "$box" Return
  box_on_top "$kMessageTitle" "the result of Remove bodies"
  answer "$box" Return

  begin "run $run: another program activated over the INST editor (Advance)"
  keys_to "$main" alt+a i
  box_on_top "$kEditorTitle" "the INST editor"
  editor=$box
  start_other_program
  other_program_on_top

  begin "run $run: another program activated over a box of the INST editor"
  keys_to "$editor" ctrl+o
  box_on_top Open "the INST editor's open dialog"
  opened=$box
  other_program_on_top
  answer "$opened" Escape
  # Closing the box leaves the INST editor open: the tool windows stay off the top.
  other_program_on_top

  begin "run $run: the tool windows on top again once the INST editor has closed"
  stop_other_program
  answer "$editor" alt+x
  wait_for "$kStepSeconds" is_active "$main"
  check_tools_above "$main" "the main window"

  begin "run $run: exit and answer Yes"
  keys_to "$main" alt+f x
  box_on_top "$kMessageTitle" "Do you really want to exit ?"
  keys_to "$box" Return
  program_exited
done

echo "program test passed in ${SECONDS}s; screenshots in $out"
