#!/usr/bin/env bash
# Runs a command on a private virtual desktop: an X server, a window manager (stacking,
# minimising), a tray host, a compositor (window opacity) and a sound server with a null sink,
# all with a private HOME and XDG_RUNTIME_DIR. Everything started here is stopped by process id.
set -u

work=$(mktemp -d "${TMPDIR:-/tmp}/brevalon-desktop.XXXXXX")
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

# Waits until "$@" succeeds, at most ten seconds.
await() {
    for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "desktop-session: gave up waiting for: $*" >&2
    return 1
}

display=""
for n in $(seq 90 150); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "desktop-session: no free display number" >&2; exit 1; }

# -noreset: by default the server resets when its last client leaves, and a client connecting in
# that moment (the window manager, right after the check below) is turned away.
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
await xdpyinfo || exit 1

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# xprop succeeds on a missing property too: wait for the window manager's own window id.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
await wm_running || exit 1

xcompmgr >"$work/xcompmgr.log" 2>&1 &
pids+=($!)

# The tray host now and then dies while the window manager is still settling: start it again.
for attempt in 1 2 3; do
    trayer --edge bottom --align right --widthtype pixel --width 200 --heighttype pixel \
        --height 32 >>"$work/trayer.log" 2>&1 &
    pids+=($!)
    await xdotool search --class trayer && break
    kill "${pids[-1]}" 2>/dev/null
    echo "desktop-session: tray host attempt $attempt failed: $(tail -n 3 "$work/trayer.log")" >&2
done

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=brevalon_null" \
    --load="module-always-sink" >"$work/pulseaudio.log" 2>&1 &
pids+=($!)
await pactl info || echo "desktop-session: no sound server; sound tests will say so" >&2

"$@"
