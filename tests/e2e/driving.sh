# shellcheck shell=bash disable=SC2034,SC2154
# What the program tests share, sourced by each of them: a virtual display of its own with a
# window manager, the program started in a game folder, polled waits with deadlines, keys and
# clicks for the program's windows, and screenshots (failed.png at the moment a step fails).
#
# The sourcing script sets `build` (the build folder) and `out` (the folder for screenshots and
# the program's output) before it sources this file, and uses the paths and titles below; `work`
# is a temporary folder removed at the end, with everything started. It may set `screen_size`
# ("1024x768x24") for a display of another size than the usual one.

# Seconds one step may take.
readonly kStepSeconds=60
readonly kPollSeconds=0.1
readonly kScreen=${screen_size:-1280x1024x24}

# The program and the sample scene and city that every build writes.
program=$build/src/mainwindow/quenby
sample=$build/sample

readonly kMainTitle='Quenby 0\.32 \((new|town)\) by Orrin'
readonly kMessageTitle='Quenby by Orrin'
readonly kImportTitle='3DS/ASE Importer 0\.8 by Orrin'
readonly kDetailsTitle='Block Details( \([0-9]+\))?'
# Menu items without a key of their own, counted from the top of the objects list's menu.
readonly kAdjustScaleItem=8

work=$(mktemp -d)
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

# --- the display and the program ---

display_known() { [[ -s $work/display ]]; }
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
program_ended() { ! program_running; }

# Starts a display of its own and the window manager on it; no setting of the person running the
# test reaches the programs on the display.
start_display() {
  mkdir -p "$work/home" "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
  unset DISPLAY
  Xvfb -displayfd 3 -screen 0 "$kScreen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  started+=($!)
  wait_for "$kStepSeconds" display_known
  DISPLAY=":$(<"$work/display")"
  export DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  started+=($!)
  wait_for "$kStepSeconds" window_manager_up
}

# Starts the program in the game folder $1; its output goes to $out/program.log; its main
# window's id is then in $main.
start_program() {
  (cd "$1" && exec "$program") >>"$out/program.log" 2>&1 &
  program_pid=$!
  started+=("$program_pid")
  wait_window "$kMainTitle"
  main=$window
}

# Waits until the program has ended and checks that it ended well.
program_exited() {
  wait_for "$kStepSeconds" program_ended
  local exit_code
  set +e
  wait "$program_pid"
  exit_code=$?
  set -e
  program_pid=
  ((exit_code == 0)) || fail "the program ended with exit code $exit_code"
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

# A visible window whose whole title matches $1, other than the window $2; its id is then in
# $window.
has_other_window() {
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n 1)
  [[ -n $window ]]
}

# Answers a save dialog with the full path of a file that exists: the dialog asks, in a box of
# its own title, before it replaces the file, and the box is answered with the keys $3 (Return
# for its default, No, which leaves the dialog waiting again; alt+y for Yes). A screenshot of the
# question goes to the file $4 when one is given.
answer_replace() {
  wait_window "$1"
  local dialog=$window
  keys_to "$dialog" ctrl+a
  type_to "$dialog" "$2"
  keys_to "$dialog" Return
  wait_for "$kStepSeconds" has_other_window "$1" "$dialog"
  local question=$window
  [[ -z ${4:-} ]] || shot "$4"
  keys_to "$question" "$3"
  wait_for "$kStepSeconds" window_closed "$question"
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

# "w h x y pixels", one a line, of the areas of one colour "r g b": the box around each and the
# number of its pixels of that colour, fewer than the box holds where something of another colour
# lies inside it (area-threshold merges specks away).
areas_of_colour() {
  local colour="rgb(${2// /,})"
  convert "$1" -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -define connected-components:verbose=true -define connected-components:area-threshold=200 \
    -connected-components 4 null: |
    awk '$NF ~ /\(255,255,255\)$|gray\(255\)$/ {
      split($2, g, /[x+]/); print g[1], g[2], g[3], g[4], $4
    }'
}

# The white areas: list views and edit fields.
white_boxes() { areas_of_colour "$1" "255 255 255"; }

# Sets clear_colour, view_w, view_h, view_x and view_y from a screenshot: the 3D view is the
# largest area of its clear colour.
find_view() {
  clear_colour=$(clear_colour_of "$1")
  [[ -n $clear_colour ]] || return 1
  read -r view_w view_h view_x view_y _ < <(areas_of_colour "$1" "$clear_colour" |
    awk '$1 * $2 > most { most = $1 * $2; box = $0 } END { print box }')
  ((view_w > 200 && view_h > 200)) && return 0
  view_w=
  return 1
}

# "x y", one a line from the top down, of the first row of each list right of the 3D view (the
# block list, then the objects list): the tall white areas among the white areas $1. A first row
# is 7 pixels below its list's top.
first_rows_of_lists() {
  awk -v right=$((view_x + view_w)) '$3 > right && $2 > 100 { print int($3 + $1 / 2), $4 + 7 }' \
    <<<"$1" | sort -n -k2,2
}

# "x y right bottom" of the window's frame on the screen: its client area as xwininfo gives it,
# widened by the frame that the window manager reports (_NET_FRAME_EXTENTS: left, right, top,
# bottom).
frame_of() {
  local info x y w h extents left right top bottom
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  x=$(awk '/Absolute upper-left X:/ { print $NF }' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ { print $NF }' <<<"$info")
  w=$(awk '/Width:/ { print $NF }' <<<"$info")
  h=$(awk '/Height:/ { print $NF }' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  [[ -n $extents ]] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  echo "$((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))"
}

# Answers the window with the keys and waits until it has closed.
answer() {
  keys_to "$1" "${@:2}"
  wait_for "$kStepSeconds" window_closed "$1"
}

# True while a pop-up menu of the program is shown: it then has the keys, whichever window is
# active. A menu is the one window of the program that the window manager does not manage (its
# override-redirect flag is set); no tooltip shows over the lists.
popup_menu_shown() {
  local id info
  for id in $(xdotool search --onlyvisible --class . 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    [[ $info == *"Override Redirect State: yes"* ]] && return 0
  done
  return 1
}

# Opens the pop-up menu of the list row at x y in the main window and waits until it is shown.
open_row_menu() {
  wait_for "$kStepSeconds" is_active "$main"
  xdotool mousemove --sync "$1" "$2" click 3
  wait_for "$kStepSeconds" popup_menu_shown
}

# Chooses the item counted from the top of the pop-up menu of the list row at x y.
choose_from_row_menu() {
  open_row_menu "$1" "$2"
  local i
  for ((i = 0; i < $3; i++)); do xdotool key Down; done
  xdotool key Return
}

# Sets rows to the first rows of the lists beside the view, from the top down.
find_lists() {
  shot "$work/screen.png"
  find_view "$work/screen.png" || return 1
  mapfile -t rows < <(first_rows_of_lists "$(white_boxes "$work/screen.png")")
  ((${#rows[@]} >= 2))
}
