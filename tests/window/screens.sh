# The screens of the tool as rows of text, for render_grid to draw and a
# screenshot to be compared with. Source it from a bash script.

# extra_screen CHOICE X_TEXT Y_TEXT [ROW_26]: the extra-parameters screen with
# the mark at CHOICE, the offsets' texts as shown, and row 26 (a number prompt).
extra_screen() {
  local labels=(
    "Attempt auto offset based on player X Y Z "
    "Attempt to auot-scale the map             "
    "Auto offset and apply manual tuning       "
    "No auto-sizing, just offset it !          "
    "Black on white - NEW! -                   "
    "Black on white WITH autosize - NEW! -     "
    "Actually, just ignore this screen !       "
  )
  local i
  printf '%s\n' "        -= EXTRA PARAMETERS =-" "" "" "" "" \
    "  Offset X on 2nd map  - <left> <right>" "$2 " "" \
    "  Offset Y on 2nd map  -  <up>  <down>" "$3 " "" ""
  for i in 1 2 3 4 5 6 7; do
    if [ "$i" = "$1" ]; then echo "${labels[i - 1]}[x]"; else echo "${labels[i - 1]}[ ]"; fi
  done
  printf '%s\n' "" "    <space> move around     <enter> select item" "" "" "" \
    "  Press <x> or <y> for manual offset input !" "${4:-}"
}
