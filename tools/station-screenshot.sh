#!/usr/bin/env bash
# Renders the README's picture of the teacher's station during an exam into
# docs/teacher-station.png: a room of live students on loopback (lanmora-lab --listen, each
# doing its own part of the exam's network and some submitting), one whose program ended, one
# machine where nothing answers and one that answers garbage, and the station playing a script
# against them, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
LANMORA_JOBS=${LANMORA_JOBS:-4} tools/build.sh build
root=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
reply=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$root/share"
cat >"$root/exam.txt" <<'EXAM'
# 同一网络中的计算机互通
ping PCA->PCB;25
ping PCA->PCC;25
ping PCB->PCC;20
ping PCA->PCD;15
ping PCC->PCD;15
EXAM

# The hosts of $1 in one network on switch A.
network() {
  local port=2 host
  for host in $(grep -o . <<<"$1"); do
    echo "set PC$host PC$host ip=10.0.0.$port 255.0.0.0"
    echo "set SWA SWAf$port to=PC${host}f"
    echo "set PC$host PC$host to=SWAf$port"
    port=$((port + 1))
  done
}

# student NAME HOSTS SUBMIT-AFTER-MS|- : a live student; "-" works on without submitting.
student() {
  local name=$1 hosts=$2 after=$3 folder="$root/$1"
  mkdir -p "$folder"
  printf '[teacher]\nreply port=%s\n' "$reply" >"$folder/settings.ini"
  {
    echo "await announcement 60"
    echo "await exam 60"
    echo "await exam-start 60"
    network "$hosts"
    if [ "$after" != - ]; then
      echo "wait $after"
      echo "answer text $name"
      echo "submit"
      echo "await submitted 30"
    fi
    echo "await announcement 600"
  } >"$folder/live.lab"
  start "$name" "$folder"
}

start() {
  local name=$1 folder=$2
  build/src/cli/lanmora-lab --folder "$folder" --share "$root/share" --listen 0 "$folder/live.lab" \
    >"$folder/out.txt" 2>/dev/null &
  pids+=($!)
  until [ -s "$folder/out.txt" ]; do sleep 0.1; done
  echo "127.0.0.1:$(head -1 "$folder/out.txt" | cut -d' ' -f2) $name" >>"$root/class.txt"
}

student 张三 ABCD 500
student 李四 ABC 900
student 王五 AB 1300
student 赵六 ACD 1700
student 钱七 ABCD 2100
student 孙八 ABD -
student 周九 BCD -
student 吴十 ABCD -
# One whose program ends soon after the exam started.
mkdir -p "$root/郑一"
printf '[teacher]\nreply port=%s\n' "$reply" >"$root/郑一/settings.ini"
printf 'await announcement 60\nawait exam 60\nawait exam-start 60\nwait 1000\n' >"$root/郑一/live.lab"
start 郑一 "$root/郑一"
# A machine where nothing answers, and one whose program answers garbage.
echo "127.0.0.1:9 冯二" >>"$root/class.txt"
python3 - "$reply" >"$root/garbage.txt" <<'GARBAGE' &
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1], flush=True)
while True:
    data, sender = s.recvfrom(4096)
    s.sendto(b"state? " + data[:12], (sender[0], int(sys.argv[1])))
GARBAGE
pids+=($!)
until [ -s "$root/garbage.txt" ]; do sleep 0.1; done
echo "127.0.0.1:$(cat "$root/garbage.txt") 陈三" >>"$root/class.txt"

mkdir -p docs
cat >"$root/station.script" <<SCRIPT
roster load $root/class.txt
share folder $root/share
exam $root/exam.txt
announce 127.0.0.1
send all
start 45
await submitted 5 60
wait 2500
rescore
refresh
shot $PWD/docs/teacher-station.png picture
announce 127.0.0.1
SCRIPT
QT_QPA_PLATFORM=offscreen:configfile=tests/app/labs/screen.json \
  build/src/teacher/lanmora-teacher --script "$root/station.script" --reply-port "$reply" \
  --timeout 2 2>/dev/null
echo "Picture written to docs/teacher-station.png."
