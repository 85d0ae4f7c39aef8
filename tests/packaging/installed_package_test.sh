#!/usr/bin/env bash
# The Debian package as a learner gets it: built with CPack, its dependencies declared and
# resolvable, unpacked into an empty root (a real install would need root and change this
# machine), and the installed program started there (offscreen) twice by a user with a
# fresh home. It must read the book from its shared folder, keep the learner's files in
# the user's data folder, and write nothing into what was installed.
#   installed_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/package/*.deb)
[ -f "$deb" ] || fail "no package made"

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libqt6widgets6 libqt6multimedia6 libqt6texttospeech6 libpugixml1v5 libchm1 fonts-noto-cjk \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good qt6-speech-flite-plugin; do
  [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "the package does not depend on $wanted: $depends"
done

# Installable beside what this machine has: apt resolves every dependency (a simulation).
apt-get --simulate install "$deb" >"$work/apt.log" 2>&1 && grep -q '^Inst vellora ' "$work/apt.log" ||
  { cat "$work/apt.log"; fail "its dependencies do not resolve"; }

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
for file in usr/bin/vellora usr/lib/vellora/libvellora_sound.so \
  usr/share/vellora/data/word.dat usr/share/vellora/data/word.lst usr/share/vellora/data/sens.dat \
  usr/share/vellora/Pic/img/首页.jpg usr/share/vellora/help/frmMain.htm \
  usr/share/applications/example.corvane.Vellora.desktop \
  usr/share/metainfo/example.corvane.Vellora.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/vellora.png usr/share/icons/hicolor/256x256/apps/vellora.png; do
  [ -s "$root/$file" ] || fail "not installed: /$file"
done
[ -n "$(ls "$share/vellora/sound")" ] || fail "no sounds installed"
grep -qx 'Name=澜橙记词' "$share/applications/example.corvane.Vellora.desktop" || fail "the menu entry's name"
grep -qx 'Categories=Education;' "$share/applications/example.corvane.Vellora.desktop" || fail "the menu entry's category"
appstreamcli validate --no-net "$share/metainfo/example.corvane.Vellora.metainfo.xml" >"$work/validate.log" 2>&1 ||
  { cat "$work/validate.log"; fail "appstreamcli validate"; }

home=$work/home
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
installed_before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
learner=$home/.local/share/vellora
learners_files="His.dat notes2.dat snotes2.dat WSCross.dat wlSen2.dat"
all_written() {
  for file in $learners_files; do [ -s "$learner/$file" ] || return 1; done
}
# Called in a subshell, which becomes the program: the pid of a background start is the
# program's, so that killing it leaves nothing running.
run_installed() {
  exec env -i HOME="$home" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@" \
    "$root/usr/bin/vellora"
}
# The first start writes most of the learner's files once its window is up: it runs until
# they are there.
(run_installed) >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 1200); do
  all_written && break
  kill -0 "$first" 2>/dev/null || { cat "$work/first.log"; fail "the first start of the installed program"; }
  sleep 0.1
done
kill "$first" 2>/dev/null || true
wait "$first" || true
(run_installed VELLORA_QUIT_WHEN_SHOWN=1 timeout 120) >"$work/second.log" 2>&1 ||
  { cat "$work/second.log"; fail "the second start of the installed program"; }
[ "$(cd "$root" && find . -printf '%p %s %T@\n' | sort)" == "$installed_before" ] ||
  fail "the program wrote into its installed files"

for file in $learners_files; do
  [ -s "$learner/$file" ] || fail "no $file in the user's data folder"
done
# The cross index is made from the installed sentences; an empty book's is 29 bytes.
[ "$(stat -c %s "$learner/WSCross.dat")" -gt 1000 ] || fail "the book was not read"
echo "installed package: $(basename "$deb"), Depends: $depends"
