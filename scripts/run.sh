#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, starts the local sandbox cloud in the background
# (or uses the one already running) and opens the developer client against it. Without a
# display the client runs on a virtual one (Xvfb) and a screenshot of it is saved.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh release
bin="$root/build/release/bin"
state="${XDG_STATE_HOME:-$HOME/.local/state}/workbench"
mkdir -p "$state"

# The installation file tells client and sandbox where the cloud is; the sandbox writes it
# with fresh secrets on its first start.
install_file="${WORKBENCH_INSTALL_FILE:-${XDG_CONFIG_HOME:-$HOME/.config}/workbench/installation.ini}"
setting() { if [ -f "$install_file" ]; then sed -n "s/^$1=//p" "$install_file" | tail -n 1; fi; }
port_open() { (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null; }

address=$(setting address); address=${address:-127.0.0.1}
port=$(setting port); port=${port:-16800}
if port_open "$address" "$port"; then
  echo "run: using the sandbox cloud already running on $address:$port"
else
  # A session of its own, so that Ctrl-C on the client leaves the sandbox running.
  setsid "$bin/sandbox-cloud" >>"$state/sandbox.log" 2>&1 </dev/null &
  echo $! >"$state/sandbox.pid"
  for _ in $(seq 1 100); do
    port_open "$address" "$port" && break
    sleep 0.1
  done
  if ! port_open "$address" "$port"; then
    echo "run: the sandbox cloud did not start; see $state/sandbox.log" >&2
    exit 1
  fi
  echo "run: started the sandbox cloud on $address:$port (log: $state/sandbox.log)"
fi
web=$(setting pricing_host); web=${web:-127.0.0.1:16880}

cat <<TEXT
run: in the sandbox
  - SMS codes for registration and password retrieval: http://$web/sms
    (also printed in $state/sandbox.log)
  - orders are paid by opening the payment link of the QR code in a browser and pressing
    the pay button there
  - a developer account without SMS: $bin/sandbox-cloud add-developer
TEXT

screenshot=""
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >>"$state/xvfb.log" 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=":$display"
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  screenshot="$state/workbench-screenshot.png"
  echo "run: no display found; the client runs on the virtual display $DISPLAY (Xvfb)"
fi

"$bin/workbench" &
client=$!
trap 'kill "$client" 2>/dev/null || true' INT TERM
if [ -n "$screenshot" ]; then
  sleep 3
  if import -display "$DISPLAY" -window root "$screenshot" 2>/dev/null; then
    echo "run: screenshot of the window: $screenshot"
  fi
  echo "run: press Ctrl-C to close the client"
fi
wait "$client" || true

if [ -f "$state/sandbox.pid" ] && kill -0 "$(cat "$state/sandbox.pid")" 2>/dev/null; then
  echo "run: the sandbox cloud keeps running; stop it with: kill $(cat "$state/sandbox.pid")"
fi
