#!/usr/bin/env bash
# A PostgreSQL server, two or three zorvana-server instances on it and HAProxy in front, all on
# loopback, for a developer (or a test) to try several instances on one machine.
#
#   scripts/cluster.sh start [--instances N] [--port PORT] [--dir DIR] [--build DIR]
#   scripts/cluster.sh stop  [--dir DIR]
#
# start prints the address to point devices at (ws://127.0.0.1:PORT, zorvana --backend ...).
# Instances listen on PORT+1 .. PORT+N, HAProxy's statistics on PORT+404 (/stats). PostgreSQL
# listens on a unix socket in DIR only. Everything lives in DIR (default /tmp/zv-cluster); stop
# ends it all and keeps DIR, so a start after a stop carries on with the same data.
set -euo pipefail

cmd=${1:-}
shift || true
instances=3
port=8080
dir=/tmp/zv-cluster
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
while [ $# -gt 0 ]; do
  case "$1" in
    --instances) instances=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ "$instances" -lt 1 ] || [ "$instances" -gt 3 ]; then echo "--instances takes 1 to 3" >&2; exit 2; fi

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$pgbin" ] || pgbin=$(dirname "$(command -v initdb)")
# PostgreSQL refuses to run as root: run it as the postgres account then.
as_pg=()
if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); fi
store="postgresql:///zorvana?host=$dir&user=zv"

start() {
  local server="$build/apps/zorvana-server/zorvana-server"
  [ -x "$server" ] || { echo "no $server: build first (scripts/build.sh), or give --build DIR" >&2; exit 1; }
  mkdir -p "$dir"
  if [ "${#as_pg[@]}" -gt 0 ]; then chown postgres "$dir"; fi
  if [ ! -d "$dir/pg" ]; then
    "${as_pg[@]}" "$pgbin/initdb" -D "$dir/pg" -U zv --auth=trust --locale=C -E UTF8 >"$dir/initdb.log"
  fi
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/pg" -l "$dir/postgresql.log" -w \
    -o "-k $dir -c listen_addresses= -c max_connections=100 -c synchronous_commit=on" start >/dev/null
  "${as_pg[@]}" "$pgbin/psql" -h "$dir" -U zv -d postgres -qtc "SELECT 1 FROM pg_database WHERE datname='zorvana'" |
    grep -q 1 || "${as_pg[@]}" "$pgbin/createdb" -h "$dir" -U zv zorvana

  # The documented configuration, with this run's ports and only the instances started.
  local cfg="$dir/haproxy.cfg"
  sed -e "s/127.0.0.1:8080/127.0.0.1:$port/" -e "s/127.0.0.1:8404/127.0.0.1:$((port + 404))/" \
    "$root/deploy/haproxy.cfg" >"$cfg"
  for i in 1 2 3; do
    if [ "$i" -le "$instances" ]; then
      sed -i "s/127.0.0.1:808$i\$/127.0.0.1:$((port + i))/" "$cfg"
    else
      sed -i "/server s$i /d" "$cfg"
    fi
  done

  for i in $(seq 1 "$instances"); do
    "$server" --plain --listen "127.0.0.1:$((port + i))" --backend-dir "$dir/instance$i" --store "$store" \
      >>"$dir/instance$i.log" 2>&1 &
    echo $! >"$dir/instance$i.pid"
  done
  haproxy -f "$cfg" -db >>"$dir/haproxy.log" 2>&1 &
  echo $! >"$dir/haproxy.pid"

  for _ in $(seq 1 50); do
    if curl -fs "http://127.0.0.1:$port/healthz" >/dev/null 2>&1; then
      echo "cluster up: ws://127.0.0.1:$port ($instances instances, logs in $dir)"
      return 0
    fi
    sleep 0.2
  done
  echo "the cluster did not answer /healthz; see the logs in $dir" >&2
  exit 1
}

stop() {
  for f in "$dir"/haproxy.pid "$dir"/instance*.pid; do
    [ -f "$f" ] || continue
    kill "$(cat "$f")" 2>/dev/null || true
    rm -f "$f"
  done
  sleep 0.5
  if [ -d "$dir/pg" ]; then "${as_pg[@]}" "$pgbin/pg_ctl" -D "$dir/pg" -w stop >/dev/null 2>&1 || true; fi
  echo "cluster stopped (data kept in $dir)"
}

case "$cmd" in
  start) start ;;
  stop) stop ;;
  *) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
