#!/usr/bin/env bash
# The Windows program as a user gets it:
#   tests/windows/system-test.sh INSTALLER.exe [DEBIAN-KARVELO]
#
# In a fresh Wine prefix, on an X server of its own (Xvfb) with the openbox window manager:
#   1. the installer runs with /verysilent and puts the program into the user's local
#      programs folder, with a start-menu entry and an uninstaller;
#   2. the installed program starts with Qt's windows platform, its main window shows its
#      Slovenian captions (read from a screenshot with OCR), and the data folder and the
#      settings file come into being in the user's local application data;
#   3. a template of 21 labels (3 x 7 of 70 x 42 mm) saved through the window is in the
#      database after the program closed, and the next run offers it in the template list;
#   4. with the CUPS "PDF" queue as the default printer, "TISKAJ!" prints the sheet of 21
#      labels through Wine's printing; when the Debian program (the second argument) is
#      given, it prints the same sheet the same way, and every label's text must land within
#      0.3 mm of where the Debian program put it (tests/windows/compare-labels.py);
#   5. an installer started while the program runs waits for it and, when it does not end
#      within 30 s, fails with its message instead of replacing files.
# Buttons are found by their captions in the screenshot (OCR), fields by the Tab key.
# Screenshots and the printed pages are kept in build-windows/artefacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
installer=$(realpath "$1")
debian_program=${2:+$(realpath "$2")}
artefacts=$root/build-windows/artefacts
rm -rf "$artefacts"
mkdir -p "$artefacts"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wine=/usr/lib/wine/wine64
user=$(id -un)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "system-test: FAIL: $*" >&2
  import -window root "$artefacts/failure.png" 2>/dev/null || true
  exit 1
}
pass() { echo "system-test: ok: $*"; }

# An X server and window manager of the test's own.
for display in $(seq 90 140); do [ -e "/tmp/.X11-unix/X$display" ] || break; done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)

"$wine" wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w

screenshot() { import -window root "$artefacts/$1.png"; }
# OCR reads the window's small captions well at three times their size.
ocr() { # ocr PNG [tsv]: the words tesseract reads in Slovenian
  convert "$1" -colorspace Gray -resize 300% "$artefacts/ocr-large.png"
  tesseract "$artefacts/ocr-large.png" - -l slv --psm 11 ${2:-} 2>/dev/null
}
read_words() { ocr "$artefacts/$1.png"; }
# Clicks the middle of the first word OCR reads as beginning with WORD on the screen.
click_word() {
  local word=$1 where
  import -window root "$artefacts/ocr.png"
  where=$(ocr "$artefacts/ocr.png" tsv |
    awk -F'\t' -v w="$word" 'index($12, w) == 1 && !found { found = int(($7 + $9 / 2) / 3) " " int(($8 + $10 / 2) / 3) }
      END { print found }')
  [ -n "$where" ] || fail "no \"$word\" on the screen"
  # shellcheck disable=SC2086
  xdotool mousemove $where click 1
}
await_window() { # await_window TITLE-PATTERN: the id of the visible window so titled
  # Searched again every half second for a minute: a search ends in an X error when one of
  # the short-lived windows Wine makes while a program starts goes away during it.
  local found
  for _ in $(seq 120); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) && [ -n "$found" ] && {
      head -1 <<<"$found"
      return 0
    }
    sleep 0.5
  done
  return 1
}
close_window() { # close_window WINDOW PID: closes it as the user does and waits for PID to end
  xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4
  for _ in $(seq 150); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.2; done
  fail "the program did not end after its window was closed"
}
# Types into the focused field what is there replaced by TEXT, then goes on to the next one.
field() { xdotool key --clearmodifiers ctrl+a && xdotool type --delay 40 "$1" && xdotool key Tab; }

# 1. The silent installation.
"$wine" "$installer" /verysilent || fail "the installer ended with $?"
local_data=$WINEPREFIX/drive_c/users/$user/AppData/Local
programs=$local_data/Programs/Karvelo
[ -f "$programs/karvelo.exe" ] || fail "no karvelo.exe in $programs"
[ -f "$programs/uninstall.exe" ] || fail "no uninstaller in $programs"
[ -f "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Karvelo.lnk" ] ||
  fail "no start-menu entry"
pass "installed silently into AppData\\Local\\Programs\\Karvelo"

program='C:\users\'$user'\AppData\Local\Programs\Karvelo\karvelo.exe'
data_dir=$local_data/Seltrix/Karvelo
start_windows_program() {
  (cd "$work" && QT_QPA_PLATFORM=windows exec "$wine" "$program" >/dev/null 2>&1) &
  program_pid=$!
  window=$(await_window '^Karvelo$') || fail "the main window did not appear"
  sleep 3 # the first paint
}

# 2. The main window and where its files are.
start_windows_program
screenshot main-window
words=$(read_words main-window)
for caption in "Lastnosti karvelo:" "Predloge:" "Spodnji rob:" "Poravnava:" "Shrani predlogo" "Predogled tiska"; do
  grep -qF "$caption" <<<"$words" || fail "the main window shows no \"$caption\" (OCR read: $words)"
done
pass "main window with its Slovenian captions (artefact main-window.png)"
[ -f "$data_dir/podatki.dat" ] || fail "no podatki.dat in AppData\\Local\\Seltrix\\Karvelo"
[ -f "$data_dir/karvelo.ini" ] || fail "no karvelo.ini in AppData\\Local\\Seltrix\\Karvelo"
pass "data folder AppData\\Local\\Seltrix\\Karvelo holds podatki.dat and karvelo.ini"

