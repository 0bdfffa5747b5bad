#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed
# programs the way a user does: kestrin -h, and a console download of the
# installed sample load into a virtual phone served by the installed
# kestrin-phone, whose flash must then hold every image.
#
#   install_test.sh BUILD_DIR window|console
set -euo pipefail
build=$1
kind=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrin-install.XXXXXX")
phone_pid=
tool_pid=
finish() {
  local pid
  for pid in $phone_pid $tool_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"

files=(
  bin/kestrin bin/kestrin-ports bin/kestrin-phone bin/kestrin-stelbo
  lib/kestrin/libkolm.so lib/kestrin/libzelto.so lib/kestrin/libvaxa.so lib/kestrin/libpelvo.so
  share/kestrin/schemas/ConsoleMode_v4_0.xsd
  share/kestrin/examples/load/NRV_SCATTER.txt share/kestrin/examples/console/download.xml
  share/man/man1/kestrin.1
)
# The window's pictures: its own where the installed program reads its
# read-only data (../share/kestrin from bin/), the button's beside the
# installed sample preset, which the window reads from the folder it starts
# in. And the COM-port switch tool beside the program that starts it.
window_pictures=(
  share/kestrin/resources/skin.png share/kestrin/resources/gauge_frame.png
  share/kestrin/resources/close.png
  share/kestrin/examples/images/start.png share/kestrin/examples/images/stop.png
)
if [[ $kind == window ]]; then
  files+=(share/applications/kestrin.desktop share/icons/hicolor/scalable/apps/kestrin.svg)
  files+=("${window_pictures[@]}" bin/TwinlexSwitchTool)
fi
for file in "${files[@]}"; do
  [[ -e $prefix/$file ]] || fail "$file was not installed"
done
[[ ! -e $prefix/bin/schemas ]] || fail "the schemas were installed beside the programs"
if [[ $kind == window ]]; then
  grep -qx "Path=$prefix/share/kestrin/examples" "$prefix/share/applications/kestrin.desktop" ||
    fail "the desktop entry does not start in the installed sample load"
  [[ -f $prefix/share/kestrin/examples/rom/HOLVEN60M_WAP_11B_BB.cfg ]] ||
    fail "the installed sample has no preset beside its images"
  for picture in "${window_pictures[@]}"; do
    [[ $(head -c 8 "$prefix/$picture" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
      fail "$picture is not a PNG picture"
  done
  [[ ! -e $prefix/share/kestrin/resources/skin.svg ]] || fail "the pictures' sources were installed"
else
  for picture in "${window_pictures[@]}" bin/TwinlexSwitchTool; do
    [[ ! -e $prefix/$picture ]] || fail "$picture was installed without the window"
  done
fi

# The programs find their libraries from where they are, not from the build.
readelf -d "$prefix/bin/kestrin" | grep -q 'RUNPATH.*\[\$ORIGIN/\.\./lib/kestrin\]' ||
  fail "bin/kestrin has no RUNPATH \$ORIGIN/../lib/kestrin"
if readelf -d "$prefix/bin/kestrin" "$prefix/lib/kestrin/libkolm.so" | grep -q "$build"; then
  fail "an installed file still looks into the build tree"
fi
ldd "$prefix/bin/kestrin" | grep -Eq "libkolm.so => $prefix/(bin/\.\./)?lib/kestrin/libkolm.so" ||
  fail "bin/kestrin does not load lib/kestrin/libkolm.so: $(ldd "$prefix/bin/kestrin")"

# Folders of the test's own.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/run
export KESTRIN_PORT_DIR=$work/ports KESTRIN_DEVICE_DIR=$work/no-serial-devices
mkdir -p "$work/run" "$work/ports"
chmod 700 "$work/run"

"$prefix/bin/kestrin" -h >"$work/usage.txt" || fail "kestrin -h ended with $?"
grep -q "^Usage: $prefix/bin/kestrin OPTION\.\.\.$" "$work/usage.txt" ||
  fail "the usage does not name the program: $(head -3 "$work/usage.txt")"
grep -q "^  settings       $work/config/kestrin/kestrin.INI$" "$work/usage.txt" ||
  fail "the usage does not name the settings file: $(cat "$work/usage.txt")"

# The installed switch tool starts from there and runs until it is ended
# (after the download below).
if [[ $kind == window ]]; then
  "$prefix/bin/TwinlexSwitchTool" &
  tool_pid=$!
fi

# A phone on COM 9; its first line says it serves.
com=9
coproc PHONE { exec "$prefix/bin/kestrin-phone" --com "$com" "$work/phone" 2>&1; }
phone_pid=$PHONE_PID
read -r -t 60 line <&"${PHONE[0]}" || fail "kestrin-phone said nothing"
[[ $line == serving* ]] || fail "kestrin-phone: $line"

# The sample configuration names its files relative to the folder it runs in.
cd "$prefix/share/kestrin"
status=0
"$prefix/bin/kestrin" -i examples/console/download.xml -p "$com" >"$work/console.txt" 2>&1 ||
  status=$?
[[ $status -eq 0 ]] || fail "the download ended with $status: $(cat "$work/console.txt")"
grep -q "\]Download succeeded\.$" "$work/console.txt" || fail "$(cat "$work/console.txt")"
kill "$phone_pid"
wait "$phone_pid" 2>/dev/null || true
phone_pid=

if [[ -n $tool_pid ]]; then
  [[ $(cut -d' ' -f3 "/proc/$tool_pid/stat" 2>/dev/null) =~ ^[RS]$ ]] ||
    fail "TwinlexSwitchTool did not keep running"
  kill -TERM "$tool_pid"
  status=0
  wait "$tool_pid" || status=$?
  tool_pid=
  [[ $status -eq 0 ]] || fail "TwinlexSwitchTool ended with $status when it was ended"
fi

# Every image of the scatter file in the phone's flash, at its address.
scatter=examples/load/NRV_SCATTER.txt
checked=0
region=
file=
check_image() {
  [[ -n $region && -n $file ]] || return 0
  local size
  size=$(stat -c %s "examples/load/$file")
  dd if="$work/phone/flash.bin" bs=64K iflag=skip_bytes,count_bytes skip="$region" \
    count="$size" status=none | cmp -s - "examples/load/$file" ||
    fail "$file differs from the flash at $region"
  checked=$((checked + 1))
}
while IFS= read -r line; do
  case $line in
    \[*\]) check_image; region=; file= ;;
    region\ =\ *) region=$((${line#region = })) ;;
    file\ =\ *) file=${line#file = } ;;
  esac
done <"$scatter"
check_image
[[ $checked -gt 0 ]] || fail "no image was checked"
echo "install test: installed into $prefix, and the installed kestrin downloaded $checked images"
