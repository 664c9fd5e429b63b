#!/usr/bin/env bash
# The installed program: `cmake --install` to a prefix gives the program, its sounds in the data
# folder, a desktop entry, icons and AppStream metadata that validate; the program runs from the
# read-only prefix, finds its sounds there and keeps Scores.dat in the per-user data folder. Then
# the Debian package is built, installed, started and removed again.
#
# Usage: test_install.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_install.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_install.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
build=$(cd "$(dirname "$binary")" && pwd)
source "$(dirname "$0")/lib.sh"
xvfb_setup "$artifacts"

# Starts an installed program with its own home folder and plays the shortest visit: the welcome
# answered, the window closed, the goodbye answered. The session file must appear in the per-user
# data folder of that home.
visit() {
    local program=$1 home=$2 name=$3
    mkdir -p "$home"
    (cd "$home" && exec env -u XDG_DATA_HOME HOME="$home" ZANDREL_NO_SOUND=1 QT_QPA_PLATFORM=xcb \
        "$program" --seed 3 >"$WORK_DIR/program.log" 2>&1) &
    PROGRAM_PID=$!
    local table welcome bye
    table=$(wait_for_window "Zandrel" 20) || fail "$name: the table window did not appear"
    welcome=$(wait_for_other_window 10 "$table") || fail "$name: no welcome dialog"
    screenshot "install-$name-welcome"
    send_keys "$welcome" Escape
    wait_for_window_gone "$welcome" 10 || fail "$name: the welcome stayed up"
    send_keys "$table" alt+F4
    bye=$(wait_for_other_window 10 "$table") || fail "$name: no goodbye dialog"
    send_keys "$bye" Escape
    wait_for_exit 15 || fail "$name: the program did not end"
    [ "$PROGRAM_STATUS" = 0 ] || fail "$name: the program ended with status $PROGRAM_STATUS"
    [ -f "$home/.local/share/zandrel/Scores.dat" ] ||
        fail "$name: no Scores.dat in the per-user data folder"
    grep -q "Scores.dat" "$WORK_DIR/program.log" && fail "$name: complaints about the session file"
    if grep -qi "sound.*not found\|card.wav.*missing\|sound module" "$WORK_DIR/program.log"; then
        fail "$name: the sounds were not found"
    fi
    log "$name: Scores.dat $(tr -d '\r' <"$home/.local/share/zandrel/Scores.dat")"
}

prefix="$WORK_DIR/prefix"
cmake --install "$build" --prefix "$prefix" >"$WORK_DIR/install.log" 2>&1 ||
    { cat "$WORK_DIR/install.log" >&2; fail "cmake --install failed"; }
for f in bin/zandrel lib/zandrel/libzandrel-sound.so lib/zandrel/libzandrel-statistics.so \
    share/applications/org.example.zandrel.desktop \
    share/metainfo/org.example.zandrel.metainfo.xml \
    share/icons/hicolor/256x256/apps/org.example.zandrel.png \
    share/icons/hicolor/48x48/apps/org.example.zandrel.png; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for wav in card.wav down.wav coin2.wav RIFFLE.wav CHECK1.wav ringout.wav; do
    [ -f "$prefix/share/zandrel/$wav" ] || fail "sound not installed: $wav"
done
desktop-file-validate "$prefix/share/applications/org.example.zandrel.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.zandrel.metainfo.xml" ||
    fail "the AppStream metadata does not validate"

chmod -R a-w "$prefix"
visit "$prefix/bin/zandrel" "$WORK_DIR/home-prefix" prefix
[ -e "$prefix/bin/Scores.dat" ] && fail "the installed program wrote beside itself"
chmod -R u+w "$prefix"

# The Debian package, installed for real where we may (root), then removed again.
pkgdir="$WORK_DIR/package"
mkdir -p "$pkgdir"
(cd "$build" && cpack -G DEB -B "$pkgdir" >"$WORK_DIR/cpack.log" 2>&1) ||
    { cat "$WORK_DIR/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$pkgdir"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb was made"
dpkg-deb -I "$deb" >"$WORK_DIR/deb-info.txt" || fail "the .deb cannot be read"
grep -q "^ Depends:.*libqt6widgets6" "$WORK_DIR/deb-info.txt" || fail "the .deb does not depend on Qt"
dpkg-deb -c "$deb" >"$WORK_DIR/deb-contents.txt" || fail "the .deb's contents cannot be listed"
grep -q "./usr/bin/zandrel$" "$WORK_DIR/deb-contents.txt" || fail "the .deb holds no /usr/bin/zandrel"
grep -q "./usr/lib/zandrel/libzandrel-sound.so$" "$WORK_DIR/deb-contents.txt" ||
    fail "the .deb holds no sound module"
grep -q "^ Depends:.*libqt6multimedia6" "$WORK_DIR/deb-info.txt" ||
    fail "the .deb does not depend on Qt Multimedia, which its sound module needs"
cp "$deb" "$artifacts/"
if [ "$(id -u)" = 0 ] && ! dpkg-query -W zandrel >/dev/null 2>&1; then
    dpkg -i "$deb" >"$WORK_DIR/dpkg.log" 2>&1 || { cat "$WORK_DIR/dpkg.log" >&2; fail "dpkg -i failed"; }
    remove_package() { dpkg -r zandrel >/dev/null 2>&1; }
    trap 'remove_package; cleanup' EXIT
    visit /usr/bin/zandrel "$WORK_DIR/home-deb" deb
    [ -f /usr/share/zandrel/card.wav ] || fail "the package put no sounds in /usr/share/zandrel"
    remove_package || fail "dpkg -r failed"
else
    log "not root or zandrel already installed: the package was built and checked, not installed"
fi
log "PASS"