# 3. The sheet of 21 labels typed in and saved as a template. Focus starts in the label text;
# Tab goes to the template box and the seven fields, the alignment, the count.
template="Wine 3x7"
fill_in_sheet() {
  local line
  for line in "Ana Novak" "Cesta 12" "1000 Ljubljana"; do
    xdotool type --delay 40 "$line"
    xdotool key Return
  done
  xdotool key BackSpace Tab
  field "$template"
  for value in 1 1 0 0 42 70 3; do field "$value"; done # top, bottom, left, right, height, width, columns
  xdotool key Tab                                      # the alignment stays
  field 21                                             # the count
  click_word Shrani
  sleep 2
}
fill_in_sheet
screenshot template-saved
grep -qF "shranjena" <<<"$(read_words template-saved)" || fail "no \"Predloga $template shranjena.\" after saving"
xdotool key --clearmodifiers Return
sleep 1
close_window "$window" "$program_pid"
grep -q '^\[AMain\]' "$data_dir/karvelo.ini" || fail "karvelo.ini holds no [AMain] after closing"
stored=$(printf "PRAGMA key='%s';\nSELECT ime FROM predloge;\n" "${KARVELO_DB_PASSWORD:-vrtnik582}" |
  sqlcipher "$data_dir/podatki.dat" | tr -d '\r')
grep -qxF "$template" <<<"$stored" || fail "the database holds no template \"$template\" (it holds: $stored)"
pass "template \"$template\" stored in podatki.dat, the settings written at close"

start_windows_program
xdotool key Tab alt+Down # the template box's list
sleep 1
screenshot template-list
# The list's small type reads reliably on its own: the part of the window under the box.
eval "$(xdotool getwindowgeometry --shell "$window")"
convert "$artefacts/template-list.png" -crop "300x80+$((X + 80))+$((Y + 60))" -colorspace Gray -resize 400% \
  "$artefacts/ocr-large.png"
listed=$(tesseract "$artefacts/ocr-large.png" - -l slv --psm 6 2>/dev/null)
grep -qF "$template" <<<"$listed" || fail "the template list after a restart lacks \"$template\" (OCR read: $listed)"
pass "template \"$template\" offered again after a restart (artefact template-list.png)"
xdotool key Escape

# 4. The sheet printed through Wine's printing to the CUPS "PDF" queue.
pdf_folder=$(getent passwd "$user" | cut -d: -f6)/PDF
print_sheet() { # print_sheet NAME: prints from the window shown, keeps page 1 as NAME.pgm
  local before preview pdf
  before=$(ls "$pdf_folder" 2>/dev/null | sort)
  click_word Predogled
  preview=$(await_window '^Predogled tiska') || fail "no preview window"
  sleep 3
  screenshot "$1-preview"
  click_word TISKAJ
  for _ in $(seq 240); do
    pdf=$(comm -13 <(echo "$before") <(ls "$pdf_folder" 2>/dev/null | sort) | grep '\.pdf$' | head -1) || true
    [ -n "$pdf" ] && pdfinfo "$pdf_folder/$pdf" >/dev/null 2>&1 && break
    sleep 0.5
  done
  [ -n "$pdf" ] || fail "nothing arrived in $pdf_folder from the $1 program"
  cp "$pdf_folder/$pdf" "$artefacts/$1.pdf"
  pdftoppm -r 254 -gray -f 1 -l 1 -singlefile "$artefacts/$1.pdf" "$artefacts/$1" 2>/dev/null
  xdotool windowactivate --sync "$preview" key Escape
}
if [[ "$(lpstat -d 2>/dev/null)" == *": PDF" ]]; then
  xdotool key shift+Tab # from the template box back to the label text
  fill_in_sheet         # the label text is not kept from one run to the next
  xdotool key --clearmodifiers Return
  sleep 1
  print_sheet windows
  close_window "$window" "$program_pid"
  pass "a sheet printed through Wine's printing to the CUPS queue (artefact windows.pdf)"
  if [ -n "$debian_program" ]; then
    export XDG_DATA_HOME=$work/debian-data
    (cd "$work" && QT_QPA_PLATFORM=xcb exec "$debian_program" >/dev/null 2>&1) &
    debian_pid=$!
    window=$(await_window '^Karvelo$') || fail "the Debian program's window did not appear"
    sleep 3
    fill_in_sheet
    xdotool key --clearmodifiers Return
    sleep 1
    print_sheet debian
    close_window "$window" "$debian_pid"
    python3 "$here/compare-labels.py" "$artefacts/debian.pgm" "$artefacts/windows.pgm" 3 7 1 0 70 42 0.3 \
      >"$artefacts/labels.txt" || fail "labels apart: $(tail -1 "$artefacts/labels.txt") (labels.txt)"
    pass "all 21 labels land within 0.3 mm of the Debian program's (artefact labels.txt)"
  fi
  start_windows_program
else
  echo "system-test: print path SKIPPED: the CUPS \"PDF\" queue is not the default printer (scripts/print-queue start)"
fi

# 5. An installer started while the program runs waits 30 s, then fails with its message.
began=$SECONDS
if "$wine" "$installer" /verysilent; then fail "the installer replaced a running program"; fi
waited=$((SECONDS - began))
[ "$waited" -ge 29 ] || fail "the installer gave up after $waited s, not 30"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the installation"
pass "an installer started beside the running program waited $waited s and stopped"
close_window "$window" "$program_pid"

echo "system-test: passed"
