# What the Windows checks share about wine; sourced by them (`. tools/wine.sh`). Sets $wine and
# $wineserver: wine64 on the PATH, else in /usr/lib/wine.
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver

# wine_prefix FOLDER: FOLDER is the wine prefix of this run, with one wine server for the whole
# run, ended when the script exits. Wine's services start here, with their output away from
# ctest's pipes (which they would otherwise inherit and hold open).
wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  trap '"$wineserver" -k 2>/dev/null || true' EXIT
  "$wineserver" -p </dev/null >/dev/null 2>&1 || true
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# wine_desktop: the prefix as a classroom PC's Windows for the desktop program. Its windows need
# no display (wine's null display driver), and C:\Windows\Fonts holds what a classroom PC's does,
# from this machine's own fonts: a Chinese font (Noto CJK), Arial's measures (Liberation Sans)
# and a fixed font (DejaVu Sans Mono); Qt's offscreen windows read their fonts from that folder.
wine_desktop() {
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  local fonts=$WINEPREFIX/drive_c/windows/Fonts family file
  mkdir -p "$fonts"
  for family in "Noto Sans CJK SC" "Noto Sans CJK SC:bold" "Liberation Sans" \
    "Liberation Sans:bold" "DejaVu Sans" "DejaVu Sans Mono"; do
    file=$(fc-match -f '%{file}' "$family")
    [ -f "$file" ] && ln -sf "$file" "$fonts/"
  done
}
