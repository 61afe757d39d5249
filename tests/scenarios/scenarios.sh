#!/usr/bin/env bash
# The tool in real conditions, one scenario per call: the built tool in a
# folder of its own, typed into in a real window, judged by the page's bytes,
# the exit code and what is left in the folder.
# Usage: scenarios.sh NAME   (the names are the functions below, without "scenario_")
source "$(dirname "$0")/driver.sh"

# One map, no comparison; a key other than the space skips the extra parameters.
scenario_single() {
  maps base
  start_tool
  type_text base
  press Return Return n
  finish
  expect_page base.html base.html
  expect_map vorntemp.map base
  expect_folder base.map base.html vorntemp.map
  expect_like_scripted base.html
}

# The extra parameters: the choice stepped to CHOICE with the space, the X
# offset typed (100) and stepped three times right, the Y offset typed (-50)
# and stepped twice up, so 103 and -48 when the screen is left.
choose_and_offset() {
  local choice=$1 i
  press space
  wait_screen opened < <(extra_screen 1 " 0" " 0")
  for ((i = 1; i < choice; i++)); do press space; done
  wait_screen "choice-$choice" < <(extra_screen "$choice" " 0" " 0")
  press x
  wait_screen x-asked < <(extra_screen "$choice" " 0" " 0" "Give me X: ")
  type_text 100
  wait_screen x-typed < <(extra_screen "$choice" " 0" " 0" "Give me X: 100")
  press Return
  wait_screen x-entered < <(extra_screen "$choice" " 100" " 0")
  press Right Right Right
  wait_screen x-stepped < <(extra_screen "$choice" " 103" " 0")
  press y
  wait_screen y-asked < <(extra_screen "$choice" " 103" " 0" "Give me Y: ")
  type_text -50
  wait_screen y-typed < <(extra_screen "$choice" " 103" " 0" "Give me Y: -50")
  press Return
  wait_screen y-entered < <(extra_screen "$choice" " 103" "-50")
  press Up Up
  wait_screen y-stepped < <(extra_screen "$choice" " 103" "-48")
  press Return
}

# A comparison map under CHOICE, with the offsets above; EXPECTED is the page.
compare_under() {
  maps base changed
  start_tool
  type_text base
  press Return
  type_text changed
  press Return
  choose_and_offset "$1"
  finish
  expect_page base.html "$2"
  expect_map vorntemp.map changed
  expect_folder base.map changed.map base.html vorntemp.map
  expect_like_scripted base.html
}

# Choices 1, 2 and 7 change nothing: the comparison map keeps the main map's shifts.
scenario_choice1() { compare_under 1 compare_plain.html; }
scenario_choice2() { compare_under 2 compare_plain.html; }
# Start positions aligned, then the offsets.
scenario_choice3() { compare_under 3 compare_choice3.html; }
# The offsets alone.
scenario_choice4() { compare_under 4 compare_choice4.html; }
# Black on white; the offsets change nothing.
scenario_choice5() { compare_under 5 compare_choice5.html; }
# Black on white, each map fitted by its own walls; the page sized by the main map.
scenario_choice6() { compare_under 6 compare_choice6.html; }
scenario_choice7() { compare_under 7 compare_plain.html; }

# A version-5 map goes through convmap6 and convmap7 and is drawn as its
# version-7 twin; the map itself stays as it was.
scenario_version5() {
  maps level5
  start_tool
  type_text level5
  press Return Return n
  finish
  expect_page level5.html base.html
  expect_map vorntemp.map base
  expect_map level5.map level5
  expect_folder level5.map level5.html vorntemp.map
  expect_like_scripted level5.html
}

# One sector more than the table holds, every box answered Yes: the 23 fields
# of the last sector cannot be stored, and the wall output cannot read its two
# fields back; the page is that of the map without it.
scenario_capacity() {
  maps big
  start_tool
  type_text big
  press Return Return n
  answer_every_box_yes
  finish
  local nine=()
  for ((i = 0; i < 25; i++)); do nine+=("Unhandled Error #9"); done
  expect_boxes "${nine[@]}"
  expect_page big.html base.html
  expect_map vorntemp.map big
  expect_folder big.map big.html vorntemp.map
  expect_like_scripted big.html
}

