# Sourced by scripts/test and scripts/run: a display, and a fresh throwaway
# Wine prefix set up for Chinese (code page 936) with a CJK font linked in.
#   wine_env_start [prefix-dir]   exports DISPLAY, WINEPREFIX, LANG, WINE
#   wine_env_stop                 stops wineserver and our Xvfb, removes the prefix

_wine_env_xvfb_pid=
_wine_env_prefix_owned=

wine_env_start() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  WINE=$("$here"/find-wine)
  export WINE WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

  if [ -z "${DISPLAY:-}" ] || [ "${RAVLO_OWN_DISPLAY:-0}" = 1 ]; then
    local n
    for n in $(seq 90 130); do
      [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
      Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
      _wine_env_xvfb_pid=$!
      export DISPLAY=":$n"
      break
    done
    local i
    for i in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
  fi

  if [ -n "${1:-}" ]; then
    export WINEPREFIX=$1
  else
    WINEPREFIX=$(mktemp -d /tmp/ravlo-wine.XXXXXX)
    export WINEPREFIX
    _wine_env_prefix_owned=1
  fi
  "$WINE" wineboot -i >/dev/null 2>&1 || true
  "$here"/wineserver-wait

  # Without a linked CJK font, Chinese text in dialogs and on the clock draws as boxes.
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$WINEPREFIX/drive_c/windows/Fonts/"
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  local face
  for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    "$WINE" reg add "$key" /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1
  done
  "$here"/wineserver-wait
}

wine_env_stop() {
  [ -n "${WINEPREFIX:-}" ] && WINEPREFIX=$WINEPREFIX "$(dirname "$WINE")/wineserver" -k >/dev/null 2>&1 || true
  [ -n "$_wine_env_xvfb_pid" ] && kill "$_wine_env_xvfb_pid" 2>/dev/null || true
  if [ -n "$_wine_env_prefix_owned" ] && [ -n "${WINEPREFIX:-}" ]; then
    rm -rf "$WINEPREFIX"
  fi
}
