# Sourced by scripts/gallery and scripts/try-velko: a Wine prefix laid out to
# show velko at work, and a display to show it on.
#   demo_prefix <prefix> [dpi]  sets the prefix up with the tests' own script
#                               (tests/support/wine-prefix.sh) at that dpi
#                               (96 unless given) and lays it out: drive d: holding
#                               \Programmi\SAS\SAS 9.1\sas.exe with the example
#                               SASV9.CFG, c:\korvan with importa.sas, and
#                               velko.exe and velko_tour.exe in c:\demo
#   demo_display [WxH]          starts an Xvfb of its own and exports DISPLAY
# Needs ROOT (the repository) and BUILD (the windows build folder).

demo_prefix() {
  local prefix=$1 dpi=${2:-96}
  export WINEARCH=win32 WINEDEBUG=-all
  sh "$ROOT/tests/support/wine-prefix.sh" "$prefix" "$dpi" || return 1

  local c=$prefix/drive_c d=$prefix-drive-d
  local sas="$d/Programmi/SAS/SAS 9.1"
  rm -rf "$d" "$c/korvan" "$c/demo"
  mkdir -p "$sas" "$c/korvan" "$c/demo"
  : >"$sas/sas.exe"
  cp "$ROOT/examples/SASV9.CFG" "$sas/SASV9.CFG"
  printf '/* Velko: importa i dati */\r\n' >"$c/korvan/importa.sas"
  rm -f "$prefix/dosdevices/d:"
  ln -s "$d" "$prefix/dosdevices/d:"
  cp "$BUILD/installer/velko.exe" "$BUILD/tests/installer/driver/velko_tour.exe" "$c/demo/"
}

demo_xvfb_pid=
demo_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  demo_xvfb_pid=$!
  local i=0
  while [ ! -s "$fd_file" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=:$(head -n1 "$fd_file")
  export DISPLAY
  rm -f "$fd_file"
}

demo_stop_display() {
  if [ -n "$demo_xvfb_pid" ]; then kill "$demo_xvfb_pid" 2>/dev/null; wait "$demo_xvfb_pid" 2>/dev/null; fi
  demo_xvfb_pid=
}

# demo_tour <prefix> <route> <picture folder> [names...]: walks velko through
# the route on the display; each picture named (every one when none is
# named) is saved as <folder>/<name>.png, cut to velko's windows.
demo_tour() {
  local prefix=$1 route=$2 folder=$3
  shift 3
  local wanted=" $* "
  mkdir -p "$folder"
  coproc TOUR { sh "$ROOT/tests/installer/driver/gui-run.sh" "$prefix" 'c:\demo\velko_tour.exe' "$route" 'c:\demo\velko.exe' --shots; }
  local pid=$TOUR_PID
  local word name left top right bottom
  while IFS=' ' read -r word name left top right bottom <&"${TOUR[0]}"; do
    bottom=${bottom%$'\r'}
    [ "$word" = shot ] || { echo "$word $name $left $top $right $bottom"; continue; }
    if [ "$wanted" = "  " ] || [[ $wanted == *" $name "* ]]; then
      [ "$left" -ge 0 ] || left=0
      [ "$top" -ge 0 ] || top=0
      import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$folder/$name.png"
      echo "picture: $folder/$name.png"
    fi
    echo >&"${TOUR[1]}"
  done
  wait "$pid"
}