# The comparison map is beyond the capacity; the second box is answered No:
# the tool ends at once, the page keeps the first pass's lines.
scenario_box_no() {
  maps base big
  start_tool
  type_text base
  press Return
  type_text big
  press Return n
  answer_box yes
  answer_box no
  finish
  expect_boxes "Unhandled Error #9" "Unhandled Error #9"
  expect_page base.html first_pass.html
  expect_map vorntemp.map big
  expect_folder base.map big.map base.html vorntemp.map
  expect_like_scripted base.html
}

# The window closed while the comparison map's converter runs (a converter
# that waits for the file "go"): the tool ends after the conversion, the page
# keeps the first pass's lines.
scenario_closed() {
  maps base changed6
  mv "$folder/convmap7" "$folder/convmap7.real"
  cat >"$folder/convmap7" <<'EOF'
#!/bin/sh
: >converting
i=0
while [ ! -e go ] && [ "$i" -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
exec ./convmap7.real "$@"
EOF
  chmod +x "$folder/convmap7"
  start_tool
  type_text base
  press Return
  type_text changed6
  press Return n
  local i
  for ((i = 0; i < 300; i++)); do
    [ -e "$folder/converting" ] && break
    sleep 0.1
  done
  [ -e "$folder/converting" ] || fail "the converter did not start"
  close_window
  sleep 1  # the window takes the close request; then the converter ends
  : >"$folder/go"
  finish
  expect_page base.html first_pass.html
  expect_map vorntemp.map changed
  expect_folder base.map changed6.map base.html vorntemp.map convmap7.real converting go
}

# The demo level as a user first meets it: "demo", Enter, Enter, and the wait
# left to pass. The plan renders in Chromium: a wall and a sprite where the
# level puts them.
scenario_demo() {
  cp "$MAPPLAN_BIN/demo.map" "$folder/demo.map"
  start_tool
  type_text demo
  press Return Return
  finish 40
  expect_folder demo.map demo.html vorntemp.map
  expect_like_scripted demo.html
  check "wall and sprite lines" "16 7" \
    "$(grep -c '^<g ' "$folder/demo.html") $(grep -c '^<polygon ' "$folder/demo.html")"
  cp "$folder/demo.html" "$out/demo.html"
  render_page "$out/demo.html" "$out/demo.png" 760,420
  # The body's margin of 8 pixels stands before every drawing coordinate.
  # The platform's lower edge (cstat bit 6, two-sided: colour 2, width 2) at
  # y 286.7, its midpoint at x 204.78.
  expect_pixel "$out/demo.png" 212 294 200 0 0 40 "the platform's lower edge in wall colour 2"
  # The rooms' upper wall (one-sided: colour 1), 1 wide at y 40.94: rows 48 and 49.
  expect_pixel "$out/demo.png" 400 48 200 200 200 20 "the outer wall in wall colour 1" 2
  # The sprite at the centre (614, 287), cstat bit 7: (192,200,255) at 0.8 over black.
  expect_pixel "$out/demo.png" 622 295 154 160 204 30 "a sprite's fill"
  expect_pixel "$out/demo.png" 300 200 0 0 0 5 "the floor left black"
}

# The demo level against a changed copy, under choice 3 and under choice 6.
compare_demo() {
  maps demo demo2
  start_tool
  type_text demo
  press Return
  type_text demo2
  press Return
  choose_and_offset "$1"
  finish
  expect_folder demo.map demo2.map demo.html vorntemp.map
  expect_like_scripted demo.html
  cp "$folder/demo.html" "$out/demo.html"
}
scenario_demo_choice3() { compare_demo 3; }
scenario_demo_choice6() { compare_demo 6; }

name=${1:?usage: scenarios.sh NAME}
declare -F "scenario_$name" >/dev/null || { echo "no scenario $name" >&2; exit 2; }
scenario_begin
"scenario_$name"
scenario_end
