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
finish() {
  if [[ -n $phone_pid ]]; then
    kill "$phone_pid" 2>/dev/null || true
    wait "$phone_pid" 2>/dev/null || true
  fi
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
if [[ $kind == window ]]; then
  files+=(share/applications/kestrin.desktop share/icons/hicolor/scalable/apps/kestrin.svg)
fi
for file in "${files[@]}"; do
  [[ -e $prefix/$file ]] || fail "$file was not installed"
done
[[ ! -e $prefix/bin/schemas ]] || fail "the schemas were installed beside the programs"
if [[ $kind == window ]]; then
  grep -qx "Path=$prefix/share/kestrin/examples" "$prefix/share/applications/kestrin.desktop" ||
    fail "the desktop entry does not start in the installed sample load"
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
