# Sourced by scripts/test and scripts/run: a display, and a fresh throwaway
# Wine prefix set up for Chinese (code page 936) with a CJK font linked in.
#   wine_env_start [prefix-dir]   exports DISPLAY, WINEPREFIX, LANG, WINE
#   wine_env_stop                 stops wineserver and our X servers, removes the prefix
# RAVLO_OWN_DISPLAY=1: a private Xvfb display even when $DISPLAY is set.
# RAVLO_TWO_MONITORS=1: a display with two monitors side by side (Xephyr,
# nested in $DISPLAY or in a private Xvfb), 1280x800 (primary) and 1024x768.
# RAVLO_WINE_LOG_PIXELS=N makes the new prefix's DPI N (96 when unset): Wine 8
# gives every monitor the prefix's "LogPixels", so a test of another scaling
# needs a prefix of its own (scripts/wine-fresh-prefix --log-pixels N).

_wine_env_xvfb_pid=
_wine_env_xephyr_pid=
_wine_env_prefix_owned=

# Starts an X server (the command and its arguments, without the display
# number) on a free display number and exports DISPLAY; the server's pid in
# _wine_env_started_pid. Several runs may start at once: a number is ours
# only when our server still runs once its socket is there.
_wine_env_start_server() {
  local n i pid
  _wine_env_started_pid=
  for n in $(seq 90 160); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    "$@" ":$n" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      _wine_env_started_pid=$pid
      return 0
    fi
  done
  return 1
}

# A registry value for the prefix, tried up to three times before the set-up
# gives up with a message: a test's set-up once ended without a word on a
# loaded machine, most likely at one of these.
_wine_env_reg_add() {
  for _ in 1 2 3; do
    "$WINE" reg add "$@" >/dev/null 2>&1 && return 0
    sleep 1
  done
  echo "wine-env: could not set the registry value $1 $3" >&2
  return 1
}

wine_env_start() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  WINE=$("$here"/find-wine)
  export WINE WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

  if [ -z "${DISPLAY:-}" ] || [ "${RAVLO_OWN_DISPLAY:-0}" = 1 ]; then
    _wine_env_start_server Xvfb -screen 0 1280x800x24 -nolisten tcp
    _wine_env_xvfb_pid=$_wine_env_started_pid
  fi
  if [ "${RAVLO_TWO_MONITORS:-0}" = 1 ]; then
    # Wine sees two monitors through Xinerama only, and only without RandR;
    # plain Xvfb gives it one whatever its screens.
    _wine_env_start_server Xephyr -screen 1280x800x24 -screen 1024x768x24 +xinerama -extension RANDR -nolisten tcp
    _wine_env_xephyr_pid=$_wine_env_started_pid
    [ -n "$_wine_env_xephyr_pid" ] || { echo "wine-env: Xephyr did not start" >&2; return 1; }
  fi

  if [ -n "${1:-}" ]; then
    export WINEPREFIX=$1
  else
    WINEPREFIX=$(mktemp -d /tmp/ravlo-wine.XXXXXX)
    export WINEPREFIX
    _wine_env_prefix_owned=1
  fi
  # Without a linked CJK font, Chinese text in dialogs and on the clock draws as
  # boxes. DejaVu Sans comes first for the symbols (℃) that WenQuanYi draws blank.
  # The fonts go in before the prefix is made: Wine rewrites its font links
  # whenever it finds new font files.
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
     "$WINEPREFIX/drive_c/windows/Fonts/"
  "$WINE" wineboot -i >/dev/null 2>&1 || true
  "$here"/wineserver-wait
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  local face
  for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    "$WINE" reg add "$key" /v "$face" /t REG_MULTI_SZ \
      /d 'DejaVuSans.ttf,DejaVu Sans\0wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
  done
  # Wine's icon-title font (the clock's) is "MS Shell Dlg", which takes the CJK
  # link but not the symbol one; make it Tahoma, 12 px, as a plain LOGFONTW.
  _wine_env_reg_add 'HKCU\Control Panel\Desktop\WindowMetrics' /v IconFont /t REG_BINARY /f /d \
    f4ffffff0000000000000000000000009001000000000001000000005400610068006f006d006100$(printf '0%.0s' $(seq 104))
  # Xvfb runs no window manager: without one, Wine waits two seconds for every
  # hidden window to be withdrawn unless it leaves the windows unmanaged.
  _wine_env_reg_add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
  if [ -n "${RAVLO_WINE_LOG_PIXELS:-}" ]; then
    _wine_env_reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$RAVLO_WINE_LOG_PIXELS" /f
  fi
  "$here"/wineserver-wait
}

wine_env_stop() {
  [ -n "${WINEPREFIX:-}" ] && WINEPREFIX=$WINEPREFIX "$(dirname "$WINE")/wineserver" -k >/dev/null 2>&1 || true
  [ -n "$_wine_env_xephyr_pid" ] && kill "$_wine_env_xephyr_pid" 2>/dev/null || true
  [ -n "$_wine_env_xvfb_pid" ] && kill "$_wine_env_xvfb_pid" 2>/dev/null || true
  if [ -n "$_wine_env_prefix_owned" ] && [ -n "${WINEPREFIX:-}" ]; then
    rm -rf "$WINEPREFIX"
  fi
}
