# Sourced by the scripts that show a program on a virtual X display.
#   virtual_display_start   starts Xvfb (1024x768, 24 bits, no TCP) on a display number that Xvfb
#                           itself finds free, and returns once the server accepts clients;
#                           sets virtual_display (":N") and virtual_display_pid. Fails, saying so,
#                           when Xvfb has not started within ten seconds.
# A number picked here instead could be taken by another server already, whose screen a
# screenshot would then capture.

virtual_display_start() {
    local number_file _
    number_file="$(mktemp)"
    # Xvfb writes the display's number to descriptor 3 once it is ready.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    virtual_display_pid=$!
    for _ in $(seq 100); do
        if grep -qx '[0-9][0-9]*' "$number_file"; then
            virtual_display=":$(cat "$number_file")"
            rm -f "$number_file"
            return 0
        fi
        kill -0 "$virtual_display_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number_file"
    kill "$virtual_display_pid" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    return 1
}
