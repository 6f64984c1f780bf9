#!/usr/bin/env bash
# Makes sure the maker-server stand-in runs and tells the game where it is.
#   scripts/stand-in.sh MAKER_SERVER_EXE STATE_DIR [PORT]
# Prints the game's environment as NAME=VALUE lines on stdout; messages go to stderr. A port
# held by another program is never taken for the stand-in: the stand-in then runs on a free
# port and the game is pointed there.
set -euo pipefail
exe=$1
state=$2
port=${3:-18765}
mkdir -p "$state"

# The stand-in's health answer, or nothing (no curl needed).
health() {
  timeout 2 bash -c "exec 3<>/dev/tcp/127.0.0.1/$1 &&
    printf 'GET /_admin/health HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3 && cat <&3" \
    2>/dev/null || true
}
# The probe port of the stand-in listening on port $1; fails for anything else there.
probe_of() {
  local answer
  answer=$(health "$1")
  grep -Eq '"service": *"maker-server"' <<<"$answer" || return 1
  sed -nE 's/.*"probe_port": *([0-9]+).*/\1/p' <<<"$answer"
}
# Starts the stand-in on port $1 (0: a free one); true once it listens.
start() {
  rm -f "$state/port"
  "$exe" --port "$1" --quiet --port-file "$state/port" --received "$state/received.jsonl" \
    >"$state/stdout" 2>"$state/server.log" &
  local pid=$!
  for _ in $(seq 50); do
    [ -s "$state/port" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

ms_port=
ms_probe=
if [ -f "$state/port" ] && read -r ms_pid ms_port ms_probe <"$state/port" &&
  kill -0 "$ms_pid" 2>/dev/null && probe_of "$ms_port" >/dev/null; then
  : # ours, still running
elif ms_probe=$(probe_of "$port"); then
  ms_port=$port # a stand-in started from elsewhere
else
  if ! start "$port"; then
    echo "play: port $port is taken by another program; the maker-server stand-in starts on a free port" >&2
    if ! start 0; then
      echo "play: the maker-server stand-in did not start; see $state/server.log" >&2
      exit 1
    fi
  fi
  read -r ms_pid ms_port ms_probe <"$state/port"
fi
if [ "$ms_port" != "$port" ]; then
  echo "play: the game talks to the maker-server stand-in at http://127.0.0.1:$ms_port" >&2
fi
echo "PD_SERVER_BASE=http://127.0.0.1:$ms_port"
echo "PD_REACHABILITY_HOST=127.0.0.1:$ms_probe"
