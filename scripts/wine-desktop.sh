# Sourced by the scripts that start the Windows program under Wine where one can see it: a
# virtual X display with a window manager, and a fresh Wine prefix made on it.
#   wine_desktop_start FOLDER [NAME=VALUE...]   the prefix goes into FOLDER/prefix, made with the
#                               settings given (Wine keeps the regional ones it was made with);
#                               sets DISPLAY and WINEPREFIX
#   wine_desktop_wait_for_window   waits (a minute at most) for Tavorel's window
#   wine_desktop_stop           ends the prefix's programs, the window manager and the display

source "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

wine_desktop_start() {
    # Without Wine's menu builder, which would copy the prefix's Start menu and file types into
    # the user's own desktop menus (~/.local/share/applications/wine).
    export WINEPREFIX="$1/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
    shift
    virtual_display_start || return 1
    wine_desktop_xvfb=$virtual_display_pid
    # The prefix is made on the same display: a Wine server started without one would keep its
    # desktop without a window system, and no window of the program would ever appear.
    export DISPLAY="$virtual_display"
    env "$@" wineboot -i >/dev/null 2>&1
    openbox >/dev/null 2>&1 &
    wine_desktop_wm=$!
    sleep 1
}

wine_desktop_window_shown() {
    [[ "$(xwininfo -root -tree 2>/dev/null)" == *'"Tavorel'* ]]
}

wine_desktop_wait_for_window() {
    # Wine's first start of a program in a new prefix takes a while.
    local _
    for _ in $(seq 120); do
        wine_desktop_window_shown && return 0
        sleep 0.5
    done
    return 1
}

wine_desktop_stop() {
    wineserver -k 2>/dev/null || true
    kill "${wine_desktop_wm:-}" "${wine_desktop_xvfb:-}" 2>/dev/null || true
}
